/*
 * Checks the scenario rules, the file that keeps the list, and the changes a player makes to it.
 * Most tests write or spoil files in a temporary folder, act on a ScenarioList, and then look at
 * the list in memory, the file, or a second list loaded from the same folder. That second list
 * stands for a restart, as it knows only what reached the disk. Saves are made to fail by putting
 * folders where a file has to go.
 */
#include "games/mafia/client/editor/scenario_list.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <functional>

#include "games/mafia/client/editor/scenario_rules.h"
#include "platform/files/files.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The count is of citizens added, not of the total: With({Mayor, Mayor}, 23) has 25 roles.
std::vector<Rolls> With(std::vector<Rolls> rolls, std::size_t citizens) {
    rolls.insert(rolls.end(), citizens, OrdinaryCitizen);
    return rolls;
}

class ScenarioListTest : public testing::Test {
protected:
    // As after a restart.
    ScenarioList Load() const {
        ScenarioList list(Folder.Path());
        list.LoadInternalData();
        return list;
    }

    static std::vector<std::string> Names(const ScenarioList& list) {
        std::vector<std::string> names;
        for (const MafiaSenarioData& senario : list.All()) names.push_back(senario.Name);
        return names;
    }

    // Folder must stay above File, whose initial value is built from it.
    TemporaryFolder Folder;
    std::filesystem::path File = Folder / "Mafia/MafiaSenario.txt";
};

// The 25 roles with two Mayors break two rules, and the size is reported because it is tested
// first. Three mafia pass with five citizens, as 5 is not below 3 + 2, and fail with four.
TEST(ScenarioRules, TheFirstBrokenRuleGivesTheMessage) {
    const std::pair<std::vector<Rolls>, const char*> cases[] = {
        {With({}, 6), "6 حداقل"},
        {With({}, 7), ""},
        {With({}, 24), ""},
        {With({Mayor, Mayor}, 23), "25 حداکثر"},
        {With({Sacrifice, Sacrifice}, 6), "تعداد برخی"},
        {With({Doctor, Doctor}, 6), ""},
        {With({Godfather, Nato, Lawyer}, 5), ""},
        {With({Godfather, Nato, Lawyer, Joker}, 4), "تعداد نقش های شهروندی"},
        {With({Killer, Killer}, 6), "حداکثر تعداد آدمکش"},
    };
    for (const auto& [rolls, expected] : cases) {
        // Starts with text in it, so that a valid list has to clear the message.
        std::string message = "stale";
        EXPECT_EQ(IsScenarioValid(rolls, message), *expected == '\0') << expected;
        EXPECT_THAT(message, StartsWith(expected));
    }
}

TEST_F(ScenarioListTest, AFirstStartWritesTheNineBuiltIns) {
    const ScenarioList list = Load();
    EXPECT_EQ(list.All().size(), 9u);
    EXPECT_EQ(list.SelectedSenario()->Name, "تفنگدار");
    // Roles are stored by name, not by number, so renumbering the enum would not change what a
    // saved file means.
    EXPECT_THAT(*ReadFile(File), StartsWith(R"([{"Name":"تفنگدار","Rolls":["OrdinaryCitizen","OrdinaryCitizen",)"));
}

TEST_F(ScenarioListTest, AScenarioNeedsANewNameAndASuccessfulSave) {
    ScenarioList list = Load();
    EXPECT_EQ(list.MakeSenario("", With({}, 7))->Text, "Senario Name is Empety");
    EXPECT_EQ(list.MakeSenario("کاپو", With({}, 7))->Text, "نام سناریو تکراری است");
    // The file must go first, since no folder can be made under a regular file. The folder then
    // standing at its path is not empty, so the new file cannot be renamed over it and the save
    // fails.
    std::filesystem::remove(File);
    std::filesystem::create_directories(File / "in the way");
    EXPECT_THAT(list.MakeSenario("Mine", With({}, 7))->Text, StartsWith("خطا: "));
    // The list in memory is unchanged too, as it is adopted only after a successful save.
    EXPECT_EQ(list.All().size(), 9u);
}

