// A whole chat server: its store, its logic, its threads and its port.
#pragma once

#include <filesystem>

#include "chat/service/server/chat_test_bot.h"
#include "chat/service/server/limits.h"
#include "chat/service/server/lobby_channels.h"

namespace pelmix::chat {

struct ChatServerSettings {
    std::string Bind = "0.0.0.0";
    std::uint16_t Port = DefaultChatPort;
    std::string ConnectionKey = DefaultChatConnectionKey;
    std::size_t MaxPeers = 5000;
    // The media folder is made inside it.
    std::filesystem::path DataFolder = "chat";
    std::string ConnectionString = "Host=localhost;Username=postgres;Database=VantoChat";
    std::string TicketSecret;
    ChatLimits Limits;
    // The lobby's public channels, which the server opens at its start: those of the games' own lobbies, which the
    // app server's list of games gives.
    std::vector<std::string> LobbyChannelNames;
    std::optional<TestBotSettings> Bot;
};

class ChatServer {
public:
    // Loads the store and only then opens the port. Throws when either fails.
    ChatServer(const ChatServerSettings& settings, Clock& clock, Random random);
    ~ChatServer();

    std::uint16_t Port() const;

    // Closes the port and saves what has changed. False when some of it could not be saved.
    bool Stop();

private:
    struct Running;

    std::unique_ptr<Running> _running;
};

}  // namespace pelmix::chat
