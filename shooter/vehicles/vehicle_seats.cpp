// Seats, entry triggers, the player's body in a seat and the vehicle part of the HUD.
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/hud_bases.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/character.h"
#include "shooter/engine/scene.h"
#include "shooter/net/keys.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/runtime/view.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/gun_manager.h"
#include "shooter/weapons/player_weapons.h"

namespace pelmix::shooter {

// A seat.

void zv_VehicleSeat::SitPlayer(zv_PlayerVehicle& player, bool remote) {
    PlayerInSeat = &player;
    PlayerInSeatActorNumber = player.ActorNumber();
    Vec3 at = Object().Position();
    // A body that shoots from its seat sits lower and further back in it, where its arms are free; the local player
    // in third person sits as the others do in a seat without shooting.
    bool onTheSeat = true;
    if (PlayerCanShoot && !IsDriver) {
        if (remote) {
            at = Object().TransformPoint(remoteBodyOffset);
            onTheSeat = false;
        } else if (!player.SeatedInThirdPerson(*this)) {
            at = Object().TransformPoint(LocalShooterBodyOffset);
            onTheSeat = false;
        }
    }
    player.Object().SetPose(at, Object().Rotation());
    // One on the seat itself sits on it; one who shoots stands up in it, out of the cabin from the waist.
    if (auto* pose = player.Object().GetComponentInChildren<zv_BodyPose>(true)) pose->Seated = onTheSeat;
    isUtilized = true;
}

namespace {

// How far inside its bounds a body that leaves its seat is put, so that he stands on the level's ground and not on its
// edge or in its outer wall.
constexpr float ExitInset = 1;

// The exit point, brought within the level's bounds: a vehicle at a bound, a helicopter held at the level's side or
// top, would otherwise put him down past its ground, where he would fall for ever and the server take no word of him.
Vec3 WithinLevel(World& world, Vec3 exit) {
    const Level* level = CurrentLevel(world);
    if (!level) return exit;
    const auto hold = [](float value, float low, float high) {
        const float inset = std::min(ExitInset, std::max(0.f, (high - low) / 2));
        return std::clamp(value, low + inset, high - inset);
    };
    return {hold(exit.x, level->BoundsMin.x, level->BoundsMax.x), std::min(exit.y, level->BoundsMax.y),
            hold(exit.z, level->BoundsMin.z, level->BoundsMax.z)};
}

}  // namespace

void zv_VehicleSeat::GetPlayerOut(GameObject* player) {
    if (player) {
        if (auto* pose = player->GetComponentInChildren<zv_BodyPose>(true)) pose->Seated = false;
        const Vec3 exit = WithinLevel(GetWorld(), GetExitPoint());
        player->SetParent(nullptr, true);
        player->SetPose(exit, Quat::Euler(0, Object().Rotation().EulerAngles().y, 0));
    }
    isUtilized = false;
    PlayerInSeat = nullptr;
    PlayerInSeatActorNumber = -1;
}

std::pair<float, float> zv_VehicleSeat::GetViewAngleLimits() const {
    const Quat seat = Object().LocalRotation();
    const Vec3 centre = seat * (Quat::Euler(0, viewDirectionAngle, 0) * Vec3::Forward());
    const Vec3 low = Quat::Euler(0, -viewAngle / 2, 0) * centre;
    const Vec3 high = Quat::Euler(0, viewAngle / 2, 0) * centre;
    return {std::atan2(low.x, low.z) * Rad2Deg, std::atan2(high.x, high.z) * Rad2Deg};
}

// The steering wheel and the hands on it.

Vec3 BodyBoneIK::GoalPosition() const {
    if (!Target) return PositionOffset;
    switch (offsetType) {
        case Offset::World: return Target->Position() + PositionOffset;
        case Offset::AlongRight: return Target->Position() + Target->Right() * Space;
        case Offset::AgainstRight: return Target->Position() - Target->Right() * Space;
        case Offset::None: break;
    }
    return Target->Position();
}

BodyBoneIK& zv_BodyIKHandler::Add(GameObject& target, BodyBoneIK::Goal goal) {
    BodyBoneIK& bone = allBones.emplace_back();
    bone.Target = &target;
    bone.avatarIK = goal;
    return bone;
}

void zv_BodyIKHandler::SetRightOffset(BodyBoneIK& bone, float space, bool negative) {
    bone.Space = space;
    bone.offsetType = negative ? BodyBoneIK::Offset::AgainstRight : BodyBoneIK::Offset::AlongRight;
}

void zv_BodyIKHandler::Fade(float dt) {
    for (BodyBoneIK& bone : allBones) {
        const float step = dt / FadeSeconds;
        bone.Weight = bone.Weight < bone.WeightTarget ? std::min(bone.Weight + step, bone.WeightTarget)
                                                      : std::max(bone.Weight - step, bone.WeightTarget);
    }
}

void zv_PlayerVehicle::SetArmsIkToSteer(zv_VehicleManager& vehicle) {
    GameObject* wheel = vehicle.steerWheel.SteerWheel;
    if (!wheel) return;
    ClearArmsIk();
    auto handler = std::make_unique<zv_BodyIKHandler>();
    const float space = vehicle.steerWheel.SteeringHandSpace;
    zv_BodyIKHandler::SetRightOffset(handler->Add(*wheel, BodyBoneIK::Goal::LeftHand), space, true);
    zv_BodyIKHandler::SetRightOffset(handler->Add(*wheel, BodyBoneIK::Goal::RightHand), space, false);
    armsIK = std::move(handler);
    // The arms of the body, each its upper and lower part, as they are at rest.
    for (auto [upper, lower] : {std::pair{"UpperArmLeft", "LowerArmLeft"}, {"UpperArmRight", "LowerArmRight"}}) {
        Arm arm;
        arm.Upper = Object().Find(upper, true);
        arm.Lower = Object().Find(lower, true);
        if (arm.Upper && arm.Lower) {
            arm.UpperRest = arm.Upper->LocalPosition();
            arm.LowerRest = arm.Lower->LocalPosition();
            arm.UpperTurn = arm.Upper->LocalRotation();
            arm.LowerTurn = arm.Lower->LocalRotation();
        }
        _arms.push_back(arm);
    }
}

void zv_PlayerVehicle::ClearArmsIk() {
    for (Arm& arm : _arms) {
        if (!arm.Upper || !arm.Lower) continue;
        arm.Upper->SetLocalPosition(arm.UpperRest);
        arm.Upper->SetLocalRotation(arm.UpperTurn);
        arm.Lower->SetLocalPosition(arm.LowerRest);
        arm.Lower->SetLocalRotation(arm.LowerTurn);
    }
    _arms.clear();
    armsIK.reset();
}

void zv_PlayerVehicle::PoseArm(Arm& arm, const BodyBoneIK& goal) {
    if (!arm.Upper || !arm.Lower || !arm.Upper->Parent()) return;
    // The shoulder is the top of the upper arm; the arm points from it at the hand's goal, straight, as far as it
    // reaches.
    const float half = Distance(arm.UpperRest, arm.LowerRest) / 2;
    // The shoulders come down with the trunk of a body that sits.
    const auto* pose = Object().GetComponentInChildren<zv_BodyPose>(true);
    const Vec3 lowered{0, pose ? -pose->TrunkDrop : 0, 0};
    const Vec3 upperRest = arm.UpperRest + lowered, lowerRest = arm.LowerRest + lowered;
    const Vec3 shoulder = upperRest + Vec3{0, half, 0};
    const Vec3 target = arm.Upper->Parent()->InverseTransformPoint(goal.GoalPosition());
    const Vec3 way = target - shoulder;
    if (way.SqrLength() < 1e-6f) return;
    const Vec3 along = way.Normalized();
    const Quat aimed = Quat::FromToRotation({0, -1, 0}, along);
    const float weight = Clamp01(goal.Weight);
    arm.Upper->SetLocalPosition(Lerp(upperRest, shoulder + along * half, weight));
    arm.Upper->SetLocalRotation(Slerp(arm.UpperTurn, aimed * arm.UpperTurn, weight));
    arm.Lower->SetLocalPosition(Lerp(lowerRest, shoulder + along * (3 * half), weight));
    arm.Lower->SetLocalRotation(Slerp(arm.LowerTurn, aimed * arm.LowerTurn, weight));
}

void zv_PlayerVehicle::OnDestroy() {
    // A body that goes while seated (its player left, the match ended, it was replaced) leaves its seat empty and
    // the vehicle without a driver that is no more.
    zv_VehicleManager* vehicle = std::exchange(CurrentVehicle, nullptr);
    CurrentSeat = nullptr;
    if (!vehicle) return;
    if (vehicle->DriverPlayer == this) {
        vehicle->DriverPlayer = nullptr;
        if (vehicle->vehicleOwnedBy == VehicleOwnedBy::UseByRemote) vehicle->vehicleOwnedBy = VehicleOwnedBy::None;
    }
    std::erase(vehicle->UpdateList, this);
    std::vector<zv_VehicleSeat*> seats =
        vehicle->VehicleSeats() ? vehicle->VehicleSeats()->seats : std::vector<zv_VehicleSeat*>{};
    seats.push_back(vehicle->driverSeat);
    for (zv_VehicleSeat* seat : seats) {
        if (seat && seat->PlayerInSeat == this) seat->GetPlayerOut(nullptr);
    }
}

void zv_PlayerVehicle::OnLateUpdate() {
    if (!armsIK) return;
    armsIK->Fade(GetWorld().Time().DeltaTime);
    for (size_t i = 0; i < _arms.size() && i < armsIK->allBones.size(); ++i) PoseArm(_arms[i], armsIK->allBones[i]);
}

// The player's body.

zv_PlayerVehicle& zv_PlayerVehicle::On(GameObject& player) {
    if (auto* existing = player.GetComponent<zv_PlayerVehicle>()) return *existing;
    return player.AddComponent<zv_PlayerVehicle>();
}

int32_t zv_PlayerVehicle::ViewId() const {
    if (auto* references = Object().GetComponent<zv_PlayerReferences>()) return references->ViewId();
    if (auto* view = Object().GetComponent<zv_LiteNetView>()) return view->ViewID;
    return -1;
}

int32_t zv_PlayerVehicle::ActorNumber() const {
    const int32_t view = ViewId();
    return view > 0 ? view / Keys::ViewIdsPerActor : -1;
}

void zv_PlayerVehicle::SetActiveObject(bool active, const zv_VehicleSeat* seat) {
    for (CharacterCapsule* capsule : Object().GetComponents<CharacterCapsule>()) capsule->SetEnabled(active);
    if (auto* controller = Object().GetComponent<zv_FirstPersonController>()) controller->SetEnabled(active);
    // The local player's first-person arms and weapon go with him into a seat, unless he shoots from it.
    auto* settings = Object().GetComponent<zv_PlayerSettings>();
    if (!settings || !settings->IsLocalRole()) return;
    // Nor do his guns, which hang under his camera, fire from a seat that he does not shoot from: the armoured car's
    // left button is its turret's alone.
    if (auto* guns = Object().GetComponent<zv_GunManager>()) {
        for (zv_Gun* gun : guns->AllGuns) gun->SetEnabled(active || (seat && seat->PlayerCanShoot));
    }
    if (!settings->LocalObjects) return;
    if (!active && seat && seat->PlayerCanShoot) return;
    settings->LocalObjects->SetActive(active);
}

void zv_PlayerVehicle::EnterInSeat(zv_VehicleSeat& seat, GameObject& parent, bool remote) {
    Object().SetParent(&parent, true);
    seat.SitPlayer(*this, remote);
    CurrentSeat = &seat;
    LimbsPush(false);
}

void zv_PlayerVehicle::ExitSeat(zv_VehicleSeat& seat) {
    seat.GetPlayerOut(&Object());
    CurrentSeat = nullptr;
    LimbsPush(true);
}

void zv_PlayerVehicle::LimbsPush(bool push) {
    // A seated body's limbs, posed by its seat each frame, stand in the vehicle, which alone stops what comes to rest
    // on it: a grenade in an open car lies where it lies on every machine, rather than batted off the legs that one
    // machine draws there, the farther the longer its frames. Shots still find them.
    for (Collider* limb : Object().GetComponentsInChildren<Collider>(true)) {
        if (limb->Object().CompareTag(zv_ZORV::BodyPartTag)) limb->SetPushes(push);
    }
}

// A body in a seat is in the vehicle, as its snapshots tell the others: it walks, falls and steps no more, and its
// copies keep their places in the seat. Out of it, it stands.
void zv_PlayerVehicle::SetBodyState(PlayerState state) {
    if (auto* controller = Object().GetComponent<zv_FirstPersonController>()) {
        controller->State = state;
        if (state == PlayerState::InVehicle) controller->Velocity = {};
    }
    if (auto* network = Object().GetComponent<zv_PlayerNetwork>()) network->NetworkBodyState = state;
    if (auto* pose = Object().GetComponentInChildren<zv_BodyPose>(true)) pose->BodyState = state;
}

void zv_PlayerVehicle::LocalEnterInVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat) {
    SetActiveObject(false, &seat);
    EnterInSeat(seat, vehicle.Object(), false);
    SetBodyState(PlayerState::InVehicle);
    auto* crosshair = HudInstanceOf<zv_CrosshairBase>(GetWorld());
    if (crosshair) {
        crosshair->Show(false);
        crosshair->Block = true;
    }
    CurrentVehicle = &vehicle;
    if (seat.PlayerCanShoot) {
        if (SeatedInThirdPerson(seat)) {
            SetHeadLookTarget(true);
            return;
        }
        // He looks about over his gun within the seat's range, which the vehicle turns his look through each frame;
        // the crosshair is his again.
        if (auto* controller = Object().GetComponent<zv_FirstPersonController>()) {
            MouseLook& look = controller->GetMouseLook();
            look.TakeBodyRotation();
            // The look's clamp counts its turns from 0 to 360, so a range across straight ahead wraps.
            const auto [least, most] = seat.GetViewAngleLimits();
            const auto wrapped = [](float yaw) { return yaw < 0 ? yaw + 360 : yaw; };
            look.ClampHorizontalRotation(wrapped(least), wrapped(most));
        }
        if (std::ranges::find(vehicle.UpdateList, this) == vehicle.UpdateList.end()) vehicle.UpdateList.push_back(this);
        if (crosshair) {
            crosshair->Block = false;
            crosshair->Show(true);
        }
        return;
    }
    // A body that others see looks where the vehicle's camera looks.
    if (seat.PlayerVisible) SetHeadLookTarget(true);
    // A visible body that cannot shoot from its seat holds the wheel when it drives.
    if (seat.PlayerVisible && seat.IsDriver) SetArmsIkToSteer(vehicle);
}

