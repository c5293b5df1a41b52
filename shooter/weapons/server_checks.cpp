#include "shooter/weapons/server_checks.h"

#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/core/properties.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

namespace {
constexpr uint8_t PlayerCommand = 204, Health = 205, PickUp = 113;
constexpr int32_t ViewIdsPerActor = 100000;
enum Command { FireCommand = 0, GrenadeCommand = 1, ProjectileCommand = 2, CustomizerCommand = 5 };
// A shotgun's pellets leave together: the commands of one shot come within this long of its first.
constexpr double PelletWindow = 0.05;
constexpr int MaxPellets = 12;
constexpr size_t MaxCustomizerLine = 1024, MaxPickUpName = 96;
// The jitter that a client's clock and the network add between two shots.
constexpr double RateSlack = 0.8;
constexpr size_t MaxRememberedGuns = 4096;

bool IsInt(const PropertyValue* value) {
    return value && (std::holds_alternative<int32_t>(*value) || std::holds_alternative<uint8_t>(*value) ||
                     std::holds_alternative<int16_t>(*value));
}
bool IsVector(const PropertyValue* value) {
    const auto* vector = value ? std::get_if<Vector3>(value) : nullptr;
    return vector && std::isfinite(vector->x) && std::isfinite(vector->y) && std::isfinite(vector->z);
}
}  // namespace

zv_GameData ReadGameData(const std::string& contentFolder) {
    auto text = ReadFile(std::filesystem::path(contentFolder) / "GameData.json");
    if (!text) {
        Log::Warning("[ZORV-Diag] No game data in {}: the weapons' checks know no guns.", contentFolder);
        return {};
    }
    try {
        return zv_GameData::FromJson(JsonValue::Parse(*text));
    } catch (const JsonError& error) {
        Log::Warning("[ZORV-Diag] The game data in {} is no JSON: {}", contentFolder, error.what());
        return {};
    }
}

void InstallWeaponChecks(zv_LiteNetRuntime& runtime, zv_ServerWeaponChecks& checks) {
    checks.Broadcast = [&runtime](uint8_t code, const PropertyTable& table) {
        if (zv_ShooterSession* session = runtime.Session()) session->Transport.SendEvent(code, table);
    };
    auto before = std::move(runtime.ClientEventCheck);
    runtime.ClientEventCheck = [&checks, before](uint8_t code, PropertyTable& table, int32_t sender) {
        return checks.Accept(code, table, sender) && (!before || before(code, table, sender));
    };
    runtime.SceneLoaded.push_back([&checks](const std::string&) { checks.OnMatchEnd(); });
}

zv_ServerWeaponChecks::zv_ServerWeaponChecks(const Clock& clock, zv_GameData data)
    : _clock(clock), _data(std::move(data)) {}

double zv_ServerWeaponChecks::Now() const {
    return std::chrono::duration<double>(_clock.Now()).count();
}

int zv_ServerWeaponChecks::Dropped(Fault fault) const {
    auto found = _dropped.find(fault);
    return found == _dropped.end() ? 0 : found->second;
}

void zv_ServerWeaponChecks::OnMatchEnd() {
    _guns.clear();
    _lastShot.clear();
    _takenPickUps.clear();
}

bool zv_ServerWeaponChecks::Fail(Fault fault, int32_t sender, std::string_view detail) {
    ++_dropped[fault];
    if (_logged.insert({sender, fault}).second) {
        Log::Warning("[ZORV-Diag] Dropped from actor {}: {}", sender, detail);
    }
    return false;
}

bool zv_ServerWeaponChecks::Accept(uint8_t code, const PropertyTable& table, int32_t sender) {
    switch (code) {
        case PlayerCommand: return AcceptCommand(table, sender);
        case Health: return AcceptDamage(table, sender);
        case PickUp: return AcceptPickUp(table, sender);
        default: return true;
    }
}

int zv_ServerWeaponChecks::GunFor(int gunId, GunType type) const {
    const auto& guns = _data.AllWeapons;
    if (gunId >= 0) return gunId < static_cast<int>(guns.size()) ? gunId : -1;
    int fastest = -1;
    for (int id = 0; id < static_cast<int>(guns.size()); ++id) {
        if (guns[id].Type == type && (fastest < 0 || guns[id].FireRate < guns[fastest].FireRate)) fastest = id;
    }
    return fastest;
}

void zv_ServerWeaponChecks::NoteShot(int32_t sender, int gunId) {
    _lastShot[{sender, gunId}] = Now();
}

