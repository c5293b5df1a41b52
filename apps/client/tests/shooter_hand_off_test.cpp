// The shooter's lobby in the app, by clicks, against the real shooter master with its fleet of match servers beside it.
// The matches handed over from an app room are played on the whole-app bed (the `*_bed_test.cpp` rows).
#include <gmock/gmock.h>

#include "apps/testbed/chat_app.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "client/lobby/room_queries.h"
#include "games/server_games.h"
#include "games/shooter/records.h"
#include "games/shooter/server.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/match_page.h"
#include "platform/files/files.h"
#include "platform/log/log_capture.h"
#include "platform/text/strings.h"
#include "platform/ui/preferences.h"
#include "protocol/game_types.h"
#include "server/hub/server_code.h"
#include "shooter/core/extensions.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/session.h"
#include "testing/process/child_process.h"

namespace pelmix {
namespace {

constexpr char MasterKey[] = "hand-off-key";

// The master, with one idle match server kept ready.
struct ShooterMaster {
    // `accountsUrl`: the account server whose door its match servers ask, by that key.
    explicit ShooterMaster(const std::string& accountsUrl = {}, const std::string& doorKey = {})
        : Process(Command(accountsUrl), ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", MasterKey},
                                                                  {"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                                                  {"PELMIX_SHOOTER_ACCOUNTS_KEY", doorKey}}),
          Port(Process.WaitUntilListening()) {}

    static std::vector<std::string> Command(const std::string& accountsUrl) {
        std::vector<std::string> command{
            "pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2"};
        if (!accountsUrl.empty()) command.insert(command.end(), {"--accounts-url", accountsUrl});
        return command;
    }

    ChildProcess Process;
    const uint16_t Port;
};

// The shooter's lobby in the app, with the master's figures and regions and the lobby's chat on the app's chat server.
struct ShooterLobbyPanels : testing::Test {
    void OpenLobby(TestPlayer& player) {
        player.App.ShooterLobby.SetMasterUrl("http://127.0.0.1:" + std::to_string(master.Port));
        player.Click("shooterLobby");
        // A guest names himself first: his app name stands in the field.
        if (player.App.ShooterLobby.NameWanted()) player.Click("shooterLobbyPage/playerName/nameEnter");
        player.WaitFor("shooterLobbyPage/shooterLobbyChat/chatButton");
        player.Click("shooterLobbyPage/shooterLobbyChat/chatButton");
        player.WaitFor("shooterLobbyPage/shooterLobbyChat/chatPanel");
    }

    ShooterMaster master;
    ChatApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& dara = app.Join("دارا");
};

TEST_F(ShooterLobbyPanels, TwoPlayersChatInTheLobbyAndTheMasterCountsThemThere) {
    OpenLobby(sara);
    sara.Type("shooterLobbyPage/shooterLobbyChat/input", "کسی برای یک دست تیمی هست؟");
    sara.Click("shooterLobbyPage/shooterLobbyChat/send");

    // Who comes later reads the channel's history, and both see the other's lines.
    OpenLobby(dara);
    const auto lines = [](TestPlayer& player) { return player.TextOf("shooterLobbyPage/shooterLobbyChat/lines"); };
    app.Await([&] { return lines(dara).find("کسی برای یک دست تیمی هست؟") != std::string::npos; }, "the history");
    dara.Type("shooterLobbyPage/shooterLobbyChat/input", "من هستم");
    dara.Click("shooterLobbyPage/shooterLobbyChat/send");
    app.Await([&] { return lines(sara).find("من هستم") != std::string::npos; }, "the other's line");
    dara.SavePicture("shooter-lobby-chat-open");

    // The master counts both phones in its lobby.
    dara.Click("shooterLobbyPage/shooterLobbyChat/close");
    app.Await(
        [&] { return dara.TextOf("shooterLobbyPage/shooterLobbyStatistics/inLobby") == "<b>PLAYERS IN LOBBY:</b> 2"; },
        "both in the lobby's figures");
    EXPECT_EQ(dara.TextOf("shooterLobbyPage/shooterLobbyStatistics/rooms"), "<b>ROOMS CREATED:</b> 0");
    ASSERT_TRUE(dara.ComesToRest());
    dara.SavePicture("shooter-lobby-panels");

    // The master's one region, which stays the chosen one.
    dara.Click("shooterLobbyPage/regionsButton");
    dara.WaitFor("shooterLobbyPage/shooterRegions/region0");
    EXPECT_EQ(ToStd(dara.App.ShooterLobby.RegionsPanel()->property("selected").toString()), "local");
    EXPECT_EQ(dara.Client.Prefs().GetString("zorv.preferredregion"), "local");
    dara.SavePicture("shooter-lobby-regions");
}

}  // namespace
}  // namespace pelmix