bool zv_PlayerVehicle::SeatedInThirdPerson(const zv_VehicleSeat& seat) {
    auto* weapons = Object().GetComponent<zv_PlayerWeapons>();
    if (!weapons || !weapons->IsThirdPerson()) return false;
    // A passenger whom the settings put in first person is so from the moment he sits.
    return seat.IsDriver || !zv_VehicleSettings::Of(GetWorld()).forceFPModeForPassengers;
}

void zv_PlayerVehicle::UpdatePlayerInside() {
    if (auto* controller = Object().GetComponent<zv_FirstPersonController>()) controller->UpdateMouseLook();
}

void zv_PlayerVehicle::SetHeadLookTarget(bool seated) {
    auto* references = Object().GetComponent<zv_PlayerReferences>();
    if (!references) return;
    auto* camera = seated ? SeatedVehicleCamera(GetWorld()) : nullptr;
    references->HeadLookTarget = camera ? camera->headLook : nullptr;
}

void zv_PlayerVehicle::LocalExitVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat) {
    ExitSeat(seat);
    SetBodyState(PlayerState::Idle);
    SetActiveObject(true);
    std::erase(vehicle.UpdateList, this);
    ClearArmsIk();
    SetHeadLookTarget(false);
    if (auto* controller = Object().GetComponent<zv_FirstPersonController>()) {
        MouseLook& look = controller->GetMouseLook();
        look.UnClampHorizontal();
        // Out of the seat, he looks on the way he faced in it.
        look.TakeBodyRotation();
    }
    if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(GetWorld())) {
        crosshair->Block = false;
        crosshair->Show(true);
    }
    CurrentVehicle = nullptr;
}

