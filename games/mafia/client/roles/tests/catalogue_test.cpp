/*
 * Checks the role catalogue by walking the role values and by probing what lies outside them: the
 * form of the help texts, the fallbacks for unknown input, and the emblems, which are also drawn
 * in a real view and saved as a picture.
 */
#include "games/mafia/client/roles/catalogue.h"

#include <gmock/gmock.h>

#include <set>

#include "games/mafia/client/roles/roles_for_views.h"
#include "platform/text/strings.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix::mafia {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

TEST(RoleCatalogue, EveryRoleHasANameAndAHelpTextInTheCommonForm) {
    // Starts at 1 because the help for `None` is a single sentence without this form.
    for (int value = 1; value < RollCount; ++value) {
        const Rolls roll{value};
        SCOPED_TRACE(GetRollName(roll));
        const std::vector<std::string> lines = Split(GetRollAbility(roll), "\n");
        // Six is the least `Compose` gives with one point: headline, summary, label, point, usage
        // label and usage. It asserts, since the indexing below would otherwise run past the end.
        ASSERT_GE(lines.size(), 6u);
        EXPECT_THAT(lines[0], HasSubstr(std::string(Trim(GetPersianRollName(roll)))));
        EXPECT_THAT(lines[2], StartsWith("📌"));
        EXPECT_THAT(lines[3], StartsWith("• "));
        EXPECT_EQ(lines[lines.size() - 2], "🎮 نحوه استفاده:");
    }
    EXPECT_THAT(GetRollAbility(Rolls::OrdinaryCitizen), StartsWith("🟢 تیم: شهروندان | نقش: شهروند ساده\n"));
    // Five fixed lines and four points make nine.
    EXPECT_EQ(Split(GetRollAbility(Rolls::God), "\n").size(), 9u);
}

TEST(RoleCatalogue, WhatIsNoRoleOrNoLabelledActionGetsAFallback) {
    // The values just beyond either end of the range.
    for (const Rolls outside : {Rolls{-1}, Rolls{RollCount}}) {
        EXPECT_EQ(GetPersianRollName(outside), "Not Found");
        EXPECT_EQ(GetRollAbility(outside), "");
        EXPECT_EQ(GetRollIcon(outside), "");
    }
    EXPECT_EQ(LobbyRoles().GetPersianRollName("Doctor"), "دکتر");
    // "Dentist" names no role, so it must end up with the icon of `None`.
    EXPECT_EQ(LobbyRoles().GetRollIcon("Dentist"), GetRollIcon(Rolls::None));
    EXPECT_EQ(GetPersianActionDescription(AdditionalAction::SendGuardTargetToServer), "محافظت نگهبان");
    EXPECT_EQ(GetPersianActionDescription(AdditionalAction::WakeUpGuard), "نامشخص");
    EXPECT_EQ(GetTargetSprite(Rolls::Psychiatrist), GetActionSprite(AdditionalAction::silent));
    EXPECT_EQ(GetTargetSprite(Rolls::Joker), "target");
}

// An unknown part or icon, or a picture that cannot be drawn, is a warning.
TEST(RoleCatalogue, OnlySevenAdvancedRolesShareAnEmblem) {
    std::set<std::string> emblems;
    for (int value = 0; value < RollCount; ++value) emblems.insert(GetRollIcon(Rolls{value}));
    EXPECT_EQ(std::ssize(emblems), RollCount - 7);
    EXPECT_EQ(GetRollIcon(Rolls::AdvancedCommander), GetRollIcon(Rolls::commando));

    TestView view("Emblems");
    view.ui.Resize(1012, 2024);
    // More than the distinct emblems counted above, since roles that share one are drawn
    // separately.
    EXPECT_EQ(view.ui.FindAll("emblem").size(), RollCount - 1);
    view.ui.SavePicture("mafia-emblems");
}

}  // namespace
}  // namespace pelmix::mafia
