// A whole chat server inside the test's process, on a free port, with an empty database of its own.
#pragma once

#include <string>
#include <vector>

#include "chat/service/server/chat_server.h"
#include "platform/files/files.h"

namespace pelmix::chat {

class TestChatServer {
public:
    // With the public lobby channels that it opens, none unless given.
    TestChatServer(Clock& clock, std::string ticketSecret, std::vector<std::string> lobbyChannels = {});

    // Stops in order, saving everything. Start() goes on with the same database and port, and the present Settings.
    void Stop() { _server.reset(); }
    void Start();

    ChatServerSettings Settings;

private:
    Clock& _clock;
    const TemporaryFolder _folder;
    std::optional<ChatServer> _server;
};

}  // namespace pelmix::chat