void zv_PlayerVehicle::RemoteEnterInVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat) {
    CurrentVehicle = &vehicle;
    if (seat.IsDriver) vehicle.DriverPlayer = this;
    if (seat.PlayerVisible && seat.IsDriver) SetArmsIkToSteer(vehicle);
    SetActiveObject(false);
    EnterInSeat(seat, vehicle.Object(), true);
    SetBodyState(PlayerState::InVehicle);
}

void zv_PlayerVehicle::RemoteExitVehicle(zv_VehicleManager& vehicle, zv_VehicleSeat& seat) {
    ExitSeat(seat);
    SetBodyState(PlayerState::Idle);
    ClearArmsIk();
    if (seat.IsDriver && CurrentVehicle) vehicle.DriverPlayer = nullptr;
    CurrentVehicle = nullptr;
}

// Triggers.

zv_VehicleManager* zv_VehicleSeatTrigger::Manager() {
    if (!_manager) _manager = Object().GetComponentInParent<zv_VehicleManager>();
    return _manager;
}

bool zv_VehicleSeatTrigger::IsLocalPlayerCollider(Collider& other) {
    IVehicleLink* link = zv_VehicleNetwork::Of(GetWorld()).Link();
    GameObject* player = link ? link->LocalPlayer() : nullptr;
    return player && &other.Object().Root() == player;
}

