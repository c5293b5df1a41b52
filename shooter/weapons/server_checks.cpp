/*
 * Judges on the server what players send about their guns, and passes or drops each message.
 * InstallWeaponChecks ties the checks to the session, whose book calls them with the sender's
 * actor number. The checks feed one another: a passed shot is what later damage must point to, a
 * passed attachment line raises the bound of that damage, and a granted pick-up lets its taker
 * fire the gun. Loadouts, attachments and cards are judged only after UseLoadoutRules, and
 * OnMatchEnd forgets shots and pick-ups.
 */
#include "shooter/weapons/server_checks.h"

#include <algorithm>
#include <cmath>

#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/accounts/user_record.h"
#include "shooter/core/properties.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_info.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

namespace {
constexpr uint8_t PlayerCommand = 204, Health = 205, PickUp = 113;
// A view's id divided by this gives the actor who owns it: 300001 / 100000 is actor 3.
constexpr int32_t ViewIdsPerActor = 100000;
enum Command { FireCommand = 0, GrenadeCommand = 1, ProjectileCommand = 2, CustomizerCommand = 5 };
// A shotgun's pellets leave together: the commands of one shot come within this long of its first.
constexpr double PelletWindow = 0.05;
constexpr int MaxPellets = 12;
constexpr size_t MaxCustomizerLine = 1024, MaxPickUpName = 96;
// The jitter that a client's clock and the network add between two shots.
constexpr double RateSlack = 0.8;
constexpr size_t MaxRememberedGuns = 4096;

// A field that is missing arrives as null and fails, so a default from ReadInt32 cannot pass for a
// sent number.
bool IsInt(const PropertyValue* value) {
    return value && (std::holds_alternative<int32_t>(*value) || std::holds_alternative<uint8_t>(*value) ||
                     std::holds_alternative<int16_t>(*value));
}
// Infinite and NaN parts are refused as well as a missing or differently typed field.
bool IsVector(const PropertyValue* value) {
    const auto* vector = value ? std::get_if<Vector3>(value) : nullptr;
    return vector && std::isfinite(vector->x) && std::isfinite(vector->y) && std::isfinite(vector->z);
}
}  // namespace

// A missing or unreadable file does not stop the server. The answer then lists no guns, so GunFor
// finds none and shots and throws are dropped.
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

// The hooks keep references to both arguments, so both must outlive them. The session is looked up
// on each call, but the checks enter its book only if there is a session now.
void InstallWeaponChecks(zv_LiteNetRuntime& runtime, zv_ServerWeaponChecks& checks) {
    checks.Broadcast = [&runtime](uint8_t code, const PropertyTable& table) {
        if (zv_ShooterSession* session = runtime.Session()) session->Transport.SendEvent(code, table);
    };
    if (zv_ShooterSession* session = runtime.Session()) checks.InstallChecks(session->Checks);
    runtime.SceneLoaded.push_back([&checks](const std::string&) { checks.OnMatchEnd(); });
    checks.ModeGivesGuns = [&runtime] {
        const zv_ShooterSession* session = runtime.Session();
        const auto& room = session ? session->RoomState.CurrentRoom() : nullptr;
        return room && RoomGameMode(room->CustomProperties.get()) == GameMode::GR;
    };
}

