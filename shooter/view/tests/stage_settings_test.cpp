#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>
#include <set>

#include "shooter/engine/input.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_references.h"
#include "shooter/view/hud/stage_menus.h"
#include "shooter/view/shooter_stage.h"
#include "testing/shooter/hosted_match.h"

namespace pelmix::shooter {
namespace {

// An offline match of the app's own world, its preferences the given store, played until the player is in it.
void Host(ShooterStage& stage, std::shared_ptr<Preferences> store) {
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    ASSERT_TRUE(stage.host(room, "Dara", PELMIX_SHOOTER_CONTENT));
    SetPreferences(*stage.world(), std::move(store));
    auto& manager = stage.world()->Service<zv_GameManager>();
    for (int frame = 0; frame < 900 && !(manager.LocalPlayer && manager.GameMatchState == MatchState::Playing);
         ++frame) {
        stage.advance(1.0 / 30);
    }
    ASSERT_TRUE(manager.LocalPlayer);
}

QVariantMap Row(const ShooterStage& stage, const QString& key) {
    const QVariantMap screen = stage.menus()->property("settings").toMap();
    for (const QVariant& row : screen.value("rows").toList()) {
        if (row.toMap().value("key") == key) return row.toMap();
    }
    return {};
}

MouseLook& LookOf(ShooterStage& stage) {
    auto& manager = stage.world()->Service<zv_GameManager>();
    return manager.LocalPlayer->GetComponent<zv_PlayerReferences>()->firstPersonController->GetMouseLook();
}

// The sensitivity moved on the screen reaches the player's look when the screen closes, and a later match on the
// same store opens with it; the defaults bring the asset's value back.
TEST(StageSettings, ASensitivityChangedIsAppliedAndKeptForTheNextMatch) {
    auto store = std::make_shared<MemoryPreferences>();
    {
        ShooterStage stage;
        Host(stage, store);
        stage.menus()->openSettings(true);
        const QVariantMap screen = stage.menus()->property("settings").toMap();
        ASSERT_TRUE(screen.value("open").toBool());
        EXPECT_EQ(screen.value("title").toString(), "CONTROLS");
        EXPECT_EQ(screen.value("windows").toList().size(), 3);
        EXPECT_EQ(Row(stage, "Sensitivity").value("kind"), "slider");
        EXPECT_EQ(Row(stage, "MouseV Invert").value("text"), "DISABLE");
        stage.menus()->slideSetting("Sensitivity", 6.5);
        EXPECT_EQ(Row(stage, "Sensitivity").value("text"), "6.5");
        stage.menus()->stepSetting("MouseV Invert", true);
        EXPECT_EQ(Row(stage, "MouseV Invert").value("text"), "ENABLE");
        stage.menus()->openSettings(false);
        EXPECT_FALSE(stage.menus()->property("settings").toMap().value("open").toBool());
        EXPECT_FLOAT_EQ(LookOf(stage).sensitivity, 6.5f);
        EXPECT_TRUE(LookOf(stage).InvertVertical);
        EXPECT_EQ(store->GetString("Zorv.msetting.Sensitivity"), "6.5");
    }
    ShooterStage again;
    Host(again, store);
    again.menus()->openSettings(true);
    EXPECT_FLOAT_EQ(Row(again, "Sensitivity").value("value").toFloat(), 6.5f);
    again.menus()->revertSettings();
    EXPECT_FLOAT_EQ(Row(again, "Sensitivity").value("value").toFloat(), 3);
    EXPECT_FLOAT_EQ(LookOf(again).sensitivity, 3);
}

// A match that this machine hosts for itself has no server to measure: no ping label shows, with "Show Ping" on or as
// the game data gives it.
// Going from tab to tab, the tabs and the buttons stay where the finger found them, however many rows each window
// has: a tab row that moved put the next tab out from under the finger.
TEST(StageSettings, TheTabsAndButtonsStayInPlaceFromWindowToWindow) {
    testing::HostedMatch match;
    match.Open(960, 540, false, false, zv_Lobby::OfflineRoom(LobbySettings{}));
    match.stage.menus()->openSettings(true);
    match.Settle();
    const QVariantList windows = match.stage.menus()->property("settings").toMap().value("windows").toList();
    ASSERT_EQ(windows.size(), 3);
    std::optional<QRectF> firstTab, back;
    std::set<int> rowCounts;
    for (int window = 0; window < windows.size(); ++window) {
        SCOPED_TRACE(window);
        match.stage.menus()->showSettingsWindow(window);
        match.Settle();
        rowCounts.insert(
            static_cast<int>(match.stage.menus()->property("settings").toMap().value("rows").toList().size()));
        const std::optional<QRectF> tab = testing::HostedMatch::Drawn(match.Find("settingsTab0"));
        const std::optional<QRectF> button = testing::HostedMatch::Drawn(match.Find("settingsBack"));
        ASSERT_TRUE(tab && button);
        if (!firstTab) firstTab = tab, back = button;
        EXPECT_EQ(*tab, *firstTab);
        EXPECT_EQ(*button, *back);
    }
    EXPECT_GT(rowCounts.size(), 1u) << "the windows differ in their rows";
}

TEST(StageSettings, AnOfflineMatchShowsNoPing) {
    for (const char* shown : {"1", ""}) {
        auto store = std::make_shared<MemoryPreferences>();
        if (*shown) store->SetString("Zorv.msetting.Show Ping", shown);
        ShooterStage stage;
        Host(stage, store);
        for (int frame = 0; frame < 90; ++frame) stage.advance(1.0 / 30);
        EXPECT_EQ(stage.hud()->property("ping").toMap().value("text").toString(), "") << shown;
    }
}

// That the ping label follows "Show Ping" from the screen is played on the whole app's window, switched off from the
// pause menu in a room's match
// (`ShooterRoomBed.ARoomMadeByItsFormIsPlayedFromTheHomeToItsEndBoardAndBackWithALeaveOnTheWay`); the mark and the
// warning before a kick are shown to a player in an app room's match on the real servers
// (`ShooterHandOff.APingAboveTheRoomsLimitIsWarnedOfAndBringsThePlayerToTheLobbysPopUp`).

// Off a phone the settings' display window offers the usual sizes of the screen and the window's own, and the size
// chosen there by its arrows is the app's window's: played on the whole app's window, from the pause menu in a room's
// match (`ShooterRoomBed.ARoomMadeByItsFormIsPlayedFromTheHomeToItsEndBoardAndBackWithALeaveOnTheWay`).

// At the app's start the kept size comes back for the match's window by its place among the usual sizes, which the
// window's own size (upright then, sideways when it was chosen) does not move; with no mode kept nothing changes.
TEST(StageSettings, TheKeptMatchSizeComesBackAtAStartWhateverTheWindowsOwnSize) {
    testing::ViewApplication();
    QWindow window;
    window.resize(405, 810);
    MemoryPreferences store;
    store.SetString("Zorv.msetting.Display Mode", "3");
    store.SetString("Zorv.msetting.Resolution", "1");
    EXPECT_EQ(ApplyKeptDisplay(store, window), QSize(800, 450));
    window.resize(810, 405);
    EXPECT_EQ(ApplyKeptDisplay(store, window), QSize(800, 450));
    MemoryPreferences none;
    EXPECT_EQ(ApplyKeptDisplay(none, window), std::nullopt);
}

}  // namespace
}  // namespace pelmix::shooter
