#include "shooter/assembly/match_assembly.h"

#include "platform/log/log.h"
#include "shooter/bots/bot_host.h"
#include "shooter/bots/bot_templates.h"
#include "shooter/bots/round_mode_server.h"
#include "shooter/core/scene_components.h"
#include "shooter/core/utility.h"
#include "shooter/economy/economy.h"
#include "shooter/match/damage_area.h"
#include "shooter/modes/round_modes.h"
#include "shooter/player/operator_rules.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/vehicle_calls.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/server_checks.h"

namespace pelmix::shooter {

namespace {

// Each level's pool of copies made ahead, which the vehicles' guns fire their bullets from.
constexpr int PooledBullets = 32;

void AttachObjectPool(World& world) {
    auto& pool = world.CreateObject("ObjectPooling").AddComponent<zv_ObjectPooling>();
    pool.RegisterObject("bullet", "Bullet", PooledBullets);
}

// The level's damage zones hurt whoever stands in them: each player on his own machine, as the zone's part says.
void AttachDamageZones(Level& level) {
    for (const DamageZoneInfo& zone : level.DamageZones) {
        if (!zone.Object || zone.Object->GetComponent<zv_DamageArea>()) continue;
        auto& area = zone.Object->AddComponent<zv_DamageArea>();
        area.Damage = zone.Damage;
        area.m_Type = zone.Repeating ? zv_DamageArea::AreaType::Repeting : zv_DamageArea::AreaType::OneTime;
    }
}

}  // namespace

zv_MatchAssembly::zv_MatchAssembly(World& world, Random random, ShooterSessionSettings settings, MatchContent content)
    : _world(world), _content(content) {
    // What levels and templates name of the shared pieces.
    RegisterSceneComponents(world);
    if (content.Modes) InstallRoundModes(world);
    settings.GameData = content.GameData ? *content.GameData : NetworkGameData(world);
    if (!content.Players) {
        // The match alone: what stands on the players' objects is not there.
        _content.Bots = _content.Vehicles = _content.Operators = false;
        _match = std::make_unique<zv_MatchWorld>(world);
        _session = std::make_unique<zv_ShooterSession>(world.GetClock(), random, *_match, std::move(settings));
        _match->Attach(*_session);
        _attached = true;
        return;
    }
    _participant = std::make_unique<zv_MatchParticipant>(world);
    _session = std::make_unique<zv_ShooterSession>(world.GetClock(), random, _participant->NetworkWorld(),
                                                   std::move(settings));
    _participant->Attach(*_session);
    _attached = true;
    AddLevelAttacher(world, [](World&, Level& level) { AttachDamageZones(level); });
    zv_LiteNetRuntime& runtime = _participant->Runtime();
    if (content.Vehicles) {
        _vehicles = std::make_unique<zv_ServerVehicleBook>(world.GetClock());
        InstallVehicleChecks(runtime, *_vehicles);
        // A hit of a vehicle's gun or shell is the vehicles' book's to judge, not the players' guns'.
        _participant->WeaponChecks()->JudgedElsewhere = VehicleFigures::IsVehicleWeaponId;
        AddLevelAttacher(world, [](World& loaded, Level&) { AttachObjectPool(loaded); });
    }
    if (content.Bots) {
        // The bots walk the match's navigation where this side serves, and are shown everywhere.
        InstallBots(world, runtime, *_session);
        InstallBotTemplates(world);
    }
    // The modes' hooks on the bots and the kill streaks' bounds on their damage; they act only where this side serves.
    if (content.Modes) InstallRoundModeServer(world, runtime);
    // The weapons' checks know a signed-in player's items, level and loadouts from his account.
    _participant->WeaponChecks()->AccountOf = [this](int32_t actor) { return AccountOf ? AccountOf(actor) : nullptr; };
    // Each player's spawn shows an operator that his account has opened; a guest has the teams' free ones.
    if (content.Operators) {
        if (auto operators = zv_PlayerSelectorData::Load(world.ContentFolder())) {
            zv_EconomyCatalogue levels;
            try {
                levels = zv_EconomyCatalogue::Load(world.ContentFolder());
            } catch (const std::exception& error) {
                Log::Warning("No levels in {}: every player counts as level 1. {}", world.ContentFolder(),
                             error.what());
            }
            InstallOperatorChecks(runtime, std::move(*operators), std::move(levels),
                                  [this](int32_t actor) { return AccountOf ? AccountOf(actor) : nullptr; });
        }
    }
}

zv_MatchAssembly::~zv_MatchAssembly() {
    Detach();
}

void zv_MatchAssembly::Detach() {
    if (!std::exchange(_attached, false)) return;
    *_alive = false;
    if (_ping) _ping->Stop();
    // The levels' objects that listen to the session let go of it: the world may outlive it.
    for (zv_GunPickUpManager* pickUps : _world.FindComponents<zv_GunPickUpManager>()) {
        pickUps->SetEnabled(false);
        pickUps->Network = nullptr;
    }
    if (_content.Bots) zv_BotsHost::Of(_world).Detach();
    if (_participant) {
        _participant->Detach();
    } else {
        _match->Detach();
    }
}

zv_MatchWorld& zv_MatchAssembly::Match() {
    return _participant ? _participant->Match() : *_match;
}

std::unique_ptr<zv_MatchAssembly> AssembleServerMatch(World& world, Random random, ShooterSessionSettings settings,
                                                      MatchContent content) {
    return std::unique_ptr<zv_MatchAssembly>(new zv_MatchAssembly(world, random, std::move(settings), content));
}

}  // namespace pelmix::shooter