// The sender comes from the relay's context and not from the table, which the client fills in and
// could claim another actor with.
void zv_ServerWeaponChecks::InstallChecks(RelayCheckBook& book) {
    const auto check = [this](bool (zv_ServerWeaponChecks::*accept)(const PropertyTable&, int32_t)) {
        return [this, accept](const RelayContext& context, uint8_t, PropertyTable& table) {
            return (this->*accept)(table, context.Sender) ? Verdict::Pass : Verdict::Drop;
        };
    };
    book.Install(NamedCheck::GunCommand, check(&zv_ServerWeaponChecks::AcceptCommand));
    book.Install(NamedCheck::GunDamage, check(&zv_ServerWeaponChecks::AcceptDamage));
    book.Install(NamedCheck::GunPickUp, check(&zv_ServerWeaponChecks::AcceptPickUp));
    book.InstallKeyCheck(NamedCheck::AccountCard, [this](const RelayContext& context, const PropertyValue& value) {
        return AcceptCard(context.Sender, value);
    });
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

// Pick-up names can be taken again in the next scene, and guns picked up in the last one no longer
// count as carried. The attachment lines and the fault counts stay.
void zv_ServerWeaponChecks::OnMatchEnd() {
    _guns.clear();
    _lastShot.clear();
    _takenPickUps.clear();
    _pickedUp.clear();
}

// Builds the rules aside and puts them in place last, so a load that throws leaves the former
// rules standing. Only the catalogue may fail without ending the set-up.
void zv_ServerWeaponChecks::UseLoadoutRules(const std::string& contentFolder) {
    auto rules = std::make_unique<LoadoutRules>();
    rules->Customizer = zv_CustomizerData::Load(contentFolder);
    rules->Classes = zv_ClassManager::Load(contentFolder, _data);
    rules->Badges = zv_EmblemsDataBase::Load(contentFolder);
    try {
        rules->Catalogue = zv_EconomyCatalogue::Load(contentFolder);
    } catch (const std::exception& error) {
        Log::Warning("[ZORV-Diag] No levels in {}: every player counts as level 1. {}", contentFolder, error.what());
    }
    _rules = std::move(rules);
}

// A sender without a known account, or a call before the rules are loaded, gets the default
// access.
LoadoutAccess zv_ServerWeaponChecks::AccessOf(int32_t sender) const {
    const ServerAccountFacts* facts = AccountOf ? AccountOf(sender) : nullptr;
    if (!facts || !_rules) return {};
    return {.Level = _rules->Catalogue.LevelID(facts->Score), .OwnedItems = facts->Purchases};
}

// The cheap answers come first: no rules, a mode that hands out guns, an unknown account or a gun
// picked up in this match all allow the shot. Only then is the account's loadout record parsed and
// searched.
bool zv_ServerWeaponChecks::MayFire(int32_t sender, int gunId) const {
    if (!_rules || (ModeGivesGuns && ModeGivesGuns())) return true;
    // A guest's loadouts are his device's alone: only a signed-in player's are known here.
    const ServerAccountFacts* facts = AccountOf ? AccountOf(sender) : nullptr;
    if (!facts) return true;
    if (const auto picked = _pickedUp.find(sender); picked != _pickedUp.end() && picked->second.contains(gunId)) {
        return true;
    }
    const auto meta = zv_UserMetaData::Parse(facts->Meta);
    const std::string loadouts = meta ? meta->rawData.WeaponsLoadouts : std::string();
    return _rules->Classes.LoadoutGuns(loadouts, _data, AccessOf(sender)).contains(gunId);
}

// The length is tested before anything is parsed, and even without rules. A line is remembered
// only after it passes, since AcceptDamage later takes extra damage from it.
bool zv_ServerWeaponChecks::AcceptCustomizer(const PropertyTable& table, int32_t sender) {
    const std::string line = table.ReadString("line");
    if (line.size() > MaxCustomizerLine) return Fail(Fault::Customizer, sender, "an attachment line too long");
    if (!_rules) return true;
    const auto ids = zv_CustomizerData::DecompileLine(line);
    if (!ids || !IsInt(table.Find("gunId"))) return Fail(Fault::Customizer, sender, "an attachment line of no form");
    const int gunId = table.ReadInt32("gunId", -1);
    const LoadoutAccess access = AccessOf(sender);
    const std::string fault = _rules->Customizer.CheckLine(
        gunId, *ids, [&](int camo) { return access.IsCamoOpen(_rules->Customizer, camo); });
    if (!fault.empty()) return Fail(Fault::Customizer, sender, "an attachment line that does not fit: " + fault);
    _lines[{sender, gunId}] = *ids;
    return true;
}

// The text holds two ids, the emblem first and the calling card second, and both must be open to
// the account.
bool zv_ServerWeaponChecks::AcceptCard(int32_t sender, const PropertyValue& value) {
    if (!_rules) return true;
    const auto* text = std::get_if<std::string>(&value);
    const auto ids = text ? zv_EmblemsDataBase::ParseCardID(*text) : std::nullopt;
    const LoadoutAccess access = AccessOf(sender);
    const auto& badges = _rules->Badges;
    if (!ids || !badges.IsOpen(BadgeKind::Emblem, ids->first, access.Level, access.OwnedItems) ||
        !badges.IsOpen(BadgeKind::CallingCard, ids->second, access.Level, access.OwnedItems)) {
        return Fail(Fault::Card, sender, "an emblem or card that the account lacks");
    }
    return true;
}

// Answers false so that a check can return it directly. Every drop is counted, but only the first
// of each fault per sender is logged, so a stream of bad messages does not fill the log.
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

// A given id is only checked against the table. Without one the gun of that type with the shortest
// interval stands in: of 0.1 and 0.08 the second is chosen, so that no gun of the type is held to
// a slower rate than its own. The answer is -1 if nothing fits.
int zv_ServerWeaponChecks::GunFor(int gunId, GunType type) const {
    const auto& guns = _data.AllWeapons;
    if (gunId >= 0) return gunId < static_cast<int>(guns.size()) ? gunId : -1;
    int fastest = -1;
    for (int id = 0; id < static_cast<int>(guns.size()); ++id) {
        if (guns[id].Type == type && (fastest < 0 || guns[id].FireRate < guns[fastest].FireRate)) fastest = id;
    }
    return fastest;
}

// Keyed by sender and gun without the view, just as AcceptDamage looks it up.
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
            // Asked before the rate, so that a gun he does not carry uses up none of the shots
            // allowed. The shot is noted only once both tests pass.
            if (!MayFire(sender, gun)) return Fail(Fault::Loadout, sender, "a shot of a gun that he does not carry");
            if (!AcceptFire(sender, viewId, gun, info.FireRate, info.Type == GunType::Shotgun)) {
                return Fail(Fault::FireRate, sender, "shots faster than the gun fires");
            }
            NoteShot(sender, gun);
            return true;
        }
        case GrenadeCommand:
        case ProjectileCommand: {
            // These commands are judged by type and not by gun: the fastest gun of the type sets
            // the rate, and carrying any one of them is enough.
            GunType type = table.ReadInt32("cmd", -1) == GrenadeCommand ? GunType::Grenade : GunType::Launcher;
            int gun = GunFor(-1, type);
            if (gun < 0) return Fail(Fault::FireRate, sender, "a throw of no gun");
            bool carried = false;
            for (int id = 0; id < static_cast<int>(_data.AllWeapons.size()) && !carried; ++id) {
                carried = _data.AllWeapons[id].Type == type && MayFire(sender, id);
            }
            if (!carried) return Fail(Fault::Loadout, sender, "a throw of a gun that he does not carry");
            if (!AcceptFire(sender, viewId, gun, _data.AllWeapons[gun].FireRate, false)) {
                return Fail(Fault::FireRate, sender, "throws faster than the gun throws");
            }
            // The damage that follows names one gun, and which one is not known here, so each gun
            // of the type is marked as shot.
            for (int id = 0; id < static_cast<int>(_data.AllWeapons.size()); ++id) {
                if (_data.AllWeapons[id].Type == type) NoteShot(sender, id);
            }
            return true;
        }
        case CustomizerCommand: return AcceptCustomizer(table, sender);
        default: return true;
    }
}

