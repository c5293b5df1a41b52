// The server's forwarding of poses by interest (interest.h): a player's snapshot and the bots' poses go to each
// member at the rate that his distance, his sight and his fights call for, while the server's own copies take every
// one. Spawns, deaths and every reliable event still go to everybody at once.
#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/net/transport.h"

namespace pelmix::shooter {

namespace {
// How often the forwarding forgets the quiet and checks for a new level, and how often it logs its counts.
constexpr double InterestPruneSeconds = 5;
constexpr double InterestLogSeconds = 10;
// A health event's command that hurts.
constexpr int32_t DamageCommand = 0;
constexpr int32_t BotCause = 1;

std::optional<Vector3> PlaceOf(const PropertyTable& table, std::string_view suffix = {}) {
    const std::string s(suffix);
    return ReadVector3(table, "px" + s, "py" + s, "pz" + s);
}

// An entry of a bot batch written under another index.
void CopyEntry(const PropertyTable& entry, int index, PropertyTable& batch) {
    const std::string suffix = std::to_string(index);
    for (const auto& [key, value] : entry.Entries) {
        const auto* name = std::get_if<std::string>(&key);
        if (!name || name->size() < 2 || name->back() != '0') continue;
        batch.Set(name->substr(0, name->size() - 1) + suffix, value);
    }
}
}  // namespace

void zv_LiteNetTransport::ConfigureInterest() {
    _interest.Configure(_session.Settings.GameData.Interest, [this](const Vector3& from, const Vector3& to) {
        return _session.World.LevelLeavesClear(from, to);
    });
    _interestScene.clear();
    _interestLoggedAt = 0;
}

void zv_LiteNetTransport::NoteForInterest(uint8_t code, const PropertyTable& table, int32_t sender) {
    const double now = _session.Now();
    switch (code) {
        case EventCode::PlayerSnapshotEvent:
            if (const auto place = PlaceOf(table)) _interest.NotePosition(sender, *place, now);
            return;
        case EventCode::SpawnEvent:
            // A player's new body: his place is the spawn's, and his first snapshot goes to everybody.
            if (table.ReadInt32("bot", 0) != 0) return;
            if (const auto place = PlaceOf(table)) _interest.NotePosition(sender, *place, now);
            _interest.NoteSpawn(sender);
            return;
        case EventCode::HealthEvent: {
            if (table.ReadInt32("cmd", -1) != DamageCommand) return;
            const int32_t victim = SnapshotInterest::KeyOfView(table.ReadInt32("viewId", 0));
            if (victim > 1) _interest.NoteCombat(sender, victim, now);
            return;
        }
        default: return;
    }
}

void zv_LiteNetTransport::NoteServerEventForInterest(uint8_t code, const PropertyTable& table, int32_t target) {
    const double now = _session.Now();
    if (code == EventCode::HealthEvent && target > 1 && table.ReadInt32("cmd", -1) == DamageCommand &&
        table.ReadInt32("cause", -1) == BotCause) {
        // A bot hurt a player: the server tells his owner.
        const int32_t bot = table.ReadInt32("killerActor", 0);
        if (bot > 1) _interest.NoteCombat(target, SnapshotInterest::KeyOfView(bot), now);
    } else if (code == EventCode::BotDamageEvent && !table.ReadTrue("fromBot")) {
        // A player hurt a bot: the server's trace of his shot.
        const int32_t bot = table.ReadInt32("viewId", 0);
        const int32_t shooter = SnapshotInterest::KeyOfView(table.ReadInt32("actorViewId", 0));
        if (bot > 0 && shooter > 1) _interest.NoteCombat(shooter, bot, now);
    }
}

void zv_LiteNetTransport::ForwardSnapshot(const ShooterMessage& message, std::string_view bytes, int32_t sender,
                                          Delivery delivery, bool amended) {
    message.Table->Set(std::string(SenderActorKey), sender);
    const double now = _session.Now();
    const auto& lobby = _session.Lobby;
    SharedBytes relayed;
    for (const auto& [actor, peer] : _peersByActorNumber) {
        if (actor == sender || !lobby.IsActorAdmittedToRoom(actor) || !_interest.Take(actor, sender, now)) continue;
        // Encoded once, for the first who gets it.
        if (!relayed) {
            relayed = ShareBytes(amended ? EncodeEvent(message.Code, message.Table.get())
                                         : StampedEvent(bytes, message, sender));
        }
        SendBytes(relayed, delivery, peer);
    }
    DeliverLocally(message.Code, *message.Table);
}

bool zv_LiteNetTransport::SendBotPoses(const std::vector<PropertyTable>& poses, int perBatch) {
    if (!_host || !_isServer || poses.empty()) return false;
    const double now = _session.Now();
    std::vector<int32_t> keys;
    keys.reserve(poses.size());
    for (const PropertyTable& pose : poses) {
        const int32_t key = SnapshotInterest::KeyOfView(pose.ReadInt32("id0", 0));
        if (const auto place = PlaceOf(pose, "0")) _interest.NotePosition(key, *place, now);
        keys.push_back(key);
    }
    const auto& lobby = _session.Lobby;
    bool sent = false;
    for (const auto& [actor, peer] : _peersByActorNumber) {
        if (!lobby.IsActorAdmittedToRoom(actor)) continue;
        PropertyTable batch;
        int inBatch = 0;
        const auto flush = [&] {
            if (inBatch == 0) return;
            batch.Set("count", inBatch);
            try {
                SendBytes(ShareBytes(EncodeEvent(EventCode::BotTransformBatchEvent, &batch)), Delivery::Sequenced,
                          peer);
                sent = true;
            } catch (const WireError& error) {
                Log::Error("[LiteNetUdp] A bot pose batch was not sent: {}", error.what());
            }
            batch = {};
            inBatch = 0;
        };
        for (size_t i = 0; i < poses.size(); ++i) {
            if (!_interest.Take(actor, keys[i], now)) continue;
            CopyEntry(poses[i], inBatch++, batch);
            if (inBatch == perBatch) flush();
        }
        flush();
    }
    return sent;
}

void zv_LiteNetTransport::TickInterest(double now) {
    if (now >= _nextInterestPruneAt) {
        _nextInterestPruneAt = now + InterestPruneSeconds;
        _interest.Prune(now);
        // The sight of one level says nothing of the next.
        if (std::string scene = _session.World.ActiveSceneName(); scene != _interestScene) {
            _interestScene = std::move(scene);
            _interest.ClearSight();
        }
    }
    if (now < _nextInterestLogAt) return;
    _nextInterestLogAt = now + InterestLogSeconds;
    const auto& players = _interest.PlayersForwarded();
    const auto& bots = _interest.BotsForwarded();
    uint64_t total = 0;
    for (const uint64_t count : players) total += count;
    for (const uint64_t count : bots) total += count;
    if (total == _interestLoggedAt) return;
    _interestLoggedAt = total;
    Log::Info(
        "[Interest] forwarded since the start: snapshots {} full, {} middle, {} far, {} hidden; bot poses {} full, "
        "{} middle, {} far, {} hidden; {} held; {} pairs of places in the sight's cache",
        players[0], players[1], players[2], players[3], bots[0], bots[1], bots[2], bots[3], _interest.Held(),
        _interest.SightCacheSize());
}

}  // namespace pelmix::shooter
