#include "testing/shooter/scripted_player.h"

#include <algorithm>
#include <cmath>

#include "shooter/net/frames.h"

namespace pelmix {
namespace {

namespace EventCode = shooter::EventCode;
using shooter::PropertyTable;

constexpr double SnapshotInterval = 0.05;
// Four rifle shots a second, well inside its rate of ten; each player hit does the rifle's body damage.
constexpr double ShotInterval = 0.25;
constexpr int32_t Rifle = 0, RifleType = 1, RifleDamage = 24;
constexpr double RespawnSeconds = 3;
// A bot's pose that has not come for this long is a dead bot's.
constexpr double BotForgotten = 1.0;
constexpr float ChestHeight = 1.4f;
// The match state that the server sends when the countdown is over.
constexpr int32_t PlayingState = 1;
// The copies' smoothing rate, as the player's network component has it.
constexpr float CopySmoothing = 8;

void Put(PropertyTable& table, const char* prefix, ScriptedPlayer::Point point) {
    const std::string name(prefix);
    table.Set(name + "x", point.X);
    table.Set(name + "y", point.Y);
    table.Set(name + "z", point.Z);
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(const Clock& clock, const std::string& nick, uint64_t seed, int32_t team)
    : _probe(clock, nick, seed), _team(team), _seed(seed) {
    _probe.BotEntry = [this](const PropertyTable& batch, int index) {
        const std::string n = std::to_string(index);
        _bots[batch.ReadInt32("id" + n, 0)] = {
            {batch.ReadFloat("px" + n).value_or(0), batch.ReadFloat("py" + n).value_or(0),
             batch.ReadFloat("pz" + n).value_or(0)},
            _now};
    };
    _probe.SnapshotSeen = [this](const PropertyTable& table) { TakeSnapshot(table); };
}

void ScriptedPlayer::TakeSnapshot(const PropertyTable& table) {
    const auto found = _players.find(table.ReadInt32("viewId", 0));
    if (found == _players.end()) return;
    found->second.Place = {table.ReadFloat("px").value_or(0), table.ReadFloat("py").value_or(0),
                           table.ReadFloat("pz").value_or(0)};
    const Point& at = found->second.Place;
    const shooter::Vector3 velocity{table.ReadFloat("vx").value_or(0), table.ReadFloat("vy").value_or(0),
                                    table.ReadFloat("vz").value_or(0)};
    shooter::CopyMotion& copy = _copies[found->first];
    copy.Receive({at.X, at.Y, at.Z}, velocity, _now);
    _largestCorrection = std::max(_largestCorrection, copy.LargestCorrection());
}

void ScriptedPlayer::Play(double now) {
    const auto delta = static_cast<float>(now - _now);
    _now = now;
    ReadArrivals();
    // His copies move on between snapshots as a client's do.
    for (auto& [view, copy] : _copies) copy.Advance(now, delta, CopySmoothing);
    if (!_inPlay) return;
    // Bots that died and are not yet back send no poses.
    std::erase_if(_bots, [now](const auto& entry) { return now - entry.second.At > BotForgotten; });
    // The server counts his deaths: one more is his body's end.
    if (const int32_t deaths = ServerDeaths(); deaths > _deathsCounted) {
        _deathsCounted = deaths;
        if (_alive) {
            _alive = false;
            ++_deaths;
            PropertyTable gone;
            gone.Set("viewId", View());
            _probe.SendEvent(EventCode::DestroyEvent, gone);
            _respawnAt = now + RespawnSeconds;
        }
    }
    if (!_alive && now >= _respawnAt) Spawn(now);
    if (!_alive) return;
    if (now >= _nextSnapshot) {
        _nextSnapshot = now + SnapshotInterval;
        Walk(now);
    }
    if (now >= _nextShot) {
        _nextShot = now + ShotInterval;
        Fire();
    }
}

void ScriptedPlayer::Spawn(double now) {
    ++_life;
    ++_spawns;
    _alive = true;
    _spawnedAt = now;
    const float side = _team == 1 ? -25.f : 25.f;
    _place = {static_cast<float>(static_cast<int>(_seed % 5) * 4 - 8), 0, side};
    // Each side faces the other.
    _probe.SendSpawn(View(), _team, {_place.X, _place.Y, _place.Z},
                     {0, _team == 1 ? 0.f : 1.f, 0, _team == 1 ? 1.f : 0.f});
    // As the client does after its own spawn: the world that the server has, once.
    if (_life == 1) _probe.Session().Lobby.RequestWorldSpawnResync();
}

void ScriptedPlayer::Walk(double now) {
    // To and fro across his side at about 3.6 m/s, well inside the server's budget.
    const double t = now - _spawnedAt;
    const float start = static_cast<float>(static_cast<int>(_seed % 5) * 4 - 8);
    _place.X = start + 6.f * static_cast<float>(std::sin(0.6 * t));
    PropertyTable table;
    table.Set("viewId", View());
    table.Set("state", int32_t{1});
    table.Set("grounded", true);
    table.Set("gun", uint8_t{Rifle});
    table.Set("fp", int32_t{0});
    Put(table, "p", _place);
    table.Set("rx", 0.f);
    table.Set("ry", _team == 1 ? 0.f : 1.f);
    table.Set("rz", 0.f);
    table.Set("rw", _team == 1 ? 1.f : 0.f);
    Put(table, "h", {_place.X, _place.Y + 1.6f, _place.Z + (_team == 1 ? 1.f : -1.f)});
    Put(table, "v", {3.6f * static_cast<float>(std::cos(0.6 * t)), 0, 0});
    ++_snapshot;
    _probe.SendEvent(EventCode::PlayerSnapshotEvent, table);
}

void ScriptedPlayer::Fire() {
    // Every other shot at a bot, whose body the server's own trace finds or misses; the rest at an enemy player,
    // whom the rifle's client says it hit.
    std::vector<int32_t> enemies;
    for (const auto& [view, seen] : _players) {
        if (seen.Team != _team) enemies.push_back(view);
    }
    const bool atBot = !_bots.empty() && (_shots % 2 == 0 || enemies.empty());
    Point aim{0, ChestHeight, _team == 1 ? 10.f : -10.f};
    int32_t victim = 0;
    if (atBot) {
        auto bot = _bots.begin();
        std::advance(bot, static_cast<long>((_seed + _shots) % _bots.size()));
        aim = {bot->second.Place.X, bot->second.Place.Y + ChestHeight, bot->second.Place.Z};
    } else if (!enemies.empty()) {
        victim = enemies[(_seed + _shots) % enemies.size()];
        const Point& at = _players[victim].Place;
        aim = {at.X, at.Y + ChestHeight, at.Z};
    }
    PropertyTable shot;
    shot.Set("viewId", View());
    shot.Set("cmd", int32_t{0});
    shot.Set("weaponType", RifleType);
    shot.Set("gunId", Rifle);
    Put(shot, "h", aim);
    Put(shot, "i", {0, 0, 1});
    _probe.SendEvent(EventCode::PlayerRpcEvent, shot);
    ++_shots;
    if (victim == 0) return;
    PropertyTable hit;
    hit.Set("cmd", int32_t{0});
    hit.Set("viewId", victim);
    hit.Set("actor", victim / 100000);
    hit.Set("damage", RifleDamage);
    hit.Set("killer", _probe.RoomNick());
    hit.Set("killerActor", _probe.Actor());
    hit.Set("cause", int32_t{0});
    hit.Set("head", false);
    hit.Set("weapon", Rifle);
    _probe.SendEvent(EventCode::HealthEvent, hit);
    ++_hits;
}

void ScriptedPlayer::ReadArrivals() {
    for (const auto& arrival : _probe.Recent()) {
        const PropertyTable& table = arrival.Table;
        const int32_t view = table.ReadInt32("viewId", 0);
        if (arrival.Code == EventCode::SpawnEvent && table.ReadInt32("bot", 0) == 0 &&
            view / 100000 != _probe.Actor() && view / 100000 >= 2) {
            // An actor has one body at a time.
            std::erase_if(_players, [&](const auto& entry) { return entry.first / 100000 == view / 100000; });
            std::erase_if(_copies, [&](const auto& entry) { return entry.first / 100000 == view / 100000; });
            _players[view] = {table.ReadInt32("team", 0),
                              {table.ReadFloat("px").value_or(0), table.ReadFloat("py").value_or(0),
                               table.ReadFloat("pz").value_or(0)}};
            const Point& at = _players[view].Place;
            _copies[view].Place({at.X, at.Y, at.Z}, _now);
        } else if (arrival.Code == EventCode::MatchStateEvent && arrival.Sender == 0) {
            _inPlay = table.ReadInt32("state", -1) == PlayingState;
        } else if (arrival.Code == EventCode::DestroyEvent) {
            _players.erase(view);
            _copies.erase(view);
        }
    }
    _probe.ClearRecent();
}

int32_t ScriptedPlayer::ServerDeaths() const {
    const auto player = _probe.Session().RoomState.GetPlayer(_probe.Actor());
    return player && player->CustomProperties ? player->CustomProperties->ReadInt32("Deaths", 0) : 0;
}

}  // namespace pelmix