void zv_VehicleSeatTrigger::SetActive(bool active, bool fromArea) {
    zv_VehicleManager* manager = Manager();
    if (fromArea && manager && seatTarget == VehicleEnterTriggerType::AutomaticSeat) {
        manager->OnPlayerEnterInTrigger(active, *this);
    }
    Object().SetActive(active);
}

void zv_VehicleSeatTrigger::OnTriggerEnter(Collider& other) {
    zv_VehicleManager* manager = Manager();
    if (!manager || !IsLocalPlayerCollider(other)) return;
    if (seatTarget == VehicleEnterTriggerType::Area) return manager->SetTriggersActive(true, true);
    manager->OnPlayerEnterInTrigger(true, *this);
}

void zv_VehicleSeatTrigger::OnTriggerExit(Collider& other) {
    zv_VehicleManager* manager = Manager();
    if (!manager || !IsLocalPlayerCollider(other)) return;
    if (seatTarget == VehicleEnterTriggerType::Area) return manager->SetTriggersActive(false, true);
    manager->OnPlayerEnterInTrigger(false, *this);
}

// Passenger seats.

zv_VehicleManager& zv_VehicleSeats::Manager() {
    return *Object().GetComponent<zv_VehicleManager>();
}

bool zv_VehicleSeats::IsSeatAvailable(int32_t seatID) const {
    if (seatID < 0 || seatID >= static_cast<int32_t>(seats.size())) {
        Log::Warning("Seat ID {} is out of range, maybe you have not assign the seat in the Seats list yet.", seatID);
        return false;
    }
    zv_VehicleSeat* seat = seats[static_cast<size_t>(seatID)];
    return seat && !seat->isUtilized;
}

