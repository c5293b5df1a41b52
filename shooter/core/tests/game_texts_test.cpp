/*
 * Checks the match's texts as filled with arguments by position, and the fixed lists of option
 * labels and names beside them.
 */
#include "shooter/core/game_texts.h"

#include <gtest/gtest.h>

#include <set>

namespace pelmix::shooter {
namespace {

TEST(GameTexts, FillTheirPlaceholders) {
    EXPECT_EQ(FormatText(zv_GameTexts::PickUpWeapon, {"Rifle", "E"}),
              "Press E for pick up <color=#70ABFF>Rifle</color>");
    EXPECT_EQ(FormatText(zv_GameTexts::WaitingPlayers, {"2", "8"}), "WAITING FOR PLAYERS <b>2 OF 8</b>");
    // The arguments go in by their number, here name, score and goal, and the markup around them
    // stays untouched.
    EXPECT_EQ(FormatText(zv_GameTexts::GRPlayerWinning, {"Dara", "5", "12"}),
              "PLAYER WINNING:\n<size=10><color=black>Dara | 5/12</color></size>");
    // A placeholder without its argument, and braces that are no placeholder, stay.
    EXPECT_EQ(FormatText("{0} and {1} {x} {", {"a"}), "a and {1} {x} {");
    EXPECT_EQ(zv_GameTexts::AntiStropicOptions[2], "Force Enable");
    auto& names = zv_GameTexts::RandomNames();
    EXPECT_EQ(names.size(), 114u);
    // A set drops duplicates, so the same size of 114 proves that no name occurs twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 114u);
}

}  // namespace
}  // namespace pelmix::shooter