// Each sender, view and gun has a store of tokens that fills with time up to BunchedShots, and a
// shot costs one. With a rate of 0.1 the interval is 0.08: a shot every 0.1 s earns 1.25 tokens
// and keeps passing, while one every 0.05 s earns 0.625 and drains the store until shots are
// refused.
bool zv_ServerWeaponChecks::AcceptFire(int32_t sender, int32_t viewId, int gunId, double rate, bool pellets) {
    double now = Now();
    // Views come and go: what has not fired for a while is forgotten, so that made-up views fill nothing.
    if (_guns.size() > MaxRememberedGuns) {
        std::erase_if(_guns, [&](const auto& entry) { return now - entry.second.Last > ShotMemory; });
    }
    Gun& gun = _guns[{sender, viewId, gunId}];
    // The first pellet pays for the shot, and up to 11 more within 0.05 s pass free; a 13th
    // command in that time is refused. ShotStart stays at the first pellet, so later ones do not
    // stretch the window.
    if (pellets && gun.Pellets > 0 && now - gun.ShotStart <= PelletWindow) {
        return ++gun.Pellets <= MaxPellets;
    }
    // The floor keeps a gun with a rate of 0 from dividing by zero.
    double interval = std::max(1e-3, rate * RateSlack);
    gun.Tokens = std::min(BunchedShots, gun.Tokens + (now - gun.Last) / interval);
    // Moved on even if the shot is then refused, since the tokens for that time are already added
    // and must not be earned twice.
    gun.Last = now;
    if (gun.Tokens < 1) return false;
    gun.Tokens -= 1;
    gun.Pellets = 1;
    gun.ShotStart = now;
    return true;
}

