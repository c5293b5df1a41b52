// The commands that the operator types into a room's text chat.
#pragma once

#include "platform/net/peer.h"

namespace pelmix {

class Hub;
class PostgresManager;
class StoreRooms;
struct ChatMessage;

class ChatAdminCommands {
public:
    ChatAdminCommands(Hub& hub, PostgresManager& db, StoreRooms& rooms) : _hub(hub), _db(db), _rooms(rooms) {}

    /// True when the line is consumed; otherwise it is ordinary chat. Any thread may call it.
    bool TryExecute(const ChatMessage& message, const PeerPtr& peer);

private:
    void SendToAll(std::string text);

    Hub& _hub;
    PostgresManager& _db;
    StoreRooms& _rooms;
};

}  // namespace pelmix
