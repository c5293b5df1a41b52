/*
 * Settings are filled once and the server is built from them, so a later start repeats the first
 * with whatever they hold by then.
 */
#include "testing/chat/test_chat_server.h"

#include "testing/postgres/postgres_cluster.h"

namespace pelmix::chat {

TestChatServer::TestChatServer(Clock& clock, std::string ticketSecret, std::vector<std::string> lobbyChannels)
    : _clock(clock) {
    Settings.Bind = "127.0.0.1";
    Settings.Port = 0;
    Settings.DataFolder = _folder.Path();
    Settings.ConnectionString = PostgresCluster::Shared().FreshDatabase();
    Settings.TicketSecret = std::move(ticketSecret);
    Settings.LobbyChannelNames = std::move(lobbyChannels);
    Start();
}

void TestChatServer::Start() {
    // The port really bound replaces the zero, so a restart listens where clients already connect.
    Settings.Port = _server.emplace(Settings, _clock, Random::FromEntropy()).Port();
}

}  // namespace pelmix::chat
