// The HUD's notices all at once, over the match's host at the two screen sizes that the touch layout is made for,
// sideways and upright (the match turned a quarter in the window), with the touch canvas and without, and at a
// desktop's: a new level, a kill streak's banner, a head shot's points, the room's news, a gun's pick-up prompt and a
// high ping with its warning each show, inside the window, and none covers another, the streaks' slots or the
// crosshair. A round mode's notices in a real match are the
// whole app's to show (ShooterRoundNoticesBed).
#include <tuple>

#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/levels.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/match/game_manager.h"
#include "shooter/modes/killstreak_handler.h"
#include "shooter/net/ping_tracker.h"
#include "shooter/player/hud_state.h"
#include "shooter/preview/staged_notices.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "testing/shooter/hosted_match.h"

namespace pelmix::shooter {
namespace {

using testing::HostedMatch;

struct Screen {
    int Width, Height;
    bool Upright, Touch;
};

std::string NameOf(const Screen& screen) {
    return std::to_string(screen.Width) + "x" + std::to_string(screen.Height) +
           (screen.Upright ? "Upright" : "Sideways") + (screen.Touch ? "Touch" : "Keys");
}

class NoticeLayout : public ::testing::TestWithParam<Screen>, protected HostedMatch {
protected:
    void SetUp() override {
        const Screen screen = GetParam();
        // The match's own kill streaks: a room hosted with one bot, who starts it far off at his spawn.
        ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
        room.maxPlayers = 2;
        Open(screen.Width, screen.Height, screen.Upright, screen.Touch, room);
    }
    // The room's news, a head shot that lifted the player's level, the streak it unlocked, and a gun in reach.
    void ShowEveryNotice() {
        World& world = *stage.world();
        preview::StageNewsAndALevelUp(world);
        zv_KillStreakHandler* streaks = world.Service<zv_KillStreakPort>().Handler;
        ASSERT_NE(streaks, nullptr);
        const auto* jammer = streaks->Data().GetAbility(AbilityType::CounterUAV);
        ASSERT_NE(jammer, nullptr);
        streaks->AbilityUI.OnUnlock(*jammer, world.Time().Time + 1e6);
        auto* prompt = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(world));
        ASSERT_NE(prompt, nullptr);
        prompt->TouchDevice = GetParam().Touch;
        prompt->OnOverWeapon(GameDataOf(world).GetWeaponID("Sniper"), "Sniper", "sniper", "E");
        // A ping shown over the room's limit, with its warning of the kick, as a client far from its server sees it.
        zv_PingTracker* ping = stage.pingTracker();
        ASSERT_NE(ping, nullptr);
        ping->isShowingPing = true;
        ping->PingText = "PING: 740";
        ping->HighPingIndicatorShown = true;
        ping->isWarned = true;
        Settle(0.5);
    }
};

TEST_P(NoticeLayout, EveryNoticeShowsInsideTheWindowAndNoneCoversAnother) {
    ShowEveryNotice();
    const QRectF screen(0, 0, window.width(), window.height());
    const std::vector<std::pair<std::string, QQuickItem*>> notices{{"level up", Find("levelUpNotice")},
                                                                   {"streak banner", Find("streakUnlock")},
                                                                   {"kill notice", Find("localKillNotice")},
                                                                   {"room notices", Find("roomNotices")},
                                                                   {"pick-up prompt", Find("pickUpPrompt")},
                                                                   {"ping warning", Find("pingWarning")},
                                                                   {"ping", Find("pingLabel")}};
    // What the notices keep clear of, besides each other.
    const std::vector<std::pair<std::string, QQuickItem*>> widgets{
        {"streak slots", Find("streakSlots")}, {"crosshair", Find("crosshair")}, {"clock", Find("scorePanel")}};
    std::vector<std::pair<std::string, QRectF>> drawn;
    for (const auto& [name, item] : notices) {
        const auto rect = Drawn(item);
        ASSERT_TRUE(rect) << name << " shows";
        EXPECT_TRUE(screen.contains(*rect)) << name << " inside the window";
        for (const auto& [other, rest] : drawn) EXPECT_FALSE(rect->intersects(rest)) << name << " covers " << other;
        // That the room's news stand under the match page's pause button is the whole app's to show: that page is not
        // here (ShooterRoomBed.ARoomMadeByItsFormIsPlayedFromTheHomeToItsEndBoardAndBackWithALeaveOnTheWay).
        drawn.emplace_back(name, *rect);
    }
    for (const auto& [name, item] : widgets) {
        const auto rect = Drawn(item);
        ASSERT_TRUE(rect) << name << " shows";
        for (const auto& [notice, place] : drawn) EXPECT_FALSE(rect->intersects(place)) << notice << " covers " << name;
    }
    // Drawn smaller only as far as it stays readable: at the phone's size the column of three still reads.
    auto* column = Find("centreNotices");
    ASSERT_NE(column, nullptr);
    EXPECT_GE(column->scale(), GetParam().Width >= 960 ? 1 : 0.75);
}

// A prompt tells of what a body does: one who has none, fallen or watching, is told of no vehicle to enter, no key
// to press and no gun to take; nor is he shown a crosshair, a health or kill streaks' slots, which would stand over
// the team buttons and the free camera's view.
TEST(BodilessPrompts, OneWithoutABodyIsPromptedForNothing) {
    HostedMatch match;
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.maxPlayers = 2;
    match.Open(960, 540, false, false, room);
    World& world = *match.stage.world();
    const auto prompts = [&] {
        world.Service<zv_VehicleUI>().PromptShown = true;
        world.Service<zv_InputInteractionIndicator>().ShowIndication("E", "TO CLIMB");
        auto* pickUp = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(world));
        pickUp->OnOverWeapon(GameDataOf(world).GetWeaponID("Sniper"), "Sniper", "sniper", "E");
        match.Settle(0.2);
        const QVariantMap pickUpShown = match.stage.hud()->widgets().value("pickUp").toMap();
        return std::tuple{match.stage.vehicles()->state().value("prompt").toBool(),
                          !match.stage.hud()->property("prompt").toString().isEmpty(),
                          !pickUpShown.value("text").toString().isEmpty()};
    };
    const auto widgets = [&] {
        return std::tuple{HostedMatch::Drawn(match.Find("crosshair")).has_value(),
                          HostedMatch::Drawn(match.Find("healthPanel")).has_value(),
                          HostedMatch::Drawn(match.Find("streakSlots")).has_value()};
    };
    EXPECT_EQ(prompts(), std::tuple(true, true, true)) << "the living player is prompted";
    EXPECT_EQ(widgets(), std::tuple(true, true, true)) << "the living player's crosshair, health and streaks";
    world.Service<zv_GameManager>().DestroyPlayer(true);
    EXPECT_EQ(prompts(), std::tuple(false, false, false)) << "the spectator is not";
    EXPECT_EQ(widgets(), std::tuple(false, false, false)) << "nor shown what only a body has";
}

