// What the server does with an event that a client sent: it checks who may send it and what it may touch, handles
// the requests, and relays the rest with the sender's actor stamped on it.
#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/net/transport.h"

namespace pelmix::shooter {
namespace {

// The codes that a client may send at all; the server-only ones and any unknown code are dropped.
bool IsClientCode(uint8_t code) {
    return (code >= 102 && code <= 121) || (code >= 201 && code <= 207) || (code >= 214 && code <= 218) ||
           code == EventCode::LeaveMatchEvent || code == EventCode::BotDamageEvent ||
           code == EventCode::ResyncSpawnsRequestEvent || code == EventCode::JoinRoomRequestEvent ||
           (code >= 232 && code <= 237);
}

// Bots are the server's own, and a template is a name of the templates' folder, nothing more.
bool IsClientSpawn(const PropertyTable& table) {
    return table.ReadInt32("bot", 0) == 0 && IsPlainTemplateName(table.ReadString(Keys::SpawnTemplateKey));
}

// The room keys that only the server writes.
constexpr std::string_view AuthorityRoomKeys[] = {
    Keys::WaitingState, Keys::SceneNameKey, Keys::GameModeKey,  Keys::TimeRoomKey,      Keys::Team1Score,
    Keys::Team2Score,   Keys::RoomTime,     Keys::RoomPassword, Keys::RoomHostActorKey, Keys::RoomCreatorActorKey,
};

}  // namespace

bool zv_LiteNetTransport::OwnsObject(const PropertyTable& table, uint8_t code, int32_t sender) const {
    const auto* viewId = table.Find("viewId");
    if (!viewId || ReadInt32(viewId, 0) / Keys::ViewIdsPerActor != sender) return false;
    const auto* actor = table.Find("actor");
    if (code == EventCode::SpawnEvent && !actor) return false;
    return !actor || ReadInt32(actor, 0) == sender;
}

void zv_LiteNetTransport::RelayDefault(const ShooterMessage& message, std::string_view bytes, int32_t sender,
                                       Delivery delivery) {
    Broadcast(ShareBytes(StampedEvent(bytes, message, sender)), delivery, sender);
    message.Table->Set(std::string(SenderActorKey), sender);
    DeliverLocally(message.Code, *message.Table);
}

void zv_LiteNetTransport::RelayHealthEvent(const ShooterMessage& message, std::string_view bytes, int32_t sender,
                                           Delivery delivery) {
    Broadcast(ShareBytes(StampedEvent(bytes, message, sender)), delivery, sender);
}

void zv_LiteNetTransport::HandleClientRoomProperties(const PropertyTable& table, int32_t sender) {
    if (!_session.Lobby.IsActorAdmittedToRoom(sender) || !table.Has("properties")) return;
    PropertyTable properties = *table.ReadTable("properties");
    if (properties.Size() > MaxClientRoomKeys) {
        Log::Warning("[LiteNetUdp] Room properties of {} keys from actor {} dropped.", properties.Size(), sender);
        return;
    }
    for (const std::string_view key : AuthorityRoomKeys) properties.Erase(key);
    if (properties.Empty()) return;
    _session.RoomState.SetRoomProperties(properties, false);
    _session.RoomState.SetRoomProperties(properties, true);
}

void zv_LiteNetTransport::HandleClientPlayerProperties(const PropertyTable& table, int32_t sender) {
    // A client sets only its own player's properties.
    PropertyTable own = table;
    own.Set("actorNumber", sender);
    if (zv_DedicatedServerConfig::IsDedicatedSimulationName(own.ReadString("nickName"),
                                                            _session.Settings.ServerDisplayName)) {
        own.Set("nickName", fmt::format("Player {}", sender));
    }
    own.Set(std::string(SenderActorKey), sender);
    _session.RoomState.ApplyPlayerProperties(own);
    SendEventToOthers(EventCode::PlayerPropertiesEvent, own, sender, Delivery::Reliable);
}

void zv_LiteNetTransport::ReceiveEvent(const ShooterMessage& message, std::string_view bytes, const PeerPtr& peer,
                                       Delivery delivery) {
    const int32_t sender = ActorOf(peer);
    const uint8_t code = message.Code;
    const PropertyTable& table = *message.Table;
    // A connection whose actor went to a returning client speaks for nobody.
    if (sender < 2) return;
    if (!IsClientCode(code)) {
        Log::Debug("[LiteNetUdp] Dropped code {} from actor {}: not a client's to send.", code, sender);
        return;
    }
    auto& lobby = _session.Lobby;
    switch (code) {
        case EventCode::HealthEvent:
            return Broadcast(ShareBytes(StampedEvent(bytes, message, sender)), delivery, sender);
        case EventCode::RoomPropertiesEvent: return HandleClientRoomProperties(table, sender);
        case EventCode::PlayerPropertiesEvent: return HandleClientPlayerProperties(table, sender);
        case EventCode::RoomListRequestEvent: return lobby.SendRoomListToActor(sender);
        case EventCode::ClientRegisterEvent: return CompleteClientRegistration(peer, sender, table);
        case EventCode::RoomSnapshotRequestEvent: return lobby.HandleRoomSnapshotRequest(sender);
        case EventCode::CreateRoomRequestEvent: return lobby.HandleCreateRoomRequest(table, sender);
        case EventCode::StartMatchRequestEvent: return lobby.HandleStartMatchRequest(sender);
        case EventCode::LeaveMatchEvent: return lobby.HandleLeaveMatchRequest(sender);
        case EventCode::JoinRoomRequestEvent: return lobby.HandleJoinRoomRequest(table, sender);
        case EventCode::BotDamageEvent: {
            _session.World.OnWorldEvent(code, table);
            return Broadcast(ShareBytes(StampedEvent(bytes, message, sender)), delivery, 0);
        }
        case EventCode::ResyncSpawnsRequestEvent: {
            if (table.ReadTrue("world")) {
                return lobby.HandleWorldResyncRequest(sender, table.ReadInt32("targetActor", sender));
            }
            if (!lobby.TakeResyncAllowance(sender)) return;
            break;
        }
        case EventCode::SpawnEvent:
            if (!IsClientSpawn(table)) {
                Log::Debug("[LiteNetUdp] Dropped a spawn from actor {}: a bot or no plain template.", sender);
                return;
            }
            [[fallthrough]];
        case EventCode::DestroyEvent:
        case EventCode::PlayerSnapshotEvent:
        case EventCode::PlayerRpcEvent: {
            if (!OwnsObject(table, code, sender)) {
                Log::Debug("[LiteNetUdp] Dropped code {} from actor {} for an object it does not own.", code, sender);
                return;
            }
            break;
        }
        default: break;
    }
    RelayDefault(message, bytes, sender, delivery);
}

void zv_LiteNetTransport::ReceiveTargetedEvent(const ShooterMessage& message, std::string_view bytes,
                                               const PeerPtr& peer, Delivery delivery) {
    const int32_t sender = ActorOf(peer);
    const uint8_t code = message.Code;
    if (sender < 2 || !IsClientCode(code) || code == EventCode::LeaveMatchEvent) return;
    if (code >= EventCode::SpawnEvent && code <= EventCode::PlayerRpcEvent &&
        !OwnsObject(*message.Table, code, sender)) {
        return;
    }
    if (code == EventCode::SpawnEvent && !IsClientSpawn(*message.Table)) return;
    const auto target = _peersByActorNumber.find(message.Target);
    if (target == _peersByActorNumber.end()) return;
    // The forwarded copy is a plain event; the table's bytes are taken as they came.
    SendBytes(ShareBytes(StampedEvent(bytes, message, sender)), delivery, target->second);
}

}  // namespace pelmix::shooter
