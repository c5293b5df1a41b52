#include "shooter/match/match_context.h"

namespace pelmix::shooter {

const PropertyTable* zv_MatchContext::RoomProperties() const {
    if (!Session) return nullptr;
    const auto room = Session->RoomState.CurrentRoom();
    return room ? room->CustomProperties.get() : nullptr;
}

void zv_MatchContext::SetRoomProperties(const PropertyTable& properties) const {
    if (Session) Session->Network.SetRoomProperties(properties);
}

void zv_MatchContext::Send(uint8_t code, const PropertyTable& table) const {
    if (Session) Session->Network.SendDataOverNetwork(code, table);
}

}  // namespace pelmix::shooter