bool zv_VehicleSeats::HasSeatAvailable() const {
    return std::ranges::any_of(seats, [](zv_VehicleSeat* seat) { return seat && !seat->isUtilized; });
}

zv_VehicleSeat* zv_VehicleSeats::CurrentSeat() const {
    if (CurrentSeatID < 0 || CurrentSeatID >= static_cast<int32_t>(seats.size())) return nullptr;
    return seats[static_cast<size_t>(CurrentSeatID)];
}

void zv_VehicleSeats::LocalEnterInAvailableSeat() {
    for (size_t i = 0; i < seats.size(); ++i) {
        if (seats[i] && !seats[i]->isUtilized) return LocalEnterInSeat(static_cast<int32_t>(i));
    }
}

void zv_VehicleSeats::LocalEnterInSeat(int32_t seatID) {
    if (!IsSeatAvailable(seatID)) return;
    IVehicleLink* link = Manager().Link();
    GameObject* player = link ? link->LocalPlayer() : nullptr;
    if (!player) return;
    CurrentSeatID = seatID;
    zv_VehicleSeat& seat = *seats[static_cast<size_t>(seatID)];
    seat.isUtilized = true;
    zv_PlayerVehicle& body = zv_PlayerVehicle::On(*player);
    body.LocalEnterInVehicle(Manager(), seat);
    // One who shoots from his seat in first person looks through his own eyes; the others through the vehicle's camera.
    if (!seat.PlayerCanShoot || body.SeatedInThirdPerson(seat)) {
        if (auto* camera = SeatedVehicleCamera(GetWorld())) {
            camera->SetCarTarget(Manager().Object(), player);
            if (seat.cameraFaceSeatDirection) camera->AlignCameraRigToSeat(Manager().Object(), &seat.Object());
        }
        if (seat.cameraHolder) seat.cameraHolder->SetEnabled(true);
    }
    SyncSeatState(true);
}

