// The room and player property keys that the shooter's network layer reads and writes.
#pragma once

#include <cstdint>
#include <string_view>

namespace pelmix::shooter::Keys {

inline constexpr std::string_view TimeRoomKey = "rTr";
inline constexpr std::string_view GameModeKey = "rGm";
inline constexpr std::string_view SceneNameKey = "rLn";
inline constexpr std::string_view CustomSceneName = "rCsn";
inline constexpr std::string_view RoomRoundKey = "rGpr";
inline constexpr std::string_view RoomGoal = "rG";
inline constexpr std::string_view TeamSelectionKey = "rAt";
inline constexpr std::string_view RoomFriendlyFire = "rFf";
inline constexpr std::string_view Team1Score = "rTs1";
inline constexpr std::string_view Team2Score = "rTs2";
inline constexpr std::string_view MaxPing = "rMp";
inline constexpr std::string_view RoomPassword = "rPsw";
inline constexpr std::string_view WithBotsKey = "rWb";
inline constexpr std::string_view MasterServerHostKey = "rMsh";
inline constexpr std::string_view MasterServerPortKey = "rMsp";
// A player's equipped emblem and calling card, "{emblem}&{card}".
inline constexpr std::string_view CardIdKey = "cardID";
inline constexpr std::string_view RoomTime = "RoomTime";
inline constexpr std::string_view TeamKey = "Team";
inline constexpr std::string_view KillsKey = "Kills";
inline constexpr std::string_view DeathsKey = "Deaths";
inline constexpr std::string_view ScoreKey = "Score";
// Of a player's kills, those of bots: the account counts them by the content's rule.
inline constexpr std::string_view BotKillsKey = "BotKills";
// The seconds of the match that the server reports to the account server for the player, written at its end, so that
// his summary shows what the account is credited.
inline constexpr std::string_view PlaySecondsKey = "PlaySeconds";
// The player has confirmed his operator for the match.
inline constexpr std::string_view OperatorReadyKey = "OpReady";
// The app user that a handed-off match's player is.
inline constexpr std::string_view BridgeUserIdKey = "bridgeUserId";
// An account's score over all its matches, and the tags before its name (role, clan), as the account server has them.
inline constexpr std::string_view TotalScoreKey = "TotalScore";
inline constexpr std::string_view NamePrefixKey = "prefix";
inline constexpr std::string_view WaitingState = "WaitingState";
inline constexpr std::string_view RoomHostActorKey = "roomHostActor";
inline constexpr std::string_view RoomCreatorActorKey = "roomCreatorActor";
// The spawn event's entry that names the object's template.
inline constexpr std::string_view SpawnTemplateKey = "template";
// A view id is this many times its owner's actor plus a counter.
inline constexpr int32_t ViewIdsPerActor = 100000;
// What rooms are listed with in place of their password.
inline constexpr std::string_view PrivateKey = "private";

}  // namespace pelmix::shooter::Keys
