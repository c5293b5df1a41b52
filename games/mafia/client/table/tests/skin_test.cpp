// The stored choice of desk, chairs and background.
#include <gtest/gtest.h>

#include "games/mafia/client/table/table_skin.h"
#include "platform/files/files.h"
#include "platform/json/json.h"

namespace pelmix::mafia {
namespace {

// Each row starts from a fresh folder and checks three things: the choice the table ends up with,
// what the file then holds, and whether the original bytes were kept in a file beside it.
TEST(TableSkin, AFileThatCannotBeUsedIsSetAsideAndNeverBreaksTheTable) {
    struct Case {
        const char* Stored;
        const char* Version;
        MafiaSaveSprite Read;
        const char* Left;  // what the file holds afterwards; null when there is none
        // True when the stored bytes must turn up unchanged under the file's name with
        // ".unreadable1" added.
        bool IsSetAside = false;
    };
    // The bad indexes differ. Desk 5 is put back to 0 alone, so {5, 1, 0} is read and rewritten as
    // {0, 1, 0}, while chair 3 or background -1 costs the whole record. Version "89.5" drops even
    // a well-formed record and leaves no copy.
    const Case cases[] = {
        {R"({"DeskIndex":2,"ChairIndex":1,"BackgroundIndex":2})",
         "95",
         {2, 1, 2},
         R"({"DeskIndex":2,"ChairIndex":1,"BackgroundIndex":2})"},
        {R"({"DeskIndex":5,"ChairIndex":1,"BackgroundIndex":0})",
         "95",
         {0, 1, 0},
         R"({"DeskIndex":0,"ChairIndex":1,"BackgroundIndex":0})"},
        {R"({"DeskIndex":1,"ChairIndex":3,"BackgroundIndex":0})", "95", {}, nullptr, true},
        {R"({"DeskIndex":1,"ChairIndex":0,"BackgroundIndex":-1})", "95", {}, nullptr, true},
        {R"({"DeskIndex":1,"Chair)", "95", {}, nullptr, true},
        {"\xff\xfe\x01", "95", {}, nullptr, true},
        {R"([1,2,3])", "beta", {}, nullptr, true},
        {R"({"DeskIndex":2,"ChairIndex":1,"BackgroundIndex":2})", "89.5", {}, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Stored);
        TemporaryFolder data;
        const auto file = data / "Mafia" / "MafiaSaveSprite.txt";
        WriteFileAtomically(file, each.Stored);
        // The file has to be in place before this line, since building the skin is what reads it,
        // repairs it or moves it away.
        const TableSkin skin(data.Path(), each.Version);
        EXPECT_EQ(WriteJson(skin.MafiaSetting(), Dialect::Plain), WriteJson(each.Read, Dialect::Plain));
        EXPECT_EQ(ReadFile(file), each.Left ? std::optional<std::string>(each.Left) : std::nullopt);
        EXPECT_EQ(ReadFile(file.string() + ".unreadable1"),
                  each.IsSetAside ? std::optional<std::string>(each.Stored) : std::nullopt);
    }
}

TEST(TableSkin, EachChangeIsSavedWholeAndASecondBadFileKeepsTheFirst) {
    TemporaryFolder data;
    const auto file = data / "Mafia" / "MafiaSaveSprite.txt";
    TableSkin skin(data.Path(), "95");
    // Building a skin where nothing is stored writes nothing; the file appears with the first
    // change.
    EXPECT_FALSE(ReadFile(file));
    // Four taps from chair 0 go 1, 2, 0, 1, so the choice wraps round instead of reaching 3, which
    // the test above shows to be unreadable.
    for (int tap = 0; tap < 4; ++tap) skin.Change(&MafiaSaveSprite::ChairIndex);
    skin.Change(&MafiaSaveSprite::BackgroundIndex);
    EXPECT_EQ(ReadFile(file), R"({"DeskIndex":0,"ChairIndex":1,"BackgroundIndex":1})");
    // A second skin on the same folder has to get the chair from the disk, not from the first
    // one's memory.
    EXPECT_EQ(TableSkin(data.Path(), "95").MafiaSetting().ChairIndex, 1);

    for (const char* damaged : {"{", "}"}) {
        WriteFileAtomically(file, damaged);
        EXPECT_EQ(TableSkin(data.Path(), "95").MafiaSetting().ChairIndex, 0);
    }
    EXPECT_EQ(ReadFile(file.string() + ".unreadable1"), "{");
    EXPECT_EQ(ReadFile(file.string() + ".unreadable2"), "}");
    // Just the two copies are left: neither the damaged file itself nor a temporary one from the
    // writing remains in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "Mafia"), {}), 2);
}

}  // namespace
}  // namespace pelmix::mafia
