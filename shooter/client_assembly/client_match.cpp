#include "shooter/client_assembly/client_match.h"

#include "shooter/core/audio.h"
#include "shooter/core/camera_identity.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/settings_screen.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/touch.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/room_settings.h"
#include "shooter/player/ladder.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_link.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/weapons/auto_fire.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/player_weapons.h"
#include "shooter/weapons/recoil.h"

namespace pelmix::shooter {

namespace {

// The player of this process, while he has a body.
zv_PlayerReferences* LocalPlayerOf(World& world) {
    for (zv_LiteNetView* view : zv_LiteNetRuntime::Of(world).Views()) {
        auto* player = view->IsMine() ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
        if (player) return player;
    }
    return nullptr;
}

zv_PlayerWeapons* LocalWeaponsOf(World& world) {
    zv_PlayerReferences* player = LocalPlayerOf(world);
    return player ? player->Object().GetComponent<zv_PlayerWeapons>() : nullptr;
}

// Each level's pick-ups: the manager that turns a pick-up into the match's event and makes the guns that players
// drop, and the level's gun, ammunition and medical boxes, all for whoever is the local player at the time.
void AttachPickUps(World& world, zv_ShooterSession& session) {
    GameObject& object = world.CreateObject("PickUps");
    // Listening starts when it is enabled, so the network is given first.
    object.SetActive(false);
    auto& manager = object.AddComponent<zv_GunPickUpManager>();
    manager.Network = &session.Network;
    manager.FindOwner = [&world]() -> IWeaponOwner* { return LocalWeaponsOf(world); };
    manager.FindPlayerRoot = [&world](int viewId) -> GameObject* {
        zv_LiteNetView* view = zv_LiteNetRuntime::Of(world).FindView(viewId);
        return view ? &view->Object() : nullptr;
    };
    object.SetActive(true);
    // The level's items come back a while after they are taken.
    object.AddComponent<zv_ItemManager>();
    AttachLevelPickUps(world, nullptr);
}

}  // namespace

void FallAsRagdoll(GameObject& body, const RagdollInfo& fall) {
    auto& ragdoll = body.AddComponent<zv_PlayerRagdoll>();
    ragdoll.SetUpHitBoxes();
    ragdoll.Ragdolled(fall);
}

void ListenFrom(GameObject& camera) {
    if (!camera.GetComponent<SoundListener>()) camera.AddComponent<SoundListener>();
}

namespace {

// A body that dies falls as a ragdoll of the mannequin's boxes, posed and painted as it stood (its operator's and its
// team's colours), while its own boxes hide; the player object goes a moment later, the ragdoll after the respawn
// time.
void FallAtDeath(zv_PlayerReferences& player, const BodyDeath& death) {
    GameObject& root = player.Object();
    World& world = root.GetWorld();
    GameObject* body = Instantiate(world, "Mannequin", root.Position(), root.Rotation());
    if (!body) return;
    body->SetName(death.Local ? "YOU" : root.Name() + " (ragdoll)");
    for (const auto& [bone, name] : MannequinBones()) {
        GameObject* from = root.Find(name, true);
        GameObject* to = body->Find(name, true);
        if (!from || !to) continue;
        to->SetPosition(from->Position());
        to->SetRotation(from->Rotation());
        const Visual* drawn = from->GetComponent<Visual>();
        if (Visual* painted = to->GetComponent<Visual>(); drawn && painted) {
            painted->Color = drawn->Color;
            painted->Texture = drawn->Texture;
            painted->Material = drawn->Material;
        }
        from->SetActive(false);
    }
    Vec3 velocity;
    if (auto* weapons = root.GetComponent<zv_PlayerWeapons>(); weapons && death.Local) velocity = weapons->Velocity();
    FallAsRagdoll(*body, {.ForcePosition = death.HitPosition,
                          .Velocity = velocity,
                          .IsFromExplosion = death.Explosion,
                          .AutoDestroy = true});
}

// The local player's gun leaves his hand at his death, a step ahead of him, and lies for the others to take.
void DropGunAtDeath(zv_PlayerReferences& player, const BodyDeath& death) {
    World& world = player.Object().GetWorld();
    if (!death.Local || !GameDataOf(world).DropGunOnDeath) return;
    auto* guns = player.Object().GetComponent<zv_GunManager>();
    if (!guns) return;
    GameObject* hand = player.Object().Find("ThirdPersonRifle", true);
    const Vec3 from =
        (hand ? hand->Position() : player.Object().Position() + Vec3{0, 1, 0}) + player.Object().Forward();
    guns->ThrowCurrent(true, from);
}

// What the local player carries beside his guns: the camera's kick and its place among the match's rendering cameras,
// the kit thrower and the listener of the world's
// sounds.
void EquipLocalPlayer(zv_PlayerReferences& player) {
    auto* weapons = player.Object().GetComponent<zv_PlayerWeapons>();
    if (GameObject* camera = player.playerCamera) {
        ListenFrom(*camera);
        zv_CameraIdentity::Identify(*camera, CameraDepth::Player);
        if (weapons && !weapons->Recoil) {
            auto& recoil = camera->AddComponent<zv_Recoil>();
            recoil.Manager = weapons->Manager;
            weapons->Recoil = &recoil;
        }
    }
    if (weapons && !player.Object().GetComponent<zv_ThrowKits>()) {
        auto& kits = player.Object().AddComponent<zv_ThrowKits>();
        kits.Owner = weapons;
        kits.SpawnSound = SynthesiseSound("kit-throw");
    }
    // On a touch screen the gun fires by itself at an enemy under the crosshair, while the pause menu's toggle is on.
    if (!player.Object().GetComponent<zv_AutoWeaponFire>()) {
        World& world = player.Object().GetWorld();
        const zv_MobileControlSettings& touch = world.Service<zv_MobileControlSettings>();
        auto& automatic = player.Object().AddComponent<zv_AutoWeaponFire>();
        automatic.autoFireDelay = touch.autoFireDelay;
        automatic.detectRange = touch.detectRange;
        automatic.SniperRangeMultiplier = touch.SniperRangeMultiplier;
        automatic.Enabled = [&world] {
            return InstallHudWidget<zv_PauseMenu>(world).TouchInput && zv_MobileControlOptions::AutoFire(world);
        };
    }
}

// The objects of a client's world that outlive its scenes: the sound bank's player, the interface hub, the settings.
void MakeClientObjects(World& world) {
    GameObject& audio = world.CreateObject("AudioController");
    world.MoveToScene(audio, 0);
    audio.AddComponent<zv_AudioController>();

    MakeMatchInterface(world);

    GameObject& settings = world.CreateObject("RuntimeSettings");
    world.MoveToScene(settings, 0);
    settings.AddComponent<zv_RuntimeSettings>();
}

}  // namespace

zv_UIReferences& MakeMatchInterface(World& world) {
    GameObject& ui = world.CreateObject("Interface");
    world.MoveToScene(ui, 0);
    auto& hub = ui.AddComponent<zv_UIReferences>();
    // The room's menu carries the team buttons. The black screen hides the arena until the clock starts or counts
    // down to its start, or the player has a choice to make (his team), 15 s at most.
    hub.inTeam = true;
    hub.joinPanelVisible = false;
    hub.HandlesPauseKey = false;
    hub.MatchReady = [&world] {
        const auto& clock = world.Service<zv_MatchTimeManager>();
        const auto& manager = world.Service<zv_GameManager>();
        const bool choosing = world.Service<zv_RoomSettings>().ShowJoinButtons && !manager.LocalPlayer &&
                              manager.LocalTeam() == Team::None;
        return zv_MatchTimeManager::HaveTimeStarted(&clock) || clock.CountdownRunning() ||
               clock.Screens.Countdown > 0 || choosing;
    };
    hub.HasLiveLocalPlayer = [&world] {
        zv_PlayerReferences* player = LocalPlayerOf(world);
        return player && !player->IsDeath();
    };
    hub.TeamChangeAllowed = [&world, &hub] {
        return !hub.SidesFixed && hub.HasLiveLocalPlayer() && world.Service<zv_GameManager>().Joined;
    };
    hub.ChangeTeamAction = [&world] {
        auto& manager = world.Service<zv_GameManager>();
        manager.DestroyPlayer(true);
        manager.AwaitingTeamChoice = true;
    };
    return hub;
}

namespace {

// The player's ping is sampled from his match's start to his leaving its room, held to the room's limit, and
// labelled while his "Show Ping" setting is on. A match that this machine hosts for itself has no server to measure,
// and shows no ping.
void TrackPing(World& world, zv_MatchAssembly& assembly) {
    Executor* work = world.Work();
    if (!work) return;
    zv_ShooterSession& session = assembly.Session();
    auto tracker = std::make_unique<zv_PingTracker>(session, world.GetClock(), *work);
    zv_PingTracker& ping = *tracker;
    assembly.SetPing(std::move(tracker));
    // The world's hub may outlive the assembly and its tracker.
    const auto showPing = [&world, &session, &ping, alive = assembly.Alive()] {
        const auto live = alive.lock();
        if (!live || !*live) return;
        ping.ApplyShowPing(!session.Transport.IsServer() &&
                           GameDataOf(world).RuntimeSettings().Get<bool>(PreferencesOf(world), "Show Ping", false));
    };
    showPing();
    (void)world.Service<zv_EventHandler>().onGameSettingsChange.Add(showPing);
    // Each match begins with its level's load in the room; the setting is read again then, as the world's settings
    // and preferences may have come since.
    AddLevelAttacher(world, [&session, &ping, showPing, alive = assembly.Alive()](World&, Level&) {
        const auto live = alive.lock();
        if (!live || !*live || !session.Network.InRoom()) return;
        showPing();
        if (!session.Transport.IsServer()) ping.Start();
    });
    session.Callbacks.LeftRoom.push_back([&ping] { ping.Stop(); });
}

}  // namespace

std::unique_ptr<zv_MatchAssembly> AssembleClientMatch(World& world, Random random, ShooterSessionSettings settings,
                                                      MatchContent content,
                                                      const std::function<void(World&)>& drawnWidgets) {
    // The vehicles' parts are made from their templates as the levels load.
    if (content.Vehicles) RegisterVehicleComponents(world);
    MakeClientObjects(world);
    auto assembly = AssembleServerMatch(world, random, std::move(settings), content);
    zv_ShooterSession& session = assembly->Session();
    // The vehicles' checks join the chain that the player's installation starts.
    if (content.Vehicles) {
        AttachVehicles(world, assembly->Participant().Runtime());
        AttachVehicleClientParts(world);
    }
    if (content.Hud) {
        if (drawnWidgets) drawnWidgets(world);
        InstallHud(world);
    }

    TrackPing(world, *assembly);

    auto& installers = world.Service<PlayerInstallers>();
    installers.Local.push_back(EquipLocalPlayer);
    installers.Death.push_back(DropGunAtDeath);
    installers.Death.push_back(FallAtDeath);
    // A level loaded once the session is gone gets nothing that would listen to it.
    AddLevelAttacher(world, [&session, alive = assembly->Alive()](World& loaded, Level& level) {
        SetUpLadders(loaded, level);
        if (auto* ui = zv_UIReferences::Instance(loaded)) ui->BeginMatch();
        if (const auto live = alive.lock(); live && *live) AttachPickUps(loaded, session);
    });
    return assembly;
}

}  // namespace pelmix::shooter
