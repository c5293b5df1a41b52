/*
 * Reads the number in a connection's version text and holds it against the least version of the
 * room's game, sending the update offer when it falls short.
 */
#include "server/rooms/client_version.h"

#include "platform/text/numbers.h"
#include "protocol/notice_records.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"

namespace pelmix {

std::optional<float> ClientVersion(const conection& connection) {
    return std::optional<float>(ParseDouble(connection.Version));
}

bool CheckVersionRequirement(const ActiveRoomSession& session, const conection& connection) {
    const std::optional<float> version = ClientVersion(connection);
    // An unreadable version or a room without a game passes, as does a version equal to the least.
    if (!version || !session.Game || *version >= session.Game->LeastClientVersion) return true;
    const Net_AppUpdate offer{.Url = session.Context().Settings.AppDownloadUrl, .Msg = RoomTexts::UpdateTheApp};
    session.SC().SendDatatoClient(offer, connection.nc);
    return false;
}

}  // namespace pelmix
