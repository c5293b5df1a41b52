// One shooter message: a type byte, for a targeted event the actor it is for, the one-byte event code and the
// property table; the event codes. Who may send each is the relay rules' (relay_rules.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shooter/net/property_wire.h"

namespace pelmix::shooter {

enum class zv_LiteNetMessageType : uint8_t {
    Event = 1,
    TargetedEvent = 2,
    JoinInfo = 3,
    PlayerJoined = 4,
    PlayerLeft = 5,
    RoomState = 6,
    Spawn = 7,
    Destroy = 8,
    TransformSnapshot = 9,
    Rpc = 10,
};

// The name of a message type, or its number.
std::string MessageTypeName(uint8_t type);

namespace EventCode {
constexpr uint8_t JoinInfo = 3;
constexpr uint8_t PlayerJoined = 4;
constexpr uint8_t PlayerLeft = 5;
constexpr uint8_t KickPlayerEvent = 101;
constexpr uint8_t WaitingPlayerReadyEvent = 102;
constexpr uint8_t WaitingInitialSyncEvent = 103;
constexpr uint8_t WaitingStartGame = 104;
constexpr uint8_t ChatEvent = 105;
constexpr uint8_t KillFeedEvent = 106;
constexpr uint8_t DemolitionMode = 107;
constexpr uint8_t DemolitionBombEvent = 108;
constexpr uint8_t KillStreakEvent = 109;
constexpr uint8_t EliminationMode = 115;
constexpr uint8_t CaptureOfFlagMode = 117;
constexpr uint8_t CountdownEvent = 120;
constexpr uint8_t CoverPointMode = 121;
constexpr uint8_t SpawnEvent = 201;
constexpr uint8_t DestroyEvent = 202;
constexpr uint8_t PlayerSnapshotEvent = 203;
constexpr uint8_t PlayerRpcEvent = 204;
constexpr uint8_t HealthEvent = 205;
constexpr uint8_t RoomPropertiesEvent = 206;
constexpr uint8_t PlayerPropertiesEvent = 207;
constexpr uint8_t RoomSnapshotEvent = 208;
constexpr uint8_t MatchStateEvent = 209;
constexpr uint8_t MatchStartTimeEvent = 210;
constexpr uint8_t BotStatEvent = 211;
constexpr uint8_t BotStatsSnapshotEvent = 212;
constexpr uint8_t RoomListRefreshEvent = 213;
constexpr uint8_t RoomListRequestEvent = 214;
constexpr uint8_t ClientRegisterEvent = 215;
constexpr uint8_t RoomSnapshotRequestEvent = 216;
constexpr uint8_t CreateRoomRequestEvent = 217;
constexpr uint8_t StartMatchRequestEvent = 218;
constexpr uint8_t BotTransformSnapshotEvent = 219;
constexpr uint8_t BotShooterRpcEvent = 220;
// From the server it is a bot's shot; from a client, leaving the match.
constexpr uint8_t BotFireEvent = 221;
constexpr uint8_t LeaveMatchEvent = 221;
constexpr uint8_t BotDamageEvent = 222;
constexpr uint8_t BotWeaponEvent = 223;
constexpr uint8_t BotReloadEvent = 224;
constexpr uint8_t BotGrenadeEvent = 225;
constexpr uint8_t RoomCreatedConfirmEvent = 226;
constexpr uint8_t ResyncSpawnsRequestEvent = 227;
constexpr uint8_t MatchEndEvent = 228;
constexpr uint8_t BotTransformBatchEvent = 229;
constexpr uint8_t JoinRoomRequestEvent = 230;
constexpr uint8_t BotKillCreditEvent = 231;
constexpr uint8_t MatchGoalRequestEvent = 232;
constexpr uint8_t BotResyncRequestEvent = 233;
constexpr uint8_t VehicleRpcEvent = 234;
constexpr uint8_t VehicleSnapshotEvent = 235;
constexpr uint8_t SentryAimEvent = 236;
constexpr uint8_t SentryDamageEvent = 237;
// A player's grant for his team's voice channel of the match (team_voice_grants.h).
constexpr uint8_t TeamVoiceGrantEvent = 238;
}  // namespace EventCode

// The codes that a client is dropped while it has not joined the room; every other code is a control code.
bool IsGameplayEvent(uint8_t code);
// The codes sent sequenced: a late pose is never waited for.
bool IsSequencedEvent(uint8_t code);

// The key under which the server stamps, on every event it relays, the actor that sent it. One character that no
// record's key uses: the stamp rides on each of the 200 and more snapshots that a client receives a second.
inline constexpr std::string_view SenderActorKey = "@";
// A template's name as a spawn may give it: letters, digits, '_' and '-', so that it names a file of the templates'
// folder and nothing outside it.
bool IsPlainTemplateName(std::string_view name);

struct ShooterMessage {
    zv_LiteNetMessageType Type = zv_LiteNetMessageType::Event;
    int32_t Target = 0;  // A targeted event's actor.
    uint8_t Code = 0;
    TablePtr Table;
    // Where the table starts within the message, so that a relay can reuse its bytes.
    size_t TableOffset = 0;
    size_t TableEnd = 0;
};

std::string EncodeEvent(uint8_t code, const PropertyTable* table);
std::string EncodeTargetedEvent(int32_t target, uint8_t code, const PropertyTable* table);
// Throws `WireError` for a message that is too large, is cut short, has an unknown type or holds a bad value.
ShooterMessage DecodeMessage(std::string_view bytes);
// The event again, with one more entry that names its sender, without reading or writing the rest anew.
std::string StampedEvent(std::string_view message, const ShooterMessage& decoded, int32_t sender);

}  // namespace pelmix::shooter
