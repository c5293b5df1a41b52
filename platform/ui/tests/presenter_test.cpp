/*
 * Tests what stands behind the views, with no window open: a screen's hooks, the frame clock, list
 * rows, text made ready for display and stored preferences. Time comes from a virtual loop that
 * moves only when a test advances it, and the random lists come from a fixed seed, so a failing
 * round comes again.
 */
#include <gtest/gtest.h>

#include "platform/async/random.h"
#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/list_model.h"
#include "platform/ui/preferences.h"
#include "platform/ui/screen.h"

namespace pelmix {
namespace {

TEST(Screen, HooksRunOnRealChangesAndHidingCancelsItsWork) {
    VirtualLoop loop;
    Screen screen(loop, loop, "page");
    std::string calls;
    screen.Actions().OnEnableActions = {[&] { calls += "a"; }, [&] { calls += "b"; }};
    screen.Actions().OnDisableActions = {[&] { calls += "-"; }};
    // The screen starts hidden, so this Hide and the second Show change nothing; hooks run for
    // them would add letters to the expected "ab-".
    screen.Hide();
    screen.Show();
    screen.Show();
    screen.ShownScope().After(1s, [&] { calls += "late"; });
    screen.Hide();
    // The loop runs past the moment the work was due, so work that outlived the hide would add
    // "late" here.
    loop.Advance(2s);
    EXPECT_EQ(calls, "ab-");
}

TEST(FrameTicker, TicksOnlyWhileSomebodyListens) {
    VirtualLoop loop;
    FrameTicker ticker(loop, loop);
    double seconds = 0;
    Subscription frames = ticker.Subscribe([&](double frame) { seconds += frame; });
    loop.Advance(1s);
    EXPECT_NEAR(seconds, 1, 0.02);
    frames = {};
    // Gives a frame that was already due the time to run out, so that a timer still waiting
    // afterwards means the ticker kept going without listeners.
    loop.Advance(1s);
    EXPECT_EQ(loop.WaitingTimers(), 0u);
}

struct Person {
    int64_t Id;
    std::string Name;
};

TEST(ListModel, RowsKeepTheirIdentityThroughAnyChange) {
    // This is 2^53 + 1, the first whole number a double cannot hold. An id that passed through a
    // double would come back changed, so the model gives its ids as text.
    constexpr int64_t FirstId = 9'007'199'254'740'993;
    ListModel<Person> model{{"userId", &Person::Id}, {"name", &Person::Name}};
    Random random(1);
    for (int round = 0; round < 200; ++round) {
        std::map<QString, QPersistentModelIndex> before;
        for (int row = 0; row < model.rowCount(); ++row) {
            before.emplace(model.index(row).data(Qt::UserRole).toString(), model.index(row));
        }
        std::vector<Person> people(random.Next(9));
        // Ids are drawn from a small range and may repeat within one list. In the map above,
        // emplace then keeps the first row of a repeated id.
        for (Person& person : people) person = {FirstId + random.Next(12), std::to_string(random.Next(3))};
        model.Assign(people);

        ASSERT_EQ(model.rowCount(), std::ssize(people));
        for (int row = 0; row < model.rowCount(); ++row) {
            ASSERT_EQ(model.index(row).data(Qt::UserRole), QString::number(people[row].Id));
            ASSERT_EQ(model.index(row).data(Qt::UserRole + 1), ToQt(people[row].Name));
        }
        // A persistent index follows its row through moves and turns invalid, with row -1, when
        // the row is removed. IndexOf has to agree in both cases, so a model that simply reset
        // itself would fail.
        for (const auto& [key, index] : before) ASSERT_EQ(index.row(), model.IndexOf(key));
    }
}

TEST(DisplayText, ObeysKnownTagsOnly) {
    // The markup writes a colour's alpha last and Qt writes it first, so #11223380 becomes
    // #80112233. A size tag is dropped but its content stays, and an unknown tag is shown as text.
    const std::pair<QString, QString> cases[] = {
        {"<color=#11223380>12</color>", "<font color=\"#80112233\">۱۲</font>"},
        {"<size=80%><b>a</b></size>\nb", "<b>a</b><br>b"},
        {"<img src=x> & c", "&lt;img src=x&gt; &amp; c"},
        {ToQt(EscapeMarkup("<color=red>&lt;")), "&lt;color=red&gt;&amp;lt;"},
    };
    for (const auto& [markup, styled] : cases) EXPECT_EQ(ToStd(DisplayText(markup, true, true)), ToStd(styled));
    EXPECT_TRUE(DisplayText("Ali آمد", false, false).isRightToLeft());
    EXPECT_EQ(DisplayText("Ali 7!", false, false), "Ali 7!");
    EXPECT_EQ(ToLatinDigits("۰۹١2"), "0912");
}

TEST(DisplayText, WritesOurNumbersInPersianAndNamesAsTyped) {
    const std::pair<long long, QString> numbers[] = {
        {0, "۰"}, {999, "۹۹۹"}, {1000, "۱٬۰۰۰"}, {500000, "۵۰۰٬۰۰۰"}, {-1234567, "-۱٬۲۳۴٬۵۶۷"}};
    for (const auto& [number, text] : numbers) EXPECT_EQ(ToStd(PersianNumber(number)), ToStd(text)) << number;

    const QString sentence = ToQt(AsTyped("Ali 2") + " از ۳ دست، 2 را برد");
    // U+200F is the invisible right-to-left mark, taken out so that the visible text alone is
    // compared.
    EXPECT_EQ(ToStd(DisplayText(sentence, true, false).remove(QChar(0x200F))),
              ToStd(ToQt(AsTyped("Ali 2")) + " از ۳ دست، ۲ را برد"));
    EXPECT_EQ(ToStd(DisplayText("<b>" + ToQt(AsTyped("7")) + "</b> 7", true, true)),
              ToStd("<b>" + ToQt(AsTyped("7")) + "</b> ۷"));
}

TEST(DisplayText, KeepsTheDigitsOfNamesThatHoldLettersWhereverTheyStand) {
    const std::string kept =
        NamesAsTyped("Ali2 برد؛ ربات 3 و Ali و 12 دو بار، " + AsTyped("Ali2"), {"Ali", "12", "Ali2", "ربات 3", ""});
    // "Ali" holds no digit and "12" no letter, so neither is marked and 12 later turns Persian.
    // The last name was marked already and is not marked twice.
    EXPECT_EQ(kept, AsTyped("Ali2") + " برد؛ " + AsTyped("ربات 3") + " و Ali و 12 دو بار، " + AsTyped("Ali2"));
    EXPECT_EQ(ToStd(DisplayText(ToQt(kept), true, false)),
              ToStd(ToQt(AsTyped("Ali2") + " برد؛ " + AsTyped("ربات 3") + " و Ali و ۱۲ دو بار، " + AsTyped("Ali2"))));
}

TEST(Preferences, SurviveARestartAndADamagedFile) {
    const TemporaryFolder folder;
    WriteFileAtomically(folder / "prefs.json", "{damaged");
    Preferences first(folder / "prefs.json");
    first.SetInt("count", 3);
    first.SetFloat("volume", 0.25);
    first.SetString("name", "سارا");
    first.DeleteKey("count");

    // The first object is still alive here, so its values must have reached the disk without
    // waiting for its destructor.
    const Preferences second(folder / "prefs.json");
    EXPECT_EQ(second.GetInt("count", -1), -1);
    EXPECT_EQ(second.GetFloat("volume"), 0.25);
    EXPECT_EQ(second.GetString("name"), "سارا");
}

}  // namespace
}  // namespace pelmix
