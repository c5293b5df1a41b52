#include "server/rooms/client_version.h"

#include <algorithm>

#include "platform/text/numbers.h"
#include "protocol/notice_records.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

struct Requirement {
    std::string_view Type;
    float Version;
};

constexpr Requirement Requirements[] = {
    {"vurovur", 310},    {"mafia", 310},         {"checkers", 1.89f}, {"zorv", 311},       {"carom", 0.88f},
    {"ironwarden", 310}, {"godfather", 1.95f},   {"hearts", 254},     {"arrowfell", 275},  {"rorezared", 267},
    {"hokm2n", 0.83f},   {"shadowcouncil", 300}, {"billiard", 310},   {"backgammon", 262}, {"ludu", 1.88f},
    {"pasur4barg", 267}, {"shelem", 308},        {"uno", 265},        {"monopoly", 290},   {"airsoccer", 292},
    {"quiz", 0.75f},
};

}  // namespace

float GetRequiredVersion(std::string_view gameType) {
    const auto found = std::ranges::find(Requirements, gameType, &Requirement::Type);
    return found == std::end(Requirements) ? 0 : found->Version;
}

std::optional<float> ClientVersion(const conection& connection) {
    return std::optional<float>(ParseDouble(connection.Version));
}

bool CheckVersionRequirement(const ActiveRoomSession& session, const conection& connection) {
    const std::optional<float> version = ClientVersion(connection);
    if (!version || *version >= GetRequiredVersion(session.room.roomType)) return true;
    const Net_AppUpdate offer{.Url = session.Context().Settings.AppDownloadUrl, .Msg = RoomTexts::UpdateTheApp};
    session.SC().SendDatatoClient(offer, connection.nc);
    return false;
}

}  // namespace pelmix
