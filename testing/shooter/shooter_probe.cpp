/*
 * Drives a client session for tests and keeps a record of what reaches it. Outgoing calls fill a
 * property table and hand it to the session's transport; incoming events arrive by two paths, the
 * room's callbacks set up in the constructor and OnWorldEvent for the match. Both paths add to the
 * same byte totals and the same list of recent arrivals, but their counts are kept apart. Numbers
 * put into snapshots and actions let a receiving probe notice disorder, sender by sender.
 */
#include "testing/shooter/shooter_probe.h"

#include "shooter/net/frames.h"
#include "shooter/net/keys.h"

namespace pelmix {

using namespace shooter;

ShooterProbe::ShooterProbe(const Clock& clock, std::string nickName, uint64_t seed, std::string bridgeUserId) {
    _session = std::make_unique<zv_ShooterSession>(
        clock, Random(seed), *this,
        ShooterSessionSettings{.NickName = std::move(nickName), .BridgeUserId = std::move(bridgeUserId)});
    // Events of these codes are counted in _roomEvents, which RoomEventsSeen reads; Count and
    // CountFrom see only what OnWorldEvent received.
    for (const uint8_t code :
         {EventCode::PlayerJoined, EventCode::PlayerLeft, EventCode::RoomPropertiesEvent,
          EventCode::PlayerPropertiesEvent, EventCode::RoomSnapshotEvent, EventCode::RoomListRefreshEvent,
          EventCode::RoomCreatedConfirmEvent, EventCode::JoinInfo, EventCode::ResyncSpawnsRequestEvent}) {
        _session->Network.AddCallback(code, [this, code](const PropertyTable& table) {
            ++_roomEvents[code];
            // The size comes from encoding the received table again, so it is that of the event's
            // message alone.
            _bytes[code] += EncodeEvent(code, &table).size();
            Remember(code, table);
        });
    }
}

void ShooterProbe::CreateRoom(const ZORVRoomInfo& info) {
    _session->Lobby.SetPendingClientJoin(true);
    _session->Lobby.RequestCreateRoom(info);
}

void ShooterProbe::JoinRoom(const std::string& password) {
    _session->Lobby.SetPendingClientJoin(true);
    _session->Lobby.RequestJoinRoom(password);
}

void ShooterProbe::SendSnapshot() {
    PropertyTable table;
    table.Set("viewId", ViewId());
    // The first number sent is 1, above the 0 that a receiver starts from for each sender.
    table.Set("seq", ++_snapshotNumber);
    table.Set("px", 1.5f);
    table.Set("py", 0.0f);
    table.Set("pz", -3.25f);
    table.Set("ry", 90.0f);
    table.Set("state", int32_t{2});
    _session->Transport.SendEvent(EventCode::PlayerSnapshotEvent, table);
}

void ShooterProbe::SendAction() {
    PropertyTable table;
    table.Set("viewId", ViewId());
    // The grenade-throw start: a command that carries nothing the server limits.
    table.Set("cmd", int32_t{6});
    table.Set("n", ++_actionNumber);
    _session->Transport.SendEvent(EventCode::PlayerRpcEvent, table);
}

void ShooterProbe::SendSpawn(int32_t viewId, int32_t team, Vector3 at, Quaternion facing) {
    PropertyTable table;
    table.Set(std::string(Keys::SpawnTemplateKey), std::string("MPlayer"));
    table.Set("viewId", viewId);
    table.Set("actor", Actor());
    table.Set("team", team);
    table.Set("bot", int32_t{0});
    for (const auto& [key, value] : {std::pair{"px", at.x},
                                     {"py", at.y},
                                     {"pz", at.z},
                                     {"rx", facing.x},
                                     {"ry", facing.y},
                                     {"rz", facing.z},
                                     {"rw", facing.w}}) {
        table.Set(key, value);
    }
    _session->Transport.SendEvent(EventCode::SpawnEvent, table);
}

void ShooterProbe::SendFire(int32_t gunId, int32_t weaponType) {
    PropertyTable table;
    table.Set("viewId", ViewId());
    table.Set("cmd", int32_t{0});
    table.Set("weaponType", weaponType);
    table.Set("hx", 0.0f);
    table.Set("hy", 1.0f);
    table.Set("hz", 10.0f);
    table.Set("ix", 0.0f);
    table.Set("iy", 0.0f);
    table.Set("iz", 1.0f);
    // Without a gun the key is left out altogether, rather than sent as a negative id.
    if (gunId >= 0) table.Set("gunId", gunId);
    _session->Transport.SendEvent(EventCode::PlayerRpcEvent, table);
}

std::string ShooterProbe::RoomNick() const {
    const shooter::PlayerPtr& local = _session->RoomState.LocalPlayer();
    return local && !local->NickName.empty() ? local->NickName : _session->Network.NickName();
}

void ShooterProbe::SendDamage(int32_t viewId, int32_t damage, int32_t gunId, int32_t cause, int32_t toActor) {
    PropertyTable table;
    table.Set("cmd", int32_t{0});
    table.Set("viewId", viewId);
    // A view id holds its owner's actor number in the hundred thousands: view 301000 belongs to
    // actor 3.
    table.Set("actor", viewId / 100000);
    table.Set("damage", damage);
    table.Set("killer", RoomNick());
    table.Set("killerActor", Actor());
    table.Set("cause", cause);
    table.Set("head", false);
    table.Set("weapon", gunId);
    if (toActor >= 0) return _session->Transport.SendEventToActor(EventCode::HealthEvent, table, toActor);
    _session->Transport.SendEvent(EventCode::HealthEvent, table);
}

int ShooterProbe::CountFrom(uint8_t code, int32_t sender) const {
    const auto found = _counts.find({code, sender});
    return found == _counts.end() ? 0 : found->second;
}

int ShooterProbe::Count(uint8_t code) const {
    int total = 0;
    for (const auto& [key, count] : _counts) {
        if (key.first == code) total += count;
    }
    return total;
}

int ShooterProbe::RoomEventsSeen(uint8_t code) const {
    const auto found = _roomEvents.find(code);
    return found == _roomEvents.end() ? 0 : found->second;
}

void ShooterProbe::Remember(uint8_t code, const PropertyTable& table) {
    // A full list loses its oldest half at once, so the erase does not run on each arrival: at
    // 2000 entries 1000 go, and the new one makes 1001. References into the list do not outlast
    // this.
    if (_recent.size() >= RecentLimit) _recent.erase(_recent.begin(), _recent.begin() + RecentLimit / 2);
    _recent.push_back({code, table.ReadInt32(SenderActorKey, 0), table});
}

void ShooterProbe::OnWorldEvent(uint8_t code, const PropertyTable& table) {
    // A table without the server's stamp counts as sent by actor 0.
    const int32_t sender = table.ReadInt32(SenderActorKey, 0);
    ++_counts[{code, sender}];
    _bytes[code] += EncodeEvent(code, &table).size();
    if (code == EventCode::PlayerSnapshotEvent && sender != Actor()) {
        const int32_t number = table.ReadInt32("seq", 0);
        auto& last = _lastSnapshot[sender];
        // Gaps are allowed here, since a snapshot may be lost: 5 then 8 counts nothing, while a 7
        // or a second 8 after that counts one. The highest number is kept, so one late snapshot
        // does not disturb the check of the next.
        if (number <= last) ++_snapshotsOutOfOrder;
        last = std::max(last, number);
        if (SnapshotSeen) SnapshotSeen(table);
        return;
    }
    // Shots from SendFire travel under the same code without a number, so only tables that have
    // one are checked.
    if (code == EventCode::PlayerRpcEvent && sender != Actor() && table.Has("n")) {
        const int32_t number = table.ReadInt32("n", 0);
        auto& last = _lastAction[sender];
        // Actions must follow each other without a gap: 1, 2, 4 counts one. The check then goes on
        // from the number received, so a 5 after that is in order again.
        if (number != last + 1) ++_actionsOutOfOrder;
        last = number;
    }
    Remember(code, table);
}

}  // namespace pelmix