void zv_VehicleSeats::LocalExitSeat() {
    zv_VehicleSeat* seat = CurrentSeat();
    if (!seat) return;
    if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>())
        camera->AlignCameraRigToSeat(Manager().Object(), nullptr);
    FreeLocalSeat(*seat, true);
    SyncSeatState(false);
    CurrentSeatID = -1;
}

void zv_VehicleSeats::OnSeatRefused() {
    zv_VehicleSeat* seat = CurrentSeat();
    if (!seat) return;
    // The winner's seat message marks it taken again.
    FreeLocalSeat(*seat, false);
    CurrentSeatID = -1;
}

void zv_VehicleSeats::FreeLocalSeat(zv_VehicleSeat& seat, bool emptyWithoutPlayer) {
    if (seat.cameraHolder) seat.cameraHolder->SetEnabled(false);
    IVehicleLink* link = Manager().Link();
    if (GameObject* player = link ? link->LocalPlayer() : nullptr) {
        zv_PlayerVehicle::On(*player).LocalExitVehicle(Manager(), seat);
    } else if (emptyWithoutPlayer) {
        seat.GetPlayerOut(nullptr);
    }
    seat.isUtilized = false;
}

void zv_VehicleSeats::IntentToExitSeat() {
    if (Manager().vehiclePlayerState == VehicleLocalPlayerState::PlayerInPassenger) Manager().ExitVehicle(false);
}

void zv_VehicleSeats::SyncSeatState(bool enter) {
    IVehicleLink* link = Manager().Link();
    if (!link) return;
    PropertyTable table;
    table.Set(std::string(VehicleKeys::SeatId), CurrentSeatID);
    table.Set(std::string(VehicleKeys::Enter), enter);
    table.Set(std::string(VehicleKeys::ViewId), link->LocalViewId());
    zv_VehicleNetwork::Of(GetWorld()).SendVehicleRpc(Manager(), VehicleCall::SeatChange, std::move(table));
}

void zv_VehicleSeats::OnSeatStateChange(const PropertyTable& table) {
    const auto seatId = ExactInt(table, VehicleKeys::SeatId);
    const auto enter = ExactBool(table, VehicleKeys::Enter);
    const auto viewId = ExactInt(table, VehicleKeys::ViewId);
    if (!seatId || !enter || !viewId || *seatId < 0 || *seatId >= static_cast<int32_t>(seats.size()) ||
        !seats[static_cast<size_t>(*seatId)]) {
        return;
    }
    IVehicleLink* link = Manager().Link();
    if (link && *viewId == link->LocalViewId()) return;
    zv_VehicleSeat& seat = *seats[static_cast<size_t>(*seatId)];
    seat.isUtilized = *enter;
    GameObject* player = link ? link->PlayerOfView(*viewId) : nullptr;
    if (!player) {
        Log::Warning("Actor {} could not be found in the scene.", *viewId);
        if (!*enter) seat.GetPlayerOut(nullptr);
        return;
    }
    zv_PlayerVehicle& body = zv_PlayerVehicle::On(*player);
    if (*enter) {
        body.RemoteEnterInVehicle(Manager(), seat);
    } else if (body.CurrentSeat == &seat) {
        body.RemoteExitVehicle(Manager(), seat);
    } else {
        seat.GetPlayerOut(nullptr);
    }
}

