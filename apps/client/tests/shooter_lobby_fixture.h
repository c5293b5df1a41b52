// The whole app beside the real account server and the real master with its fleet of match servers, for the walks
// through the shooter's lobby: a player comes into his shooter account by the app's ticket.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "apps/testbed/chat_app.h"
#include "games/shooter/table/lobby_page.h"
#include "services/shooter-accounts/accounts_server.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"

namespace pelmix {

struct ShooterLobbyFixture : testing::Test {
    static constexpr char DoorKey[] = "the lobby's door key";

    ShooterLobbyFixture()
        : master({"pelmix-server", "shooter-master", "--port", "0", "--fleet", "1", "--fleet-max", "2",
                  "--accounts-url", accounts.Address()},
                 ChildProcess::Environment{{"PELMIX_SHOOTER_MASTER_KEY", "lobby-key"},
                                           {"PELMIX_TICKET_SECRET", TestServer::TicketSecret},
                                           {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}),
          masterPort(master.WaitUntilListening()) {}

    std::string MasterUrl() const { return "http://127.0.0.1:" + std::to_string(masterPort); }

    // Into the shooter by the app's ticket, the nick chosen on the first visit, and on to the lobby.
    void SignIn(TestPlayer& player, const std::string& nick) {
        player.App.ShooterLobby.SetMasterUrl(MasterUrl());
        player.Click("shooterAccount");
        player.WaitFor("accountScreens/nickInput");
        player.Type("accountScreens/nickInput", ToQt(nick));
        player.Click("accountScreens/nickButton");
        player.WaitFor("accountScreens/summaryName");
        player.Click("accountScreens/continueButton");
    }

    ChatApp app;
    shooter::ShooterAccountsServer accounts{{.Database = PostgresCluster::Shared().FreshDatabase(),
                                             .Content = shooter::AccountsContent::Load(PELMIX_SHOOTER_CONTENT),
                                             .TicketSecret = TestServer::TicketSecret,
                                             .ServerKey = DoorKey},
                                            app.Server.Time()};
    ChildProcess master;
    const uint16_t masterPort;
};

}  // namespace pelmix