bool zv_ServerWeaponChecks::AcceptCommand(const PropertyTable& table, int32_t sender) {
    const int32_t viewId = table.ReadInt32("viewId", -1);
    switch (table.ReadInt32("cmd", -1)) {
        case FireCommand: {
            auto type = static_cast<GunType>(table.ReadInt32("weaponType", -1));
            int gun = GunFor(table.Has("gunId") ? table.ReadInt32("gunId", -1) : -1, type);
            if (gun < 0) return Fail(Fault::FireRate, sender, "a shot of no gun");
            const zv_GunInfo& info = _data.AllWeapons[gun];
            if (!AcceptFire(sender, viewId, gun, info.FireRate, info.Type == GunType::Shotgun)) {
                return Fail(Fault::FireRate, sender, "shots faster than the gun fires");
            }
            NoteShot(sender, gun);
            return true;
        }
        case GrenadeCommand:
        case ProjectileCommand: {
            GunType type = table.ReadInt32("cmd", -1) == GrenadeCommand ? GunType::Grenade : GunType::Launcher;
            int gun = GunFor(-1, type);
            if (gun < 0) return Fail(Fault::FireRate, sender, "a throw of no gun");
            if (!AcceptFire(sender, viewId, gun, _data.AllWeapons[gun].FireRate, false)) {
                return Fail(Fault::FireRate, sender, "throws faster than the gun throws");
            }
            for (int id = 0; id < static_cast<int>(_data.AllWeapons.size()); ++id) {
                if (_data.AllWeapons[id].Type == type) NoteShot(sender, id);
            }
            return true;
        }
        case CustomizerCommand:
            if (table.ReadString("line").size() > MaxCustomizerLine) {
                return Fail(Fault::Customizer, sender, "an attachment line too long");
            }
            return true;
        default: return true;
    }
}

bool zv_ServerWeaponChecks::AcceptFire(int32_t sender, int32_t viewId, int gunId, double rate, bool pellets) {
    double now = Now();
    // Views come and go: what has not fired for a while is forgotten, so that made-up views fill nothing.
    if (_guns.size() > MaxRememberedGuns) {
        std::erase_if(_guns, [&](const auto& entry) { return now - entry.second.Last > ShotMemory; });
    }
    Gun& gun = _guns[{sender, viewId, gunId}];
    if (pellets && gun.Pellets > 0 && now - gun.ShotStart <= PelletWindow) {
        return ++gun.Pellets <= MaxPellets;
    }
    double interval = std::max(1e-3, rate * RateSlack);
    gun.Tokens = std::min(BunchedShots, gun.Tokens + (now - gun.Last) / interval);
    gun.Last = now;
    if (gun.Tokens < 1) return false;
    gun.Tokens -= 1;
    gun.Pellets = 1;
    gun.ShotStart = now;
    return true;
}

bool zv_ServerWeaponChecks::AcceptDamage(const PropertyTable& table, int32_t sender) {
    if (table.ReadInt32("cmd", -1) != 0) return true;
    const int32_t viewId = table.ReadInt32("viewId", -1);
    // Falls and a suicide are a player's own damage, which his own view's bounds keep.
    if (viewId / ViewIdsPerActor == sender) return true;
    auto cause = static_cast<DamageCause>(table.ReadInt32("cause", -1));
    if (cause != DamageCause::Player && cause != DamageCause::Explosion) return true;
    const int gunId = table.ReadInt32("weapon", -1);
    const int damage = table.ReadInt32("damage", -1);
    if (gunId < 0 || gunId >= static_cast<int>(_data.AllWeapons.size())) {
        return Fail(Fault::Damage, sender, "damage of no gun");
    }
    const zv_GunInfo& gun = _data.AllWeapons[gunId];
    bool blast = gun.Type == GunType::Grenade || gun.Type == GunType::Launcher;
    int bound = cause == DamageCause::Player ? gun.Damage * HeadMultiplier : (blast ? gun.Damage : -1);
    if (damage < 0 || damage > bound) return Fail(Fault::Damage, sender, "damage beyond the gun's");
    auto shot = _lastShot.find({sender, gunId});
    if (shot == _lastShot.end() || Now() - shot->second > ShotMemory) {
        return Fail(Fault::DamageWithoutShot, sender, "damage without a shot of that gun");
    }
    return true;
}

bool zv_ServerWeaponChecks::AcceptPickUp(const PropertyTable& table, int32_t sender) {
    const int type = table.ReadInt32("type", -1);
    const std::string name = table.ReadString("name");
    const int gunId = table.ReadInt32("gunID", -1);
    bool formed = !name.empty() && name.size() <= MaxPickUpName && IsInt(table.Find("gunID")) && gunId >= 0 &&
                  gunId < static_cast<int>(_data.AllWeapons.size());
    if (type == 1) {
        const auto* info = table.Find("info");
        const auto* numbers = info ? std::get_if<std::vector<int32_t>>(info) : nullptr;
        formed = formed && numbers && numbers->size() == 3 && (*numbers)[0] >= 0 && (*numbers)[1] >= 0 &&
                 (*numbers)[2] / ViewIdsPerActor == sender && IsVector(table.Find("origin")) &&
                 IsVector(table.Find("dir"));
        if (!formed) return Fail(Fault::PickUpForm, sender, "a dropped gun badly described");
        return true;
    }
    if (type != 0 || !formed) return Fail(Fault::PickUpForm, sender, "a pick-up badly described");
    if (!_takenPickUps.insert(name).second) return Fail(Fault::PickUpTaken, sender, "a pick-up already taken");
    // The server's own answer: the picker is the sender, whatever he wrote. It is marked as decided, apart from the
    // request that the sender's own client hands itself.
    PropertyTable answer = table;
    answer.Set("actorID", sender);
    answer.Set(std::string(DecidedPickUpKey), true);
    if (Broadcast) Broadcast(PickUp, answer);
    return false;
}

}  // namespace pelmix::shooter
