// The lobby's public channels: the server opens them itself, any signed-in user enters and leaves them, entering
// gives their last lines, and a line goes to everybody in the channel under the name of the user who sent it. They
// are kept in memory only, and are nobody's groups.
#pragma once

#include <map>
#include <set>

#include "chat/service/server/chat_network_server.h"

namespace pelmix {
class Clock;
}

namespace pelmix::chat {

class LobbyChannels {
public:
    static constexpr std::size_t MaxHistory = 100;
    static constexpr std::size_t MaxLineCharacters = 300;
    static constexpr std::size_t MaxNameCharacters = 32;
    LobbyChannels(ChatNetworkServer& net, const Clock& clock, const std::vector<std::string>& channels);

    // The name that the user's lines show; the login's, cleaned.
    void SetName(const std::string& userId, const std::string& name);
    // Both come from a signed-in user's connection.
    void Handle(const PeerPtr& peer, const std::string& userId, const Packet_LobbyChannel& request);
    void Handle(const std::string& userId, const Packet_LobbyLine& line);
    // The user is gone from every channel.
    void LeaveAll(const std::string& userId);

    std::size_t MembersOf(const std::string& channel) const;

private:
    struct Channel {
        std::set<std::string> Members;
        std::vector<LobbyLine> History;
    };

    ChatNetworkServer& _net;
    const Clock& _clock;
    std::map<std::string, Channel> _channels;
    std::map<std::string, std::string> _names;
};

}  // namespace pelmix::chat
