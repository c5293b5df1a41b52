// What the server does with an event that a client sent: it asks the relay rules (relay_rules.h) whether the sender
// may send it, aim it and write what it holds, handles the requests, and relays the rest to the room's members with
// the sender's actor stamped on it.
#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"
#include "shooter/net/transport.h"

namespace pelmix::shooter {

zv_LiteNetTransport::PeerEntry* zv_LiteNetTransport::EntryOf(const PeerPtr& peer) {
    const auto found = _actorNumbersByPeer.find(peer->Id());
    return found == _actorNumbersByPeer.end() ? nullptr : &found->second;
}

RelayContext zv_LiteNetTransport::ContextFor(int32_t sender) const {
    const auto& lobby = _session.Lobby;
    const PlayerPtr player = _session.RoomState.GetPlayer(sender);
    return {.Sender = sender,
            .SenderAdmitted = lobby.IsActorAdmittedToRoom(sender),
            .SenderIsHost = lobby.IsActorAdmittedToRoom(sender) && lobby.IsRoomHostActor(sender),
            .MatchStarted = lobby.IsMatchStarted(),
            .MatchOver = lobby.IsMatchEndArmed(),
            .BridgedRoom = lobby.IsBridgedRoom(),
            .SenderNick = player ? std::string_view(player->NickName) : std::string_view(),
            .SceneNames = &_session.Settings.GameData.SceneNames,
            .Checks = &_session.Checks,
            .Kills = &_session.Kills,
            .Now = _session.Now()};
}

void zv_LiteNetTransport::Refuse(PeerEntry& entry, uint8_t code, std::string_view why) {
    if (entry.Guard.FirstRefusal(code)) {
        Log::Warning("[LiteNetUdp] Dropped code {} from actor {}: {}. Further ones are dropped without a word.", code,
                     entry.Actor, why);
    }
}

bool zv_LiteNetTransport::Admits(const EventRule& rule, uint8_t code, PeerEntry& entry) {
    const int32_t sender = entry.Actor;
    switch (rule.From) {
        case EventSender::Nobody: Refuse(entry, code, "no client may send it yet"); return false;
        case EventSender::Server: Refuse(entry, code, "only the server sends it"); return false;
        case EventSender::Member:
            if (!_session.Lobby.IsActorAdmittedToRoom(sender)) {
                Refuse(entry, code, "not a member of the room");
                return false;
            }
            break;
        case EventSender::Connection: break;
    }
    if (rule.MinIntervalSeconds > 0 && !entry.Guard.TakeRequest(code, _session.Now(), rule.MinIntervalSeconds)) {
        Refuse(entry, code, "asked again too soon");
        return false;
    }
    return true;
}

bool zv_LiteNetTransport::TakeIncoming(const PeerPtr& peer, size_t bytes, Delivery delivery) {
    PeerEntry* entry = EntryOf(peer);
    if (!entry) return true;  // A connection without an actor speaks for nobody, and is dropped further on.
    const double now = _session.Now();
    const PeerGuard::Intake intake = entry->Guard.Take(now, delivery, bytes);
    if (const int dropped = entry->Guard.TakeDroppedToLog(now)) {
        Log::Warning("[LiteNetUdp] Actor {} is over its rates: {} message(s) dropped.", entry->Actor, dropped);
    }
    if (intake == PeerGuard::Intake::Kick && peer->IsConnected()) {
        Log::Warning("[LiteNetUdp] Actor {} stayed over its rates for {:.0f}s; its connection is ended.", entry->Actor,
                     PeerGuard::KickAfterSeconds);
        peer->Abort();
    }
    return intake == PeerGuard::Intake::Take;
}

void zv_LiteNetTransport::RelayDefault(const ShooterMessage& message, std::string_view bytes, int32_t sender,
                                       Delivery delivery, bool amended) {
    // A table that a check rewrote is written anew; any other keeps the bytes it came with.
    message.Table->Set(std::string(SenderActorKey), sender);
    const SharedBytes relayed =
        ShareBytes(amended ? EncodeEvent(message.Code, message.Table.get()) : StampedEvent(bytes, message, sender));
    Broadcast(relayed, delivery, sender);
    DeliverLocally(message.Code, *message.Table);
}

void zv_LiteNetTransport::HandleClientRoomProperties(const PropertyTable& table, PeerEntry& entry) {
    const int32_t sender = entry.Actor;
    const auto* properties = table.Find("properties");
    if (!properties || !std::holds_alternative<TablePtr>(*properties) || !std::get<TablePtr>(*properties)) return;
    std::vector<std::string> refused;
    const PropertyTable change = FilterRoomChange(ContextFor(sender), *std::get<TablePtr>(*properties), refused);
    if (!refused.empty()) {
        Refuse(entry, EventCode::RoomPropertiesEvent,
               fmt::format("it may not write {}", LogSafe(fmt::format("{}", fmt::join(refused, ", ")))));
    }
    if (change.Empty()) return;
    const auto& room = _session.RoomState.CurrentRoom();
    if (!room || !FitsBudget(*room->CustomProperties, change, MaxRoomTableBytes)) {
        return Refuse(entry, EventCode::RoomPropertiesEvent, "the room's table would pass its budget");
    }
    _session.RoomState.SetRoomProperties(change, false);
    _session.RoomState.SetRoomProperties(change, true);
}

void zv_LiteNetTransport::HandleClientPlayerProperties(const PropertyTable& table, PeerEntry& entry) {
    // A client sets only its own player's properties, and its nick name as the server makes it.
    const int32_t sender = entry.Actor;
    auto& state = _session.RoomState;
    const PlayerPtr player = state.GetPlayer(sender);
    if (!player) return;
    std::vector<std::string> refused;
    const auto* properties = table.Find("properties");
    const bool hasTable =
        properties && std::holds_alternative<TablePtr>(*properties) && std::get<TablePtr>(*properties);
    const PropertyTable change =
        hasTable ? FilterPlayerChange(ContextFor(sender), *std::get<TablePtr>(*properties), refused) : PropertyTable();
    if (!refused.empty()) {
        // Each refused key with the value asked (its start), so that the write is known by its sender and what it
        // said.
        constexpr size_t MaxLoggedValue = 40;
        std::vector<std::string> asked;
        for (const std::string& key : refused) {
            const PropertyValue* value = std::get<TablePtr>(*properties)->Find(key);
            asked.push_back(value ? fmt::format("{}={}", key, ValueText(*value).substr(0, MaxLoggedValue)) : key);
        }
        Refuse(
            entry, EventCode::PlayerPropertiesEvent,
            LogSafe(fmt::format("it may not write {} (asked {})", fmt::join(refused, ", "), fmt::join(asked, ", "))));
    }
    if (!FitsBudget(*player->CustomProperties, change, MaxPlayerTableBytes)) {
        return Refuse(entry, EventCode::PlayerPropertiesEvent, "the player's table would pass its budget");
    }
    std::string nick = player->NickName;
    // A user with an account is named by it.
    const auto* asked = _session.Lobby.HasAccountNick(sender) ? nullptr : TextOf(table.Find("nickName"));
    if (asked) {
        if (const std::string normalised = NormaliseNick(*asked); !normalised.empty()) {
            nick = _session.Lobby.UniqueNick(sender, normalised);
        }
    }
    // Clients take a player named like the server for the server's own entry.
    if (zv_DedicatedServerConfig::IsDedicatedSimulationName(nick, _session.Settings.ServerDisplayName)) {
        nick = fmt::format("Player {}", sender);
    }
    if (change.Empty() && nick == player->NickName) return;
    _session.Lobby.StoreClientNick(sender, nick);
    PropertyTable own;
    own.Set("actorNumber", sender);
    own.Set("nickName", nick);
    own.Set("properties", std::make_shared<PropertyTable>(change));
    state.ApplyPlayerProperties(own);
    SendEventToOthers(EventCode::PlayerPropertiesEvent, own, sender, Delivery::Reliable);
}

void zv_LiteNetTransport::ReceiveEvent(const ShooterMessage& message, std::string_view bytes, const PeerPtr& peer,
                                       Delivery delivery) {
    PeerEntry* entry = EntryOf(peer);
    // A connection whose actor went to a returning client speaks for nobody.
    if (!entry || entry->Actor < 2) return;
    const int32_t sender = entry->Actor;
    const uint8_t code = message.Code;
    const EventRule& rule = RuleForEvent(code);
    if (!Admits(rule, code, *entry)) return;
    PropertyTable& table = *message.Table;
    const RelayContext context = ContextFor(sender);
    Verdict verdict = rule.Check ? rule.Check(context, table) : Verdict::Pass;
    if (verdict == Verdict::Drop) return Refuse(*entry, code, "its table did not pass");
    // The match's own checks that the row names, each of which logs what it drops.
    const Verdict named = _session.Checks.Run(rule, context, code, table);
    if (named == Verdict::Drop) return;
    if (named == Verdict::Amended) verdict = Verdict::Amended;
    auto& lobby = _session.Lobby;
    switch (code) {
        case EventCode::HealthEvent: {
            // The server's own copy of the player takes it too.
            NoteForInterest(code, table, sender);
            table.Set(std::string(SenderActorKey), sender);
            const SharedBytes relayed = ShareBytes(EncodeEvent(code, &table));
            Broadcast(relayed, delivery, sender);
            DeliverLocally(code, table);
            // A run-over that passed goes back to its driver too: his machine's copy of the victim waited for it.
            if (IsRunOverOfAnother(table, sender)) SendBytes(relayed, delivery, peer);
            return;
        }
        case EventCode::RoomPropertiesEvent: return HandleClientRoomProperties(table, *entry);
        case EventCode::PlayerPropertiesEvent: return HandleClientPlayerProperties(table, *entry);
        case EventCode::RoomListRequestEvent: return lobby.SendRoomListToActor(sender);
        case EventCode::ClientRegisterEvent: return CompleteClientRegistration(peer, sender, table);
        case EventCode::RoomSnapshotRequestEvent: return lobby.HandleRoomSnapshotRequest(sender);
        case EventCode::CreateRoomRequestEvent: return lobby.HandleCreateRoomRequest(table, sender);
        case EventCode::StartMatchRequestEvent: return lobby.HandleStartMatchRequest(sender);
        case EventCode::LeaveMatchEvent: return lobby.HandleLeaveMatchRequest(sender);
        case EventCode::JoinRoomRequestEvent: {
            if (lobby.JoinNeedsPassword(sender) && !entry->Guard.TakePasswordTry(_session.Now())) {
                Refuse(*entry, code, "too many password tries");
                return _session.RoomState.BroadcastJoinFailedToActor(sender, std::string(lobby.TooManyTriesReason));
            }
            return lobby.HandleJoinRoomRequest(table, sender);
        }
        case EventCode::ResyncSpawnsRequestEvent: {
            if (table.ReadTrue("world")) {
                return lobby.HandleWorldResyncRequest(sender, table.ReadInt32("targetActor", sender));
            }
            if (!lobby.TakeResyncAllowance(sender)) return;
            break;
        }
        case EventCode::SpawnEvent:
        case EventCode::PlayerSnapshotEvent:
        case EventCode::VehicleRpcEvent:
        case EventCode::VehicleSnapshotEvent:
            NoteForInterest(code, table, sender);
            if (code == EventCode::SpawnEvent && table.ReadInt32("prop", 0) == 0) {
                for (const auto& spawned : _session.Callbacks.PlayerSpawned) spawned(sender);
            }
            // The server's own copy takes every snapshot; the others get each by its interest to them.
            if (code == EventCode::PlayerSnapshotEvent) {
                return ForwardSnapshot(message, bytes, sender, delivery, verdict == Verdict::Amended);
            }
            break;
        case EventCode::ChatEvent: return RouteChatLine(table, *entry);
        case EventCode::WaitingPlayerReadyEvent:
            lobby.NoteReadyState(sender, table.ReadInt32(Keys::WaitingState, 0) == 1);
            break;
        case EventCode::DemolitionMode:
        case EventCode::DemolitionBombEvent:
        case EventCode::EliminationMode:
        case EventCode::KillStreakEvent:
        case EventCode::SentryAimEvent:
        case EventCode::SentryDamageEvent:
        case EventCode::CaptureOfFlagMode: {
            // The match checks a mode's request (a flag, the bomb, a round's death) against its own state and the
            // players' places, and answers everybody.
            table.Set(std::string(SenderActorKey), sender);
            if (!_session.World.TakeClientMatchEvent(code, table, sender)) {
                Refuse(*entry, code, "a mode's request that the match refused");
            }
            return;
        }
        case EventCode::BotStatEvent:
        case EventCode::BotResyncRequestEvent:
            // The bots answer or credit the sender himself.
            table.Set(std::string(SenderActorKey), sender);
            break;
        default: break;
    }
    if (rule.Pass == EventPass::Handle) return DeliverLocally(code, table);
    RelayDefault(message, bytes, sender, delivery, verdict == Verdict::Amended);
}

void zv_LiteNetTransport::ReceiveTargetedEvent(const ShooterMessage& message, std::string_view bytes,
                                               const PeerPtr& peer, Delivery delivery) {
    PeerEntry* entry = EntryOf(peer);
    if (!entry || entry->Actor < 2) return;
    const int32_t sender = entry->Actor;
    const uint8_t code = message.Code;
    // The room's and a player's properties are the server's to apply, however they are addressed.
    if (code == EventCode::RoomPropertiesEvent || code == EventCode::PlayerPropertiesEvent) {
        return ReceiveEvent(message, bytes, peer, delivery);
    }
    const EventRule& rule = RuleForEvent(code);
    if (!Admits(rule, code, *entry)) return;
    if (!rule.Targeted) return Refuse(*entry, code, "it may not be aimed at one actor");
    if (!_session.Lobby.IsActorAdmittedToRoom(message.Target) || message.Target == sender) {
        return Refuse(*entry, code, "aimed at an actor who is not another member");
    }
    RelayContext context = ContextFor(sender);
    context.Target = message.Target;
    Verdict verdict = rule.Check ? rule.Check(context, *message.Table) : Verdict::Pass;
    if (verdict == Verdict::Drop) return Refuse(*entry, code, "its table did not pass");
    // An event aimed at one member passes the row's named checks as one sent to everybody does.
    const Verdict named = _session.Checks.Run(rule, context, code, *message.Table);
    if (named == Verdict::Drop) return;
    if (named == Verdict::Amended) verdict = Verdict::Amended;
    const auto target = _peersByActorNumber.find(message.Target);
    if (target == _peersByActorNumber.end()) return;
    // The forwarded copy is a plain event.
    message.Table->Set(std::string(SenderActorKey), sender);
    SendBytes(ShareBytes(verdict == Verdict::Amended ? EncodeEvent(code, message.Table.get())
                                                     : StampedEvent(bytes, message, sender)),
              delivery, target->second);
}

}  // namespace pelmix::shooter