// Between rounds and at the match's end the crosshair steps aside for the round's screen, whose count stands where
// the crosshair stood, and comes back with the next round.
TEST(RoundFinishOverlay, TheCrosshairHidesWhileTheRoundsScreenShows) {
    HostedMatch match;
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.maxPlayers = 2;
    match.Open(960, 540, false, false, room);
    match.Settle(0.5);
    QQuickItem* crosshair = match.Find("crosshair");
    QQuickItem* finish = match.Find("roundFinish");
    ASSERT_NE(crosshair, nullptr);
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(crosshair->isVisible());
    auto* screen = dynamic_cast<zv_RoundFinishScreen*>(HudInstanceOf<zv_RoundFinishScreenBase>(*match.stage.world()));
    ASSERT_NE(screen, nullptr);
    screen->Show("SHIR WON THIS ROUND!", false);
    screen->SetCountdown(5);
    match.Settle(0.2);
    EXPECT_TRUE(finish->isVisible());
    EXPECT_FALSE(crosshair->isVisible());
    screen->Hide();
    match.Settle(0.2);
    EXPECT_FALSE(finish->isVisible());
    EXPECT_TRUE(crosshair->isVisible());
}

// The pause menu's row of levels is brought to the player's own, which stands whole in sight at every score: the
// row's scroll four levels on cut it at the card's edge.
TEST(PauseLevels, ThePlayersOwnLevelStandsWholeInTheRow) {
    HostedMatch match;
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.maxPlayers = 2;
    match.Open(810, 405, false, false, room);
    World& world = *match.stage.world();
    auto& levels = world.Service<zv_LevelManager>();
    auto* pause = HudWidgetOf<zv_PauseMenu>(world);
    ASSERT_NE(pause, nullptr);
    for (const LevelInfo& level : std::vector<LevelInfo>(levels.Levels())) {
        levels.SavedScore = level.ScoreNeeded;
        pause->OpenMenu();
        match.Settle(0.3);
        QQuickItem* row = match.Find("levels");
        ASSERT_NE(row, nullptr);
        QQuickItem* list = match.Find(row, "levelRow");
        ASSERT_NE(list, nullptr);
        QQuickItem* own = match.Find(list, "ownLevel");
        ASSERT_NE(own, nullptr) << level.ScoreNeeded;
        const QRectF seen = own->mapRectToItem(list, QRectF(0, 0, own->width(), own->height()));
        EXPECT_GE(seen.left(), -0.5) << "at " << level.ScoreNeeded << " points";
        EXPECT_LE(seen.right(), list->width() + 0.5) << "at " << level.ScoreNeeded << " points";
        pause->CloseMenu();
        match.Settle(0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticeLayout,
                         ::testing::Values(Screen{960, 540, false, true}, Screen{960, 540, false, false},
                                           Screen{960, 540, true, true}, Screen{960, 540, true, false},
                                           Screen{640, 360, false, true}, Screen{640, 360, false, false},
                                           Screen{640, 360, true, true}, Screen{640, 360, true, false},
                                           Screen{1280, 720, false, false}, Screen{1600, 1000, false, false}),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace pelmix::shooter
