/*
 * Without a session, reads here give null or an empty list and writes do nothing; with one, a
 * player's request goes out over the network or, on the authority, straight into this process's
 * own handler.
 */
#include "shooter/match/match_context.h"

#include "shooter/net/frames.h"

namespace pelmix::shooter {

const PropertyTable* zv_MatchContext::RoomProperties() const {
    if (!Session) return nullptr;
    const auto room = Session->RoomState.CurrentRoom();
    // Borrowed pointer: the table belongs to the room, so read it at once rather than keep it.
    return room ? room->CustomProperties.get() : nullptr;
}

void zv_MatchContext::SetRoomProperties(const PropertyTable& properties) const {
    if (Session) Session->Network.SetRoomProperties(properties);
}

std::vector<PlayerPtr> zv_MatchContext::MatchPlayers() const {
    if (!Session) return {};
    std::vector<PlayerPtr> players = Session->Network.PlayerList();
    if (const PlayerPtr local = Session->Network.LocalPlayer(); local && IsListenHost()) {
        players.insert(players.begin(), local);
    }
    return players;
}

void zv_MatchContext::Request(uint8_t code, PropertyTable table) const {
    if (!Session) return;
    table.Set("request", true);
    if (!IsAuthority()) return Send(code, table);
    // No relay stamps a request that stays in this process, so the sender is written here.
    table.Set(std::string(SenderActorKey), LocalActor());
    // With no handler set the request is dropped, and the handler's verdict is ignored.
    if (TakeRequest) TakeRequest(code, table, LocalActor());
}

void zv_MatchContext::Send(uint8_t code, const PropertyTable& table) const {
    if (Session) Session->Network.SendDataOverNetwork(code, table);
}

}  // namespace pelmix::shooter
