// What travels between the shooter's room on the app server and the phones that hand its match over.
#pragma once

#include <optional>
#include <vector>

#include "platform/json/record.h"
#include "protocol/room_settings.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::shooterroom {

inline constexpr char GameKey[] = "zorv";
inline constexpr int GameIndex = 31;

struct ZorvPlayerInfo {
    Text UserID;
    int Team = 1;  // 1 or 2.
    int Score = 0;
    bool Exited = false;
};
PELMIX_RECORD(ZorvPlayerInfo, "ZorvPlayerInfo", UserID, Team, Score, Exited);

// The match: who plays on which side, under the room's settings.
struct ZorvGame {
    Text RoomID;
    Text MatchID;                         // 32 lower-case hexadecimal digits, new for every match.
    std::vector<ZorvPlayerInfo> Players;  // In seat order.
    bool EndGame = false;
    std::optional<ZorvRoomConfig> Config;
};
PELMIX_RECORD(ZorvGame, "ZorvGame", RoomID, MatchID, Players, EndGame, Config);

// A phone asks for the match record again.
struct ZorvMoveInfo {
    Text UserID;
    Text RoomID;
    int Action = 0;
};
PELMIX_RECORD(ZorvMoveInfo, "ZorvMoveInfo", UserID, RoomID, Action);

struct Net_ZorvMove {
    ZorvMoveInfo data;
};
PELMIX_RECORD(Net_ZorvMove, "Net_ZorvMove", data);

// The result of a match as the dedicated server worked it out and signed it; a phone of the match reports it.
struct Net_ZorvComplete {
    Text RoomID;
    Text MatchID;
    Text ReporterUserId;
    std::vector<std::string> Winners;
    std::vector<std::string> Losers;
    Text Signature;  // `SignResult` of the match id and both lists.
};
PELMIX_RECORD(Net_ZorvComplete, "Net_ZorvComplete", RoomID, MatchID, ReporterUserId, Winners, Losers, Signature);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::shooterroom
