/*
 * Checks how a text binding turns its keys and options into the string shown, how counts choose
 * singular or plural, and how the room preview follows the chosen map. The bindings are plain
 * values whose Text() is compared with a literal, so each row of the table stands alone.
 */
#include <gtest/gtest.h>

#include "shooter/loadout/lobby_rules.h"
#include "shooter/loadout/localization_ui.h"

namespace pelmix::shooter {
namespace {

// The rows fix the order of the steps. Keys are looked up and made plural one by one, then joined
// with a space, so "round" and "minute" give "rounds minutes". The extra string follows, and the
// letter case comes last: "team" with "blue" in upper case gives "TEAM BLUE".
TEST(LocalizationUI, TheBindingLooksUpCasesAndFillsItsText) {
    struct Case {
        const char* Why;
        zv_LocalizationUI Binding;
        std::string Text;
    };
    // The designated initialisers must follow the order in which the binding declares its members,
    // or the table does not compile. A pattern fills every {0}, and with an empty extra string the
    // placeholder simply disappears.
    const std::vector<Case> cases = {
        {"a known key", {.StringID = "norooms"}, std::string(NoRoomsText)},
        {"an unknown key stands for itself", {.StringID = "Play"}, "Play"},
        {"plural of a table word", {.StringID = "minute", .Plural = true}, "minutes"},
        {"plural of an unknown word", {.StringID = "kill", .Plural = true}, "kills"},
        {"several keys joined", {.StringIDs = {"round", "minute"}, .Plural = true}, "rounds minutes"},
        {"the key wins over the list", {.StringID = "player", .StringIDs = {"round"}}, "player"},
        {"extra after the text", {.StringID = "RESPAWN IN:", .ExtraString = "5", .Extra = true}, "RESPAWN IN: 5"},
        {"extra left out when empty", {.StringID = "Kills", .Extra = true}, "Kills"},
        {"a pattern takes the extra string",
         {.StringID = "RESPAWN IN: {0} ({0})", .ExtraString = "3", .FormatedText = true},
         "RESPAWN IN: 3 (3)"},
        {"a pattern with no extra string", {.StringID = "PING: {0}", .FormatedText = true}, "PING: "},
        {"upper after the extra",
         {.StringID = "team", .ExtraString = "blue", .StringCase = TextCase::Upper, .Extra = true},
         "TEAM BLUE"},
        {"lower", {.StringID = "WEAPON CAMO", .StringCase = TextCase::Lower}, "weapon camo"},
        {"title over several words and Persian",
         {.StringID = "wEAPON camo بازی", .StringCase = TextCase::Title},
         "Weapon Camo بازی"},
        {"a manual binding shows nothing before its key", {.StringIDs = {"round"}, .ManuallyAssignId = true}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Binding.Text(), c.Text) << c.Why;

    // With manual assignment, SetStringID is what releases the text; the last row above shows that
    // a key list alone does not.
    zv_LocalizationUI manual{.ManuallyAssignId = true};
    manual.SetStringID("player");
    EXPECT_EQ(manual.Text(), "player");
}

// Zero counts as plural, and "ms" is a unit that stays the same for any number shown here.
TEST(LocalizationUI, ACountTakesTheSingularOnlyForOne) {
    EXPECT_EQ(zv_LocalizationUI::Counted(1, "minute"), "1 minute");
    EXPECT_EQ(zv_LocalizationUI::Counted(5, "minute"), "5 minutes");
    EXPECT_EQ(zv_LocalizationUI::Counted(0, "player"), "0 players");
    EXPECT_EQ(zv_LocalizationUI::Counted(200, "ms"), "200 ms");
}

TEST(LobbyRooms, ThePreviewShowsTheMapsPictureAndUpperName) {
    zv_ZORVRoomPreview preview;
    const MapInfo map{.ShowName = "Sangar Depot", .RealSceneName = "Sangar", .Preview = "maps/sangar.png"};
    preview.Show(&map);
    EXPECT_EQ(preview.MapPreview, "maps/sangar.png");
    EXPECT_EQ(preview.MapNameText, "SANGAR DEPOT");
    // The same preview is reused, so this proves that a null map clears the earlier picture and
    // name.
    preview.Show(nullptr);
    EXPECT_EQ(preview.MapPreview, "");
    EXPECT_EQ(preview.MapNameText, "");
}

}  // namespace
}  // namespace pelmix::shooter