// Only a root that is no array marks a file of the earlier layout, whatever its names say. A file that cannot be read
// is set aside whole; a broken entry alone is dropped.
TEST(ScenarioFile, IsKeptOrSetAsideByItsRoot) {
    const std::string sevenCitizens = R"(["OrdinaryCitizen","OrdinaryCitizen","OrdinaryCitizen","OrdinaryCitizen",)"
                                      R"("OrdinaryCitizen","OrdinaryCitizen","OrdinaryCitizen"])";
    // One role more than the 24 allowed.
    const std::string crowd = WriteSenarios({{"crowd", With({}, 25)}});
    // The names that contain the word Version check that only the root decides, not a search of
    // the text. An empty array is readable, so it brings the built-ins without being set aside. In
    // the last case a role in lower case, roles given as numbers and the crowd of 25 each cost
    // their own entry, and one scenario remains. substr(1) cuts the crowd's opening bracket, so
    // that its entry and closing bracket finish the array.
    const struct {
        std::string Text;
        std::vector<std::string> Names;  // empty for the built-ins
        bool IsSetAside;
    } cases[] = {
        {R"([{"Name":"Version 2","Rolls":)" + sevenCitizens + "}]", {"Version 2"}, false},
        {"\xEF\xBB\xBF [{\"Name\":\"old Version\",\"Rolls\":" + sevenCitizens + "}]", {"old Version"}, false},
        {R"({"Version":2,"Senarios":[]})", {}, true},
        {"null", {}, true},
        {"[{\"Name\":", {}, true},
        {"[]", {}, false},
        {R"([{"Name":"a","Rolls":["doctor"]},{"Name":"Version","Rolls":["Doctor"]},
            {"Name":"c","Rolls":["2"]},{"Name":"d","Rolls":["500"]},)" +
             crowd.substr(1),
         {"Version"},
         false},
    };
    for (const auto& [text, names, isSetAside] : cases) {
        SCOPED_TRACE(text);
        // A new folder for each case, or a file set aside by one would be found by the next.
        TemporaryFolder folder;
        const std::filesystem::path file = folder / "Mafia/MafiaSenario.txt";
        WriteFileAtomically(file, text);
        ScenarioList list(folder.Path());
        list.LoadInternalData();

        std::vector<std::string> loaded;
        for (const MafiaSenarioData& senario : list.All()) loaded.push_back(senario.Name);
        if (names.empty()) {
            EXPECT_EQ(loaded.size(), 9u);
        } else {
            EXPECT_EQ(loaded, names);
        }
        // Compares the whole optional: the old text must be there unchanged, or there must be no
        // such file.
        EXPECT_EQ(ReadFile(file.string() + ".unreadable1"), isSetAside ? std::optional(text) : std::nullopt);
    }
}

TEST_F(ScenarioListTest, ASecondUnreadableFileIsSetAsideBesideTheFirst) {
    WriteFileAtomically(File, "[{\"Name\":");
    EXPECT_EQ(Load().All().size(), 9u);
    // The first load has put a new list in the file's place; this spoils it again, and the next
    // free number is used.
    WriteFileAtomically(File, R"({"Version":2})");
    EXPECT_EQ(Load().All().size(), 9u);
    EXPECT_EQ(ReadFile(File.string() + ".unreadable1"), "[{\"Name\":");
    EXPECT_EQ(ReadFile(File.string() + ".unreadable2"), R"({"Version":2})");
}