bool zv_ServerWeaponChecks::AcceptDamage(const PropertyTable& table, int32_t sender) {
    // Only command 0 is judged as damage here; the others pass.
    if (table.ReadInt32("cmd", -1) != 0) return true;
    const int32_t viewId = table.ReadInt32("viewId", -1);
    // Falls and a suicide are a player's own damage, which his own view's bounds keep.
    if (viewId / ViewIdsPerActor == sender) return true;
    auto cause = static_cast<DamageCause>(table.ReadInt32("cause", -1));
    if (cause != DamageCause::Player && cause != DamageCause::Explosion) return true;
    const int gunId = table.ReadInt32("weapon", -1);
    const int damage = table.ReadInt32("damage", -1);
    if (gunId < 0 || gunId >= static_cast<int>(_data.AllWeapons.size())) {
        // An id outside the gun table may belong to something else that deals damage, so the hook
        // is asked before the message is dropped.
        if (JudgedElsewhere && JudgedElsewhere(gunId)) return true;
        return Fail(Fault::Damage, sender, "damage of no gun");
    }
    const zv_GunInfo& gun = _data.AllWeapons[gunId];
    bool blast = gun.Type == GunType::Grenade || gun.Type == GunType::Launcher;
    // The attachments of the sender's last line for that gun add their damage.
    int extra = 0;
    if (const auto line = _lines.find({sender, gunId}); line != _lines.end() && _rules) {
        extra = std::max(0, _rules->Customizer.ModifierOf(gunId, line->second).extraDamage);
    }
    // A direct hit may do up to the head's multiple: damage 30 with 5 extra is bounded by 35 times
    // HeadMultiplier. An explosion gets the plain damage of a grenade or launcher; for other guns
    // the bound of -1 refuses any value. A missing damage field reads as -1 and is refused too.
    int bound = cause == DamageCause::Player ? (gun.Damage + extra) * HeadMultiplier : (blast ? gun.Damage : -1);
    if (damage < 0 || damage > bound) return Fail(Fault::Damage, sender, "damage beyond the gun's");
    auto shot = _lastShot.find({sender, gunId});
    // The shot's command must therefore have passed before its damage arrives, and not longer ago
    // than ShotMemory.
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
    // Type 1 is a gun being dropped. It goes on to the others as sent, once its three numbers and
    // two vectors are there and the third number is a view of the sender, such as 300001 for actor
    // 3.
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
    // The first request for a name wins and later ones fail until the match ends. The form is
    // tested before this, so a malformed request does not use up the name.
    if (!_takenPickUps.insert(name).second) return Fail(Fault::PickUpTaken, sender, "a pick-up already taken");
    _pickedUp[sender].insert(gunId);
    // The server's own answer: the picker is the sender, whatever he wrote. It is marked as decided, apart from the
    // request that the sender's own client hands itself.
    PropertyTable answer = table;
    answer.Set("actorID", sender);
    answer.Set(std::string(DecidedPickUpKey), true);
    if (Broadcast) Broadcast(PickUp, answer);
    // The request is held back although it was granted, because the answer above takes its place;
    // it is not counted as a fault.
    return false;
}

}  // namespace pelmix::shooter