void zv_VehicleSeats::OnActorLeft(int32_t actor) {
    for (zv_VehicleSeat* seat : seats) {
        if (seat && seat->IsPlayerInSeat(actor)) seat->GetPlayerOut(nullptr);
    }
}

void zv_VehicleSeats::OnRemotePlayerDeath(int32_t viewId) {
    for (zv_VehicleSeat* seat : seats) {
        if (seat && seat->PlayerInSeat && seat->PlayerInSeat->ViewId() == viewId) {
            seat->GetPlayerOut(&seat->PlayerInSeat->Object());
            return;
        }
    }
}

void zv_VehicleSeats::FreeAll() {
    for (zv_VehicleSeat* seat : seats) {
        if (seat) seat->GetPlayerOut(nullptr);
    }
    CurrentSeatID = -1;
}

// The HUD.

uint32_t zv_VehicleUI::healthGradient(float fill) {
    struct Stop {
        float At;
        float R, G, B;
    };
    constexpr Stop stops[] = {{0, 0xd8, 0x30, 0x30}, {0.5f, 0xe8, 0xb0, 0x30}, {1, 0x40, 0xc0, 0x40}};
    fill = Clamp01(fill);
    const Stop& low = fill <= 0.5f ? stops[0] : stops[1];
    const Stop& high = fill <= 0.5f ? stops[1] : stops[2];
    const float t = (fill - low.At) / (high.At - low.At);
    auto channel = [t](float a, float b) { return static_cast<uint32_t>(std::lround(a + (b - a) * t)); };
    return channel(low.R, high.R) << 16 | channel(low.G, high.G) << 8 | channel(low.B, high.B);
}

void zv_VehicleUI::ShowEnterUI(bool active, zv_VehicleManager* vehicle, int32_t seatID) {
    activeVehicleTrigger = active ? vehicle : nullptr;
    currentSeatID = seatID;
    PromptShown = active;
}

void zv_VehicleUI::OnEnterVehicleClick() {
    if (activeVehicleTrigger) activeVehicleTrigger->IntentToEnterInVehicle();
}

void zv_VehicleUI::OnExitVehicleClick() {
    if (!activeLocalVehicle) {
        Log::Warning("Intent to exit a vehicle when is not registered as inside a vehicle.");
        return;
    }
    activeLocalVehicle->IntentToExitVehicle();
}

void zv_VehicleUI::UpdateStats(zv_VehicleManager& vehicle) {
    auto* health = vehicle.VehicleHealth();
    if (!health) return;
    HealthFill = Clamp01(health->GetHealthPercentage());
    HealthColor = healthGradient(HealthFill);
}

void zv_VehicleUI::OnLocalEnterInVehicle(zv_VehicleManager& vehicle) {
    PromptShown = false;
    activeVehicleTrigger = nullptr;
    PanelShown = true;
    activeLocalVehicle = &vehicle;
    UpdateStats(vehicle);
}

void zv_VehicleUI::OnLocalExitVehicle(zv_VehicleManager& /*vehicle*/) {
    PanelShown = false;
    activeLocalVehicle = nullptr;
}

void zv_VehicleUI::OnLocalPlayerDeath() {
    PromptShown = PanelShown = false;
    activeLocalVehicle = activeVehicleTrigger = nullptr;
    currentSeatID = -1;
}

LocalSeatKind LocalSeatOf(World& world) {
    const zv_VehicleManager* vehicle = world.Service<zv_VehicleUI>().activeLocalVehicle;
    if (!vehicle) return LocalSeatKind::None;
    switch (vehicle->vehiclePlayerState) {
        case VehicleLocalPlayerState::PlayerInPassenger: return LocalSeatKind::Passenger;
        case VehicleLocalPlayerState::PlayerIn: break;
        default: return LocalSeatKind::None;
    }
    const GameObject& body = vehicle->Object();
    if (body.GetComponent<zv_Helicopter>()) return LocalSeatKind::Pilot;
    if (body.GetComponent<zv_TankTurret>() || body.GetComponent<zv_ArmouredCarTurret>()) return LocalSeatKind::Gunner;
    return LocalSeatKind::Driver;
}

}  // namespace pelmix::shooter
