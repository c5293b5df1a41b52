#include <gtest/gtest.h>

#include "shooter/core/game_texts.h"
#include "shooter/player/tests/player_world.h"

namespace pelmix::shooter {
namespace {

using testing::PlayerWorld;

constexpr Vec3 Open{0, 0, -12};

PropertyTable HealthEvent(int32_t command, const char* key, int32_t value) {
    PropertyTable table;
    table.Set("cmd", command);
    table.Set(key, value);
    table.Set("cause", int32_t{0});
    return table;
}

TEST(PlayerHealth, ReceivedValuesAreBoundedAndNeverReviveOrHeal) {
    struct Case {
        const char* Name;
        PropertyTable Event;
        int Health;
    };
    const std::vector<Case> cases{
        {"a set above the maximum", HealthEvent(1, "health", 250), 100},
        {"a newcomer's value above the maximum", HealthEvent(2, "health", 100000), 100},
        {"a set of nothing", HealthEvent(1, "health", 0), 60},
        {"a set below nothing", HealthEvent(2, "health", -5), 60},
        {"negative damage", HealthEvent(0, "damage", -50), 60},
        {"damage beyond any weapon", HealthEvent(0, "damage", 1000000), 60},
        {"an unknown command", HealthEvent(9, "health", 90), 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerWorld arena(Open);
        arena.health->currentHealth = 60;
        arena.health->ApplyLiteNetHealthEvent(test.Event);
        EXPECT_EQ(arena.health->GetHealth(), test.Health);
    }
    // A dead copy takes no value.
    PlayerWorld arena(Open);
    arena.health->ApplyLiteNetHealthEvent(HealthEvent(0, "damage", 200));
    ASSERT_TRUE(arena.health->IsDeath());
    arena.health->ApplyLiteNetHealthEvent(HealthEvent(2, "health", 80));
    EXPECT_EQ(arena.health->GetHealth(), 0);
}

TEST(PlayerHealth, ASuicideAnswersWhetherItWasTaken) {
    struct Case {
        const char* Name;
        MatchState State;
        bool Protected;
        bool Taken;
    };
    const std::vector<Case> cases{
        {"while playing", MatchState::Playing, false, true},
        {"while the match waits", MatchState::Waiting, false, false},
        {"under spawn protection", MatchState::Playing, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PlayerWorld arena(Open, 0, test.Protected);
        arena.match->State = test.State;
        EXPECT_EQ(arena.health->Suicide(), test.Taken);
        EXPECT_EQ(arena.health->IsDeath(), test.Taken);
        EXPECT_EQ(arena.health->GetHealth(), test.Taken ? 0 : 100);
        if (test.Taken) {
            ASSERT_EQ(arena.feed.size(), 1u);
            EXPECT_EQ(arena.feed[0].Text, zv_GameTexts::CommittedSuicide);
            EXPECT_EQ(arena.match->LocalKills, 0);
        }
    }
}

TEST(PlayerHealth, RepeatingDamageHurtsAtItsRateUntilCancelled) {
    PlayerWorld arena(Open);
    arena.health->DoRepetingDamage({5, 0.5f, std::nullopt});
    arena.Seconds(1.1);
    EXPECT_EQ(arena.health->GetHealth(), 85);
    arena.health->CancelRepetingDamage();
    arena.Seconds(1);
    EXPECT_EQ(arena.health->GetHealth(), 85);
}

}  // namespace
}  // namespace pelmix::shooter
