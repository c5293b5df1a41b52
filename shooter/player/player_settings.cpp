/*
 * Gives a player object its role, its looks and its body's pose, and builds one from its parts.
 * ApplyNetworkRole chooses between the local and the remote role; each shows one set of children,
 * hides the other, sets tag and layer and runs its installers once. The weapon's remembered
 * colours are shared by the spawn pulse, which tints from them, and by the steps that put them
 * back. zv_BodyPose sets the limbs anew each frame from speed, state and what the guns add.
 * AssemblePlayer reuses the parts a template already has and makes the rest, and it must come
 * before a role is applied.
 */
#include "shooter/player/player_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/utility.h"
#include "shooter/engine/scene.h"
#include "shooter/player/camera_effects.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_ik.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_network_link.h"
#include "shooter/player/player_references.h"
#include "shooter/runtime/view.h"

namespace pelmix::shooter {

// A role is applied once, and later calls return early. forceReapply only clears that mark and
// lets Mine() decide again, while forceLocal passes both the mark and the ownership. An object
// without a hub becomes remote unless forced.
void zv_PlayerSettings::ApplyNetworkRole(bool forceLocal, bool forceReapply) {
    if (forceReapply) networkRoleApplied = false;
    if (networkRoleApplied && !forceLocal) return;
    networkRoleApplied = true;
    zv_PlayerReferences* hub = PlayerReferencesOf(Object());
    if (forceLocal || (hub && hub->Mine()))
        OnLocalPlayer();
    else
        OnRemotePlayer();
}

// Only direct children count, and the list is kept once it has something in it, so a child added
// later is not shown or hidden with the rest. CameraRoot stays out because hiding it would take
// the camera and the arms beneath it along.
void zv_PlayerSettings::FindRemoteObjects() {
    if (!RemoteObjects.empty()) return;
    for (GameObject* child : Object().Children()) {
        if (child != LocalObjects && child->Name() != "CameraRoot") RemoteObjects.push_back(child);
    }
}

// The team is the last entry of the spawn data. With no view, no data or an entry of another type,
// PlayerTeam keeps what it had; back() on an empty list would be undefined.
void zv_PlayerSettings::ResolvePlayerTeam() {
    const auto* view = Object().GetComponent<zv_LiteNetView>();
    if (!view || view->InstantiationData.empty()) return;
    if (const auto* team = std::get_if<int32_t>(&view->InstantiationData.back())) {
        PlayerTeam = static_cast<Team>(*team);
    }
}

void zv_PlayerSettings::OnLocalPlayer() {
    _local = true;
    World& world = GetWorld();
    // Comes first, since the global player record, the health manager, the arms and the spawn
    // pulse below all read PlayerTeam.
    ResolvePlayerTeam();
    if (PlayerTeam != Team::None) world.Service<zv_ZORV>().LocalPlayer.Team = PlayerTeam;
    if (zv_PlayerReferences* hub = PlayerReferencesOf(Object()); hub && hub->playerHealthManager) {
        hub->playerHealthManager->thisPlayerTeam = PlayerTeam;
    }
    if (IPlayerNetwork* network = PlayerNetworkOf(world)) Object().SetName(network->LocalNickName());
    if (LocalObjects) LocalObjects->SetActive(true);
    FindRemoteObjects();
    for (GameObject* part : RemoteObjects) part->SetActive(false);
    Object().SetTag(zv_ZORV::PlayerTag);
    Object().SetLayer(LocalPlayerLayer);
    zv_PlayerReferences* hub = PlayerReferencesOf(Object());
    if (hub && hub->firstPersonController) {
        hub->firstPersonController->SetEnabled(true);
        hub->firstPersonController->EnsureLocalInitialized();
    }
    // exchange returns the old mark and sets it in one step, so applying the role again does not
    // install twice. Copies have a mark of their own.
    if (hub && !std::exchange(_installedLocal, true)) {
        for (const auto& install : world.Service<PlayerInstallers>().Local) install(*hub);
    }
    if (!armsMaterial) armsMaterial = zv_FPArmsMaterial::Of(world);
    // None here means no wish of the caller's, and the player's own team decides.
    ApplyFirstPersonArmsAppearance(Team::None);
    if (GameDataOf(world).doSpawnHandMeshEffect && !world.IsServer()) {
        // A role applied again would otherwise leave two loops on the same materials, and the
        // first to end would clear the colours the other still needs.
        StopRoutine(_spawnLoop);
        _spawnLoop = StartRoutine(DoSpawnLoop());
    }
    OnGameSettingsChanged();
    // Subscribed once however often the role is applied. The handler holds this object's address,
    // so OnDisable has to remove it.
    if (!_settingsChanged) {
        _settingsChanged =
            world.Service<zv_EventHandler>().onGameSettingsChange.Add([this] { OnGameSettingsChanged(); });
    }
}

void zv_PlayerSettings::OnGameSettingsChanged() {
    World& world = GetWorld();
    if (zv_PlayerReferences* hub = PlayerReferencesOf(Object())) {
        hub->SetDefaultCameraFOV(zv_ZORV::Settings(world).Get<float>(PreferencesOf(world), "FOV", 60));
    }
}

Team zv_PlayerSettings::ResolveFirstPersonArmsTeam(Team materialTeam) const {
    if (materialTeam == Team::Team1 || materialTeam == Team::Team2) return materialTeam;
    // The player's own arms are his side's: in a match of one side, the first's.
    return zv_FPArmsMaterial::ResolveTeam(PlayerTeam);
}

void zv_PlayerSettings::ApplyFirstPersonArmsAppearance(Team materialTeam, const zv_FPArmsMaterial* overrideArms,
                                                       const std::string* bodyLook) {
    // Arms given by the caller go before the object's own.
    const zv_FPArmsMaterial* arms = overrideArms ? overrideArms : armsMaterial;
    if (!LocalObjects || !arms || arms->ArmsMaterials.empty()) return;
    const Team team = ResolveFirstPersonArmsTeam(materialTeam);
    for (Visual* surface : LocalObjects->GetComponentsInChildren<Visual>(true)) {
        const TeamMaterial* entry = arms->FindArmsMaterialEntry(surface->Material);
        // Surfaces under LocalObjects whose material the arms do not list are left as they are.
        if (!entry) continue;
        // A body of one colour lends the arms its colour; a textured one its texture.
        if (bodyLook && bodyLook->starts_with('#')) {
            surface->Color = *bodyLook;
            // The texture is cleared, or the one from an earlier look would stay on beside the
            // colour.
            surface->Texture.clear();
            continue;
        }
        // A given look goes before the team's texture, and any team but the first takes the
        // second's.
        const std::string& wanted = bodyLook              ? *bodyLook
                                    : team == Team::Team1 ? entry->Team1Texture
                                                          : entry->Team2Texture;
        if (wanted.empty()) continue;
        surface->Texture = wanted;
        // White leaves the texture untinted, where a colour from an earlier look would shade it.
        surface->Color = "#ffffff";
    }
}

void zv_PlayerSettings::DoSpawnWeaponRenderEffect(const std::vector<Visual*>& renderers) {
    if (!GameDataOf(GetWorld()).doSpawnHandMeshEffect) return;
    // The last weapon gets its colours back before the new one's are read. If a renderer is in
    // both, its half-blended tint would otherwise be remembered as its own colour.
    SetDeafultWeaponRender();
    for (Visual* renderer : renderers) {
        if (auto color = zv_FPArmsMaterial::RememberColor(renderer)) currentWeaponMaterials.push_back(*color);
    }
}

void zv_PlayerSettings::SetDeafultWeaponRender() {
    for (const MaterialColor& material : currentWeaponMaterials) {
        if (material.Material) material.Material->Color = material.Color;
    }
    // An emptied list makes a second call harmless, which matters because the pulse's end, a
    // weapon change and OnDisable each call this.
    currentWeaponMaterials.clear();
}

Routine zv_PlayerSettings::DoSpawnLoop() {
    World& world = GetWorld();
    // At least one second, so the division below is never by zero. With 5, each frame adds its
    // time divided by 5 and the pulse ends after about five seconds.
    const float duration = static_cast<float>(std::max(GameDataOf(world).SpawnProtectedTime, 1));
    // The first seven characters are "#rrggbb"; whatever follows them, such as an alpha, is cut.
    SpawnPulse = {true, zv_Extensions::GetTeamColor(GameDataOf(world), PlayerTeam).substr(0, 7), 0};
    // A triangle that rises from the weapon's own colours to the team's and back every half second.
    for (float done = 0; done < 1;) {
        done += world.Time().DeltaTime / duration;
        // At phase 0.1 the blend is (0.25 - 0.15) * 4 = 0.4, at 0.25 it is 1, and at 0.4 it is 0.4
        // again. The phase follows the world's clock, so the pulse may start anywhere on the
        // triangle.
        const float phase = static_cast<float>(std::fmod(world.Time().Time, 0.5));
        SpawnPulse.Blend = Clamp01((0.25f - std::abs(phase - 0.25f)) * 4);
        // Each mix starts from the remembered colour and not from the current one, so tints do not
        // pile up. The list is read afresh each frame, so a weapon drawn midway joins the pulse.
        for (const MaterialColor& material : currentWeaponMaterials) {
            if (material.Material)
                material.Material->Color = MixColours(material.Color, SpawnPulse.Color, SpawnPulse.Blend);
        }
        co_await NextFrame();
    }
    SpawnPulse = {};
    SetDeafultWeaponRender();
}

// Puts back the weapon's colours and drops the subscription; the cleared handle lets a later local
// role subscribe again.
void zv_PlayerSettings::OnDisable() {
    SetDeafultWeaponRender();
    SpawnPulse = {};
    if (_settingsChanged) {
        GetWorld().Service<zv_EventHandler>().onGameSettingsChange.Remove(_settingsChanged);
        _settingsChanged.reset();
    }
}

void zv_PlayerSettings::OnRemotePlayer() {
    _local = false;
    if (LocalObjects) LocalObjects->SetActive(false);
    FindRemoteObjects();
    for (GameObject* part : RemoteObjects) part->SetActive(true);
    Object().SetTag(zv_ZORV::RemoteTag);
    Object().SetLayer(RemotePlayerLayer);
    zv_PlayerReferences* hub = PlayerReferencesOf(Object());
    if (hub && hub->firstPersonController) hub->firstPersonController->SetEnabled(false);
    PlayerChangeData change;
    change.PlayerName = Object().Name();
    // The values go in by position, so a change in the record's field order must be followed here.
    // The view id is -1 without a hub.
    change.ZORVActor = {Object().Name(), &Object(), true, true, PlayerTeam, &Object(), hub ? hub->ViewId() : -1};
    change.IsAlive = true;
    // Installed before the event goes out, so its listeners find the copy with its added parts.
    if (hub && !std::exchange(_installedCopy, true)) {
        for (const auto& install : GetWorld().Service<PlayerInstallers>().Copy) install(*hub);
    }
    // Sent each time the remote role is applied, so listeners can hear of the same living body
    // more than once.
    GetWorld().Service<zv_EventHandler>().DispatchRemoteActorChange(change);
}

void zv_PlayerSettings::OnDestroy() {
    // OnLocalPlayer makes no such announcement, so an object in the local role leaves without one.
    if (_local) return;
    // The registry held this body by its address: those who read it (a team-mate's spectator, the missile's
    // targets) would read freed memory once it has gone.
    PlayerChangeData change;
    change.PlayerName = Object().Name();
    change.ZORVActor.Actor = &Object();
    change.IsAlive = false;
    GetWorld().Service<zv_EventHandler>().DispatchRemoteActorChange(change);
}

// The body's pose.

namespace {

// How far the legs swing at a walk and at a run, in degrees, and the stride's pace a metre.
constexpr float WalkSwing = 28, RunSwing = 42, StridesPerMetre = 1.6f;
// Metres by which hips, trunk and head come down in a crouch or a slide.
constexpr float CrouchDrop = 0.35f;
// A seated body's hips come down to the seat, its thighs level with it, and its shins reach forward and down.
constexpr float SeatDrop = 0.83f, SeatedThigh = -90, SeatedKnee = 30;
// A limb hangs straight down at 0 and points level ahead at -90, so -160 holds the arms almost
// overhead.
constexpr float ClimbReach = -160;
// Degrees of a shot's kick on the gun arm and the chest, and of a hit's sideways rock.
constexpr float KickLift = 12, KickLean = 4, FlinchLean = 14;

// Half the collider's height; without a collider the limb counts as 0.4 long.
float HalfLength(GameObject* limb) {
    if (!limb) return 0;
    if (auto* collider = limb->GetComponent<Collider>()) return collider->Size().y / 2;
    return 0.2f;
}

}  // namespace

// The rest position is wherever the limb stands at this moment, so it must be read before a pose
// has moved it. A name that is not found gives a null limb, which the pose skips.
zv_BodyPose::Limb zv_BodyPose::Find(const char* name) {
    GameObject* object = Object().Find(name, true);
    return {object, object ? object->LocalPosition() : Vec3{}};
}

// Looked up once: a body that arrives after this is not posed. Reading again from a posed body
// would add its drop to the rest position.
void zv_BodyPose::OnStart() {
    _head = Find("Head");
    _torso = Find("Torso");
    _armLeft = Find("UpperArmLeft");
    _armRight = Find("UpperArmRight");
    _lowerArmLeft = Find("LowerArmLeft");
    _lowerArmRight = Find("LowerArmRight");
    _legLeft = Find("UpperLegLeft");
    _legRight = Find("UpperLegRight");
    _shinLeft = Find("LowerLegLeft");
    _shinRight = Find("LowerLegRight");
}

void zv_BodyPose::OnUpdate() {
    const float delta = GetWorld().Time().DeltaTime;
    if (Fallen) {
        // One stiff piece that tips over backwards.
        const Quat lying = Quat::Euler(-90, 0, 0);
        // A frame of 0.02 s covers 16% of the way still left, and one of 0.125 s or longer arrives
        // at once. The limbs keep their last pose.
        Object().SetLocalRotation(Slerp(Object().LocalRotation(), lying, Clamp01(delta * 8)));
        return;
    }
    // A seated body rides, its limbs still, whatever its vehicle's speed.
    const float speed = Seated ? 0 : std::sqrt(Velocity.x * Velocity.x + Velocity.z * Velocity.z);
    const bool climbing = BodyState == PlayerState::Climbing;
    const bool running = BodyState == PlayerState::Running;
    const bool crouching = BodyState == PlayerState::Crouching || BodyState == PlayerState::Sliding;
    // Distance drives the stride: 2 m/s for one second adds 3.2 full swings. Summing it up frame
    // by frame keeps the legs from jumping when the speed changes. On a ladder the climbing speed
    // counts, up or down alike.
    _phase += (climbing ? std::abs(Velocity.y) : speed) * StridesPerMetre * delta * 2 * Pi;
    // The swing is full from 3 m/s; at 1.5 m/s a walk reaches half of 28, or 14 degrees. Climbing
    // always takes the whole swing, and stops with the phase.
    const float amount = climbing ? 1 : std::min(speed / 3.f, 1.f);
    const float swing = std::sin(_phase) * (running ? RunSwing : WalkSwing) * amount;
    const float drop = Seated ? SeatDrop : crouching ? CrouchDrop : 0;
    TrunkDrop = drop;
    // Each limb turns about its upper end; the lower one hangs from the upper one's end.
    auto pose = [&](Limb& upper, Limb& lower, float angle, float bend) {
        if (!upper.Object) return;
        const float half = HalfLength(upper.Object);
        const Vec3 joint = upper.Rest + Vec3{0, half - drop, 0};
        const Quat turn = Quat::Euler(angle, 0, 0);
        upper.Object->SetLocalPosition(joint + turn * Vec3{0, -half, 0});
        upper.Object->SetLocalRotation(turn);
        if (!lower.Object) return;
        const float lowerHalf = HalfLength(lower.Object);
        const Vec3 knee = joint + turn * Vec3{0, -2 * half, 0};
        // The lower limb does not inherit the upper one's turn, so the bend is added to it: a
        // seated thigh at -90 with a knee of 30 puts the shin at -60.
        const Quat bent = Quat::Euler(angle + bend, 0, 0);
        lower.Object->SetLocalPosition(knee + bent * Vec3{0, -lowerHalf, 0});
        lower.Object->SetLocalRotation(bent);
    };
    if (Seated) {
        pose(_legLeft, _shinLeft, SeatedThigh, SeatedKnee);
        pose(_legRight, _shinRight, SeatedThigh, SeatedKnee);
    } else {
        // Only the leg that is forward bends its knee. A swing of -20 puts the left thigh at -20
        // with a bend of 16, so its shin is at -4, while the right leg goes back straight at 20.
        // In a crouch -50 and 70 set both shins at 20.
        const float kneeBend = crouching ? 70 : std::max(0.f, -swing) * 0.8f;
        pose(_legLeft, _shinLeft, crouching ? -50 : swing, kneeBend);
        pose(_legRight, _shinRight, crouching ? -50 : -swing, crouching ? 70 : std::max(0.f, swing) * 0.8f);
    }
    // What the guns and the hits add: the gun arm kicks up with a shot and hangs while the gun is lowered, and a hit
    // rocks the upper body to its side.
    const zv_PlayerReferences* hub = PlayerReferencesOf(Object());
    // Without animations the default pose adds nothing: no kick, no flinch, gun up.
    const IPlayerAnimations::UpperPose upper =
        hub && hub->playerAnimations ? hub->playerAnimations->CurrentUpperPose() : IPlayerAnimations::UpperPose{};
    if (climbing) {
        // The arms reach in turn about -160: a swing of 28 gives -146 and -174.
        pose(_armLeft, _lowerArmLeft, ClimbReach + swing * 0.5f, 0);
        pose(_armRight, _lowerArmRight, ClimbReach - swing * 0.5f, 0);
    } else {
        // Each arm swings against the leg of its own side, at 0.7 of its angle, with the forearm
        // bent 10 degrees forward.
        pose(_armLeft, _lowerArmLeft, -swing * 0.7f, -10);
        // A full kick lifts the arm by 12 degrees. A lowered gun holds it at 8, and neither stride
        // nor kick moves it.
        pose(_armRight, _lowerArmRight, upper.Lowered ? 8 : swing * 0.7f - upper.Kick * KickLift, -10);
    }
    if (_torso.Object) {
        _torso.Object->SetLocalPosition(_torso.Rest - Vec3{0, drop, 0});
        _torso.Object->SetLocalRotation(Quat::Euler(-upper.Kick * KickLean, 0, upper.Flinch * FlinchLean));
    }
    if (_head.Object) {
        // Placed before the look is measured, because the direction below starts from the head's
        // position in the world.
        _head.Object->SetLocalPosition(_head.Rest - Vec3{0, drop, 0});
        if (HasLookPoint) {
            // Only the nod: the body itself turns with the player.
            const Vec3 look = Object().InverseTransformDirection(HeadLookAt - _head.Object->Position());
            const float flat = std::sqrt(look.x * look.x + look.z * look.z);
            // A point one metre ahead and one above gives -45, where negative looks up. The nod
            // stops at 60 degrees either way, and the small floor keeps the level distance above
            // zero for a point straight overhead.
            const float pitch = std::clamp(-std::atan2(look.y, std::max(flat, 1e-3f)) * Rad2Deg, -60.f, 60.f);
            _head.Object->SetLocalRotation(Quat::Euler(pitch, 0, 0));
        }
    }
}

// Assembly.

namespace {

// The body's IK fitted to the mannequin's proportions: its feet stand on the ends of its shins, and the aiming hand
// comes below the right eye, the gun's stock at the cheek. The ground and the level alone hold the feet.
void AddBodyIK(GameObject& root) {
    auto& ik = root.AddComponent<zv_PlayerIK>();
    ik.TerrainOffsetFromBody = true;
    ik.AimSightPosition = {0.12f, -0.2f, 0.32f};
    // Each pass clears one layer's bit, both player layers among them so that feet do not stand on
    // bodies. Layers not named here keep the component's own setting.
    for (const int layer : {2, zv_PlayerSettings::LocalPlayerLayer, zv_PlayerSettings::RemotePlayerLayer, 10, 13, 14})
        ik.FootLayers &= ~LayerBit(layer);
}

}  // namespace

// Each part is looked for before it is made, so a bare object and a finished template both work,
// and a second call adds no doubles. Step, slope and controller values are written each time, over
// a template's own.
zv_PlayerReferences& AssemblePlayer(GameObject& root, const PlayerParameters& parameters) {
    World& world = root.GetWorld();
    auto* hub = root.GetComponent<zv_PlayerReferences>();
    // The hub may exist before its parts do, so its links are set by hand below as each part is
    // found or made.
    if (!hub) hub = &root.AddComponent<zv_PlayerReferences>();
    auto* capsule = root.GetComponent<CharacterCapsule>();
    if (!capsule) {
        capsule = &root.AddComponent<CharacterCapsule>();
        // The centre at half the height puts the capsule's foot at the object's origin: a height
        // of 1.8 gives a centre at 0.9. A capsule that was already there keeps its size.
        capsule->SetCapsule(parameters.Radius, parameters.Height, {0, parameters.Height / 2, 0});
    }
    capsule->StepOffset = parameters.StepOffset;
    capsule->SlopeLimit = parameters.SlopeLimit;
    hub->characterController = capsule;

    GameObject* cameraRoot = root.Find("CameraRoot", true);
    if (!cameraRoot) {
        cameraRoot = &world.CreateObject("CameraRoot", &root);
        cameraRoot->SetLocalPosition({0, parameters.EyeHeight, 0});
    }
    // The pitch pivot, then the camera's motion, then the shaken camera itself, which draws and aims.
    GameObject* pivot = cameraRoot->Find("PlayerCamera", true);
    if (!pivot) pivot = &world.CreateObject("PlayerCamera", cameraRoot);
    GameObject* motion = pivot->Find("CameraMotion", true);
    if (!motion) {
        motion = &world.CreateObject("CameraMotion", pivot);
        hub->cameraMotion = &motion->AddComponent<zv_CameraMotion>();
    }
    GameObject* camera = motion->Find("Camera", true);
    if (!camera) {
        camera = &world.CreateObject("Camera", motion);
        hub->cameraShaker = &camera->AddComponent<zv_CameraShaker>();
        hub->cameraRay = &camera->AddComponent<zv_CameraRay>();
    }
    // The innermost camera and not the pivot, so the hub's CameraRay follows the motion and the
    // shake as well.
    hub->playerCamera = camera;

    GameObject* local = root.Find("LocalObjects", true);
    if (!local) {
        // Under the camera, so the arms follow the view. It also lies beneath CameraRoot, which
        // keeps it out of the remote parts.
        local = &world.CreateObject("LocalObjects", camera);
        if (!world.IsServer()) {
            // First-person arms: two sleeves reaching forward from below the view.
            for (const float side : {-1.f, 1.f}) {
                GameObject& arm = world.CreateObject(side < 0 ? "ArmLeft" : "ArmRight", local);
                // The side mirrors place and turn: the left sleeve is at -0.2 and turned by 6
                // degrees, the right at 0.2 and turned by -6, so the two point inward.
                arm.SetLocalPosition({0.2f * side, -0.3f, 0.42f});
                arm.SetLocalEulerAngles({-8, -6 * side, 0});
                auto& visual = arm.AddComponent<Visual>();
                visual.Size = {0.07f, 0.07f, 0.45f};
                visual.Color = "#4a6a8a";
                // Drawn with the arms' material, which takes the team's texture.
                visual.Material = "FPArms";
                visual.CastsShadows = false;
            }
        }
    }
    // A torso found anywhere below the root counts as a body, and no second one is made.
    if (parameters.MakeBody && !root.Find("Torso", true)) {
        if (GameObject* mannequin = Instantiate(world, "Mannequin", root.Position(), root.Rotation(), &root)) {
            // Zeroed after parenting, so the mannequin sits exactly on the root.
            mannequin->SetLocalPosition({});
            mannequin->SetLocalRotation({});
        }
    }
    if (!root.GetComponent<zv_BodyPose>()) root.AddComponent<zv_BodyPose>();
    // A template's own body may come after its parts: the IK finds its bones at its first frame.
    if (!world.IsServer() && !root.GetComponent<zv_PlayerIK>()) AddBodyIK(root);

    auto* controller = root.GetComponent<zv_FirstPersonController>();
    if (!controller) controller = &root.AddComponent<zv_FirstPersonController>();
    controller->jumpSpeed = parameters.JumpSpeed;
    controller->m_GravityMultiplier = parameters.GravityMultiplier;
    controller->m_StickToGroundForce = parameters.StickToGroundForce;
    // The controller gets the pivot for its pitch, outside the motion and shake nodes, so those
    // add to the view without changing where the player looks.
    controller->headRoot = pivot;
    controller->CameraRoot = cameraRoot;
    hub->firstPersonController = controller;
    if (!root.GetComponent<zv_Footstep>()) root.AddComponent<zv_Footstep>();
    hub->playerHealthManager = root.GetComponent<zv_PlayerHealthManager>();
    if (!hub->playerHealthManager) hub->playerHealthManager = &root.AddComponent<zv_PlayerHealthManager>();
    hub->playerNetwork = root.GetComponent<zv_PlayerNetwork>();
    if (!hub->playerNetwork) hub->playerNetwork = &root.AddComponent<zv_PlayerNetwork>();
    hub->playerSettings = root.GetComponent<zv_PlayerSettings>();
    if (!hub->playerSettings) hub->playerSettings = &root.AddComponent<zv_PlayerSettings>();
    // Needed before a role is applied: showing and hiding the arms, and dressing them, go through
    // this link.
    hub->playerSettings->LocalObjects = local;
    return *hub;
}

}  // namespace pelmix::shooter