// Both files are written beside themselves and renamed, so a save that fails leaves the old file whole.
TEST_F(ScenarioListTest, AFailedSaveLeavesTheOldFileWhole) {
    ScenarioList list = Load();
    list.SaveGroupName("شب‌نشینی");
    const std::filesystem::path groupNameFile = Folder / "Mafia/MafiaGroupName.txt";
    // Each file is paired with the call that saves it. SaveGroupName returns nothing, so its
    // failure shows only in what the file holds afterwards.
    const std::pair<std::filesystem::path, std::function<void()>> saves[] = {
        {File, [&] { EXPECT_THAT(list.MakeSenario("Mine", With({}, 7))->Text, StartsWith("خطا: ")); }},
        {groupNameFile, [&] { list.SaveGroupName("دورهمی"); }},
    };
    for (const auto& [file, save] : saves) {
        const std::optional<std::string> old = ReadFile(file);
        // Without this, a file that was never written would pass, as nothing equals nothing.
        ASSERT_TRUE(old);
        // Where the temporary file would go.
        std::filesystem::create_directories(fmt::format("{}.{}.tmp/in the way", file.string(), gettid()));
        // The blocked name contains this thread's id, so the save has to run on this same thread
        // to meet the obstacle.
        save();
        EXPECT_EQ(ReadFile(file), old) << file;
    }
    EXPECT_EQ(list.All().size(), 9u);
    EXPECT_EQ(list.LoadGroupName(), "شب‌نشینی");
}

TEST_F(ScenarioListTest, DeletingKeepsTheSelectionOnAScenarioThatExists) {
    WriteFileAtomically(File, R"([{"Name":"a"},{"Name":"b"},{"Name":"c"}])");
    ScenarioList list = Load();
    // A built-in name is refused even though this list does not contain it.
    EXPECT_EQ(list.DeleteSenario("کاپو")->Text, "سناریو پیش فرض قابل حذف نیست");
    list.SelectMafiaSenario("c");
    // The selected c moves from index 2 to 1, and the selection must move with it. Once c itself
    // is deleted, b is the one left to select.
    list.DeleteSenario("a");
    EXPECT_EQ(list.SelectedSenario()->Name, "c");
    list.DeleteSenario("c");
    EXPECT_EQ(list.SelectedSenario()->Name, "b");
    EXPECT_THAT(Names(Load()), ElementsAre("b"));
    list.DeleteSenario("b");
    // An emptied list stays empty for this run; the built-ins return only with the next load.
    EXPECT_EQ(list.SelectedSenario(), nullptr);
    EXPECT_EQ(Load().All().size(), 9u);
}

TEST_F(ScenarioListTest, AnImportReplacesTheListOnlyWhenItHoldsAValidScenario) {
    ScenarioList list = Load();
    const auto importText = [&](const std::string& text) {
        WriteFileAtomically(Folder / "import", text);
        return list.Import(Folder / "import").Text;
    };
    EXPECT_THAT(list.Import(Folder / "missing").Text, HasSubstr("خطا در خواندن فایل"));
    EXPECT_EQ(importText(""), "خطا در بارگذاری: فایل خالی است یا خوانده نشد");
    EXPECT_THAT(importText("[no JSON"), StartsWith("خطا در بارگذاری: "));
    // Text that does not open an array gets the same answer as an empty array, while the broken
    // array above gets an error of its own.
    for (const char* noList : {"[]", "no JSON", R"({"Version":2})"})
        EXPECT_EQ(importText(noList), "فایل خالی یا نامعتبر است");
    EXPECT_EQ(importText(R"([{"Name":"a","Rolls":["Dentist"]}])"), "هیچ سناریوی معتبری یافت نشد");
    EXPECT_EQ(list.All().size(), 9u);

    // The crowd breaks the upper limit and is dropped; the three citizens of tiny are fewer than
    // the editor's seven, yet an import takes them.
    const std::string exported = WriteSenariosForExport({{"crowd", With({}, 25)}, {"tiny", With({}, 3)}});
    EXPECT_THAT(exported, StartsWith("\xEF\xBB\xBF[\n"));
    EXPECT_EQ(importText(exported), "1 سناریو بارگذاری شد (1 نامعتبر)");
    // Read through a new list, so the import must have reached the file as well.
    EXPECT_THAT(Names(Load()), ElementsAre("tiny"));
}

}  // namespace
}  // namespace pelmix::mafia
