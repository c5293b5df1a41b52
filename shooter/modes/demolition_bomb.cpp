// Demolition's bomb: its zones and start, the server's checks of a pick-up, plant and defuse and its word on them as
// every peer applies it, the local player's keys and requests, and the bomb shown on a carrier or where it lies.
#include "shooter/modes/demolition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/log/log.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/scene.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_rules.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/relay_rules.h"
#include "shooter/net/session.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {
namespace {

using BombStatus = zv_DemolitionBomb::BombStatus;
using BombEvent = zv_Demolition::BombEvent;

constexpr std::string_view PlantedMessage =
    "BOMB HAS BEEN PLANTED IN <b>{0}</b>\n<size=8>{1} SECONDS BEFORE DETONATION</size>";
constexpr std::string_view PlantedFeed = "has planted the bomb in <b>{0}</b>";
constexpr std::string_view DefusedFeed = "has defuse the bomb!";
constexpr std::string_view PlantGuide = "PRESS <b>[{0}]</b> TO PLANT THE BOMB.";
constexpr std::string_view DefuseGuide = "PRESS <b>[{0}]</b> TO DEFUSE THE BOMB.";
constexpr std::string_view ZoneGuide = "STEP INTO BOMB SITE <b>{0}</b> TO PLANT THE BOMB.";
constexpr std::string_view StepUpGuide = "STEP UP TO THE BOMB TO DEFUSE IT.";
constexpr std::string_view LookGuide = "LOOK AT THE BOMB TO DEFUSE IT.";
// The carrier is told of a site this near the edge of its box.
constexpr float NearZoneReach = 8;
// A step of a walk along the floor, as a short press of the forward key takes him (a quarter of a second of it walks
// him 0.7 m, a tap 0.4 m): the guide's step up holds only this far beyond his reach, where such a step brings it.
constexpr float OneStep = 0.75f;
// The server takes a plant from this far outside a site's box: the planter's own client holds him to the box, and the
// server's last pose of him may lag his steps by a few hundredths of a second.
constexpr float ServerZoneSlack = 0.5f;
// A client touches the bomb when its player is this close; the server allows the rest of the touch range for the
// time a pose takes to come.
constexpr float ClientTouchRange = 1.5f;
// A plant may lie this far from where the server last saw the planter.
constexpr float PlantReach = 3;
constexpr float EyeHeight = 1.6f;
static_assert(zv_Demolition::DefuseReach <= zv_Demolition::DefuseSpan &&
                  zv_Demolition::DefuseSpan < zv_Demolition::TouchRange,
              "a defuse that the client reaches is within the server's range");
// Where a remote carrier shows the bomb: at his back's height.
constexpr Vec3 CarriedOffset{0, 1.1f, 0};
// The bomb's middle above where it lies.
constexpr float BombHalfHeight = 0.15f;
// The line of sight stops this short of the bomb's centre, so that the floor or wall it lies on does not hide it.
constexpr float SightClearance = 0.3f;
// Nearer than this along the floor the bomb lies at his feet, below the cone of a level look: he reaches it by facing
// it, as one who walked onto it and keeps his eyes ahead does.
constexpr float AtFeetReach = 1.5f;
constexpr double AskAgainSeconds = 1;
// The interact key's name in the guides.
constexpr std::string_view InteractKey = "E";

}  // namespace

std::optional<Vec3> zv_Demolition::ReadPoint(const PropertyTable& table, std::string_view key) {
    const auto vector = ReadVector3(table.Find(key));
    if (!vector) return std::nullopt;
    return Vec3(vector->x, vector->y, vector->z);
}

Vector3 zv_Demolition::WirePoint(Vec3 point) {
    return {point.x, point.y, point.z};
}

std::string zv_Demolition::PlantedMessageFor(float secondsLeft) const {
    const int whole = std::max(0, static_cast<int>(std::ceil(secondsLeft)));
    return FormatText(PlantedMessage, {Bomb.PlantedZone, std::to_string(whole)});
}

bool zv_DemolitionBombZone::Contains(Vec3 point, float slack) const {
    return std::abs(point.x - Center.x) <= Size.x / 2 + slack && std::abs(point.z - Center.z) <= Size.z / 2 + slack &&
           point.y >= Center.y - Size.y / 2 - 0.5f && point.y <= Center.y + Size.y / 2;
}

void zv_DemolitionBomb::ResetToInit() {
    bombStatus = BombStatus::Initial;
    Position = InitialPosition;
    Rotation = Quat();
    carrierActorNumber = -1;
    PlantedZone.clear();
    detonationTime = 0;
}

void zv_Demolition::LoadBombAndZones() {
    Zones.clear();
    Bomb.InitialPosition = Vec3(0, 0, 20);
    const Level* level = CurrentLevel(_world);
    if (!level) return;
    for (const LevelMarker& zone : level->BombZones) Zones.push_back({zone.Name, zone.Position, zone.Size});
    const JsonValue* description = _world.Service<Resources>().Json("levels/" + level->SceneName);
    if (description && (*description)["bomb"].IsObject()) {
        Bomb.InitialPosition = ReadVec3((*description)["bomb"]["position"]);
    }
}

void zv_Demolition::ShowBomb() {
    if (!_view) return;
    Vec3 at = Bomb.Position;
    bool visible = Bomb.bombStatus != BombStatus::Defused || RoundLive();
    if (Bomb.bombStatus == BombStatus::Carried) {
        // On a remote carrier's back; the local carrier does not see his own.
        visible = Bomb.carrierActorNumber != MatchContextOf(_world).LocalActor();
        if (const auto place = PlaceOf(Bomb.carrierActorNumber)) at = *place + CarriedOffset;
    }
    _view->PlantedLoop(Bomb.bombStatus == BombStatus::Actived && RoundLive() && !_exploded);
    _view->Show(at, visible, Bomb.bombStatus == BombStatus::Actived && !_exploded, Bomb.detonationTime,
                static_cast<float>(DetonationTime));
}

const zv_DemolitionBombZone* zv_Demolition::ZoneAt(Vec3 point, float slack) const {
    for (const auto& zone : Zones) {
        if (zone.Contains(point, slack)) return &zone;
    }
    return nullptr;
}

const zv_DemolitionBombZone* zv_Demolition::NearestZone(Vec3 point) const {
    const zv_DemolitionBombZone* nearest = nullptr;
    float best = NearZoneReach;
    for (const auto& zone : Zones) {
        // How far outside the box's footprint the point stands.
        const float dx = std::max(0.f, std::abs(point.x - zone.Center.x) - zone.Size.x / 2);
        const float dz = std::max(0.f, std::abs(point.z - zone.Center.z) - zone.Size.z / 2);
        const float gap = std::sqrt(dx * dx + dz * dz);
        if (gap <= best) {
            best = gap;
            nearest = &zone;
        }
    }
    return nearest;
}

// The bomb.

void zv_Demolition::AnnounceBomb(PropertyTable table) {
    ApplyBomb(table);
    MatchContextOf(_world).Send(EventCode::DemolitionBombEvent, table);
}

void zv_Demolition::ServerDrop(Vec3 at) {
    PropertyTable drop;
    drop.Set("type", static_cast<int32_t>(BombEvent::Drop));
    drop.Set("position", WirePoint(at));
    drop.Set("rotation", Quaternion{0, 0, 0, 1});
    AnnounceBomb(std::move(drop));
}

void zv_Demolition::ApplyBomb(const PropertyTable& table) {
    auto& context = MatchContextOf(_world);
    const int32_t local = context.LocalActor();
    switch (static_cast<BombEvent>(table.ReadInt32("type", 0))) {
        case BombEvent::PickUp:
            Bomb.bombStatus = BombStatus::Carried;
            Bomb.carrierActorNumber = table.ReadInt32("carrierID", -1);
            BombCarrierUI = context.HasLocalPlayer() && Bomb.carrierActorNumber == local;
            return;
        case BombEvent::Drop:
            Bomb.bombStatus = BombStatus::Droped;
            Bomb.carrierActorNumber = -1;
            BombCarrierUI = false;
            if (const auto at = ReadPoint(table, "position")) Bomb.Position = *at;
            return;
        case BombEvent::Plant: {
            const int32_t planter = Bomb.carrierActorNumber;
            Bomb.bombStatus = BombStatus::Actived;
            Bomb.carrierActorNumber = -1;
            BombCarrierUI = false;
            if (const auto at = ReadPoint(table, "position")) Bomb.Position = *at;
            Bomb.PlantedZone = table.ReadString("zone");
            Bomb.plantedTime = _world.Time().Time;
            Bomb.detonationTime = static_cast<float>(DetonationTime);
            _exploded = false;
            PlantedText = PlantedMessageFor(Bomb.detonationTime);
            _world.Service<zv_MatchTimeManager>().Pause(true);
            CancelOp(BombOp::Plant, CancelOpCause::PlayerInput);
            // The planter's own client tells the feed of it, now that the server took it.
            if (context.HasLocalPlayer() && planter == local && context.HasNetwork()) {
                _world.Service<zv_KillFeed>().SendTeamHighlightMessage(context.Network().NickName(),
                                                                       FormatText(PlantedFeed, {Bomb.PlantedZone}),
                                                                       _world.Service<zv_GameManager>().LocalTeam());
            }
            PlayModeSound(_world, "bomb planted");
            Log::Info("[DM] The bomb was planted in {}.", Bomb.PlantedZone);
            return;
        }
        case BombEvent::Defuse:
            if (Bomb.bombStatus == BombStatus::Defused) return;
            Bomb.bombStatus = BombStatus::Defused;
            PlantedText.clear();
            CancelOp(BombOp::Defuse, CancelOpCause::PlayerInput);
            PlayModeSound(_world, "bomb defuse");
            if (context.HasLocalPlayer() && table.ReadInt32("player", 0) == local && context.HasNetwork()) {
                _world.Service<zv_KillFeed>().SendTeamHighlightMessage(context.Network().NickName(),
                                                                       std::string(DefusedFeed),
                                                                       _world.Service<zv_GameManager>().LocalTeam());
            }
            NotifyBombRoundEnd(Defenders(), 1);
            return;
    }
}

zv_Demolition::BombReach zv_Demolition::ReachOfBomb(World& world, Vec3 feet, Vec3 eye, Vec3 look, Vec3 bomb) {
    return ReadReachOfBomb(world, feet, eye, look, bomb).Verdict;
}

zv_Demolition::BombReachReading zv_Demolition::ReadReachOfBomb(World& world, Vec3 feet, Vec3 eye, Vec3 look,
                                                               Vec3 bomb) {
    BombReachReading reading;
    const auto verdict = [&](BombReach reach, std::string_view why) {
        reading.Verdict = reach;
        reading.Why = why;
        return reading;
    };
    const Vec3 flatAway(bomb.x - feet.x, 0, bomb.z - feet.z);
    reading.Along = flatAway.Length();
    reading.Below = feet.y - bomb.y;
    reading.Above = bomb.y - eye.y;
    reading.Span = Distance(feet, bomb);
    const Vec3 centre = bomb + Vec3(0, BombHalfHeight, 0);
    const Vec3 to = centre - eye;
    reading.Distance = to.Length();
    const Vec3 flatTo(to.x, 0, to.z), flatLook(look.x, 0, look.z);
    constexpr float Degrees = 180 / std::numbers::pi_v<float>;
    const bool aimed = flatTo.Length() > SightClearance && flatLook.Length() > 1e-3f;
    if (aimed) {
        reading.Aside = std::acos(std::clamp(Dot(flatTo.Normalized(), flatLook.Normalized()), -1.f, 1.f)) * Degrees;
        const float pitchTo = std::atan2(to.y, flatTo.Length()) * Degrees;
        const float pitchLook = std::atan2(look.y, flatLook.Length()) * Degrees;
        reading.PitchOff = pitchTo - pitchLook;
    }
    // Out of his reach, he is told to step up only where one step toward it brings it within: from farther off, or
    // with the bomb too high or too low for any step, the guide would send him on for nothing.
    const auto outOfReach = [&](std::string_view why) {
        const float along = std::max(0.f, reading.Along - OneStep);
        const bool aStepBrings = reading.Along <= DefuseReach + OneStep && reading.Below <= DefuseReachHeight &&
                                 reading.Above <= DefuseReachAboveEyes &&
                                 std::hypot(along, reading.Below) <= DefuseSpan;
        return verdict(aStepBrings ? BombReach::Near : BombReach::Far, why);
    };
    if (reading.Along > DefuseReach) return outOfReach("too far along the floor");
    if (reading.Below > DefuseReachHeight) return outOfReach("too far below his feet");
    if (reading.Above > DefuseReachAboveEyes) return outOfReach("too far above his eyes");
    if (reading.Span > DefuseSpan) return outOfReach("too far from his feet");
    // Right under him, or looking straight down, it is always before him; else it is so far to one side of where he
    // faces, and so far above or below where he looks.
    if (aimed) {
        if (reading.Aside > ViewHalfWidth) return verdict(BombReach::OutOfView, "to one side of his view");
        // At his feet it lies below a level look: facing it is enough, whatever his pitch.
        if (reading.Along > AtFeetReach && std::abs(reading.PitchOff) > ViewHalfHeight) {
            return verdict(BombReach::OutOfView, "above or below his view");
        }
    }
    if (reading.Distance <= SightClearance) return verdict(BombReach::Defusable, "at his eyes");
    RaycastHit hit;
    const LayerMask level = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    const bool hidden = world.Physics().Linecast(
        eye, eye + to * ((reading.Distance - SightClearance) / reading.Distance), hit, {.Mask = level});
    return hidden ? verdict(BombReach::OutOfView, "the level hides it")
                  : verdict(BombReach::Defusable, "in his reach and view");
}

Vec3 zv_Demolition::PlantPoint(World& world, Vec3 eye, Vec3 forward, Vec3 feet) {
    auto& physics = world.Physics();
    const LayerMask mask = GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly;
    RaycastHit hit;
    if (physics.Raycast(eye, forward, 3, hit, {.Mask = mask})) return hit.Point;
    const Vec3 ahead = eye + Vec3(forward.x, 0, forward.z) * 1.f;
    if (physics.Raycast(ahead, Vec3(0, -1, 0), 10, hit, {.Mask = mask})) return hit.Point;
    // Nothing below him either: the bomb lies at his feet, never at the world's origin.
    return feet;
}

void zv_Demolition::ShowGuide(BombOp op, bool show) {
    GuideText =
        show ? FormatText(op == BombOp::Plant ? PlantGuide : DefuseGuide, {std::string(InteractKey)}) : std::string();
}

void zv_Demolition::HoldLocalPlayer(bool hold) {
    if (hold == _holdingLocal) return;
    _holdingLocal = hold;
    GameObject* player = _world.Service<zv_GameManager>().LocalPlayer;
    auto* references = player ? player->GetComponentInChildren<zv_PlayerReferences>() : nullptr;
    if (!references) return;
    if (references->gunManager) {
        if (hold) {
            references->gunManager->BlockAllWeapons();
        } else {
            references->gunManager->ReleaseWeapons(true);
        }
    }
    if (references->firstPersonController) references->firstPersonController->isControlable = !hold;
}

zv_Demolition::LocalAct zv_Demolition::LocalActNow() const {
    const auto& manager = _world.Service<zv_GameManager>();
    if (!manager.LocalPlayer || !manager.HasLiveLocalPlayerInstance() || !RoundLive()) return {};
    const Vec3 feet = manager.LocalPlayer->Position();
    const std::string key(InteractKey);
    if (Bomb.bombStatus == BombStatus::Carried && Bomb.carrierActorNumber == MatchContextOf(_world).LocalActor()) {
        if (ZoneAt(feet)) return {BombOp::Plant, FormatText(PlantGuide, {key})};
        // Beside a site, not yet in it: where the plant is taken, so that a press is never silent.
        const zv_DemolitionBombZone* near = NearestZone(feet);
        return {std::nullopt, near ? FormatText(ZoneGuide, {near->ZoneName}) : std::string()};
    }
    if (manager.LocalTeam() != Defenders() || Bomb.bombStatus != BombStatus::Actived) return {};
    const auto* references = manager.LocalPlayer->GetComponentInChildren<zv_PlayerReferences>();
    const ViewRay view = references
                             ? references->CameraRay()
                             : ViewRay{feet + Vec3(0, EyeHeight, 0), manager.LocalPlayer->Rotation() * Vec3(0, 0, 1)};
    switch (ReachOfBomb(_world, feet, view.Origin, view.Direction, Bomb.Position)) {
        case BombReach::Far: return {};
        case BombReach::Near: return {std::nullopt, std::string(StepUpGuide)};
        case BombReach::OutOfView: return {std::nullopt, std::string(LookGuide)};
        case BombReach::Defusable: return {BombOp::Defuse, FormatText(DefuseGuide, {key})};
    }
    return {};
}

void zv_Demolition::TellPress(const LocalAct& act) const {
    const auto& manager = _world.Service<zv_GameManager>();
    if (!manager.LocalPlayer) return;
    const Vec3 feet = manager.LocalPlayer->Position();
    const std::string_view guide = act.Op ? std::string_view("the act's") : std::string_view(act.Guide);
    if (manager.LocalTeam() != Defenders() || Bomb.bombStatus != BombStatus::Actived) {
        if (const zv_DemolitionBombZone* zone = ZoneAt(feet)) {
            Log::Info("[DM] E pressed in site {} at ({:.2f}, {:.2f}, {:.2f}): {}, guide {}.", zone->ZoneName, feet.x,
                      feet.y, feet.z, act.Op == BombOp::Plant ? "plants" : "nothing to do", guide);
        }
        return;
    }
    const auto* references = manager.LocalPlayer->GetComponentInChildren<zv_PlayerReferences>();
    const ViewRay view = references
                             ? references->CameraRay()
                             : ViewRay{feet + Vec3(0, EyeHeight, 0), manager.LocalPlayer->Rotation() * Vec3(0, 0, 1)};
    const BombReachReading reading = ReadReachOfBomb(_world, feet, view.Origin, view.Direction, Bomb.Position);
    if (reading.Verdict == BombReach::Far && reading.Along > NearZoneReach && !ZoneAt(feet)) return;
    const GameObject* model = _view ? _view->Model() : nullptr;
    const Vec3 drawn = model ? model->Position() : Bomb.Position;
    Log::Info(
        "[DM] E pressed by the bomb at ({:.2f}, {:.2f}, {:.2f}), drawn at ({:.2f}, {:.2f}, {:.2f}); feet ({:.2f}, "
        "{:.2f}, {:.2f}), eyes ({:.2f}, {:.2f}, {:.2f}): {:.2f} m along the floor, {:.2f} m below the feet, "
        "{:.2f} m above the eyes, {:.2f} m from the feet, {:.2f} m from the eyes, {:.1f} deg aside, {:.1f} deg "
        "above the look; {} ({}), guide {}.",
        Bomb.Position.x, Bomb.Position.y, Bomb.Position.z, drawn.x, drawn.y, drawn.z, feet.x, feet.y, feet.z,
        view.Origin.x, view.Origin.y, view.Origin.z, reading.Along, reading.Below, reading.Above, reading.Span,
        reading.Distance, reading.Aside, reading.PitchOff,
        reading.Verdict == BombReach::Defusable ? "defuses"
        : reading.Verdict == BombReach::Near    ? "out of reach"
                                                : "out of view",
        reading.Why, guide);
}

std::optional<float>& zv_Demolition::ProgressOf(BombOp op) {
    return op == BombOp::Plant ? PlantProgress : DefuseProgress;
}

void zv_Demolition::StartOp(BombOp op) {
    // The plant's bar fills from 0, the defuse's empties from 1.
    ProgressOf(op) = op == BombOp::Plant ? 0.f : 1.f;
    _opStarted = _world.Time().Time;
    ShowGuide(op, false);
    HoldLocalPlayer(true);
}

void zv_Demolition::CancelOp(BombOp op, CancelOpCause cause) {
    auto& progress = ProgressOf(op);
    if (!progress) return;
    progress.reset();
    ShowGuide(op, false);
    if (cause == CancelOpCause::PlayerDeath) {
        // The fallen body keeps nothing; the next spawn stands up free.
        _holdingLocal = false;
        return;
    }
    if (cause == CancelOpCause::PlayerInput) HoldLocalPlayer(false);
    // The guide again while the step still applies, as the next frame's would show it.
    const LocalAct act = LocalActNow();
    if (act.Op == op) GuideText = act.Guide;
}

void zv_Demolition::RunOp(BombOp op) {
    const int duration = op == BombOp::Plant ? plantDuration : defuseDuration;
    const float done = std::min(1.f, static_cast<float>((_world.Time().Time - _opStarted) / duration));
    ProgressOf(op) = op == BombOp::Plant ? done : 1 - done;
    if (done < 1) return;
    // Full: the player goes free and asks the server, again each frame (at most once a second) until its word.
    HoldLocalPlayer(false);
    if (op == BombOp::Plant) return OnLocalPlant();
    OnLocalDefuse();
}

void zv_Demolition::StopAll() {
    CancelOp(BombOp::Defuse, CancelOpCause::GameReset);
    CancelOp(BombOp::Plant, CancelOpCause::GameReset);
    GuideText.clear();
}

void zv_Demolition::LocalControl() {
    auto& manager = _world.Service<zv_GameManager>();
    const bool held = _world.Service<zv_GameInput>().Interact(GameInputType::Hold);
    const bool pressed = held && !std::exchange(_interactWasHeld, held);
    _interactWasHeld = held;
    if (manager.LocalPlayer && !_toldWhyNotTaken && Bomb.bombStatus == BombStatus::Initial &&
        Distance(manager.LocalPlayer->Position(), Bomb.Position) <= ClientTouchRange &&
        (!RoundLive() || !manager.HasLiveLocalPlayerInstance() || manager.LocalTeam() != terroristsTeam)) {
        // Once a round: why a player who stands on the bomb does not take it.
        _toldWhyNotTaken = true;
        Log::Info("[DM] Not taking the bomb: round {} (started {}, finishing {}), alive {}, team {}.", RoundLive(),
                  InitializatedRound, roundFinishInProgress, manager.HasLiveLocalPlayerInstance(),
                  TeamName(manager.LocalTeam()));
    }
    if (!manager.HasLiveLocalPlayerInstance()) {
        CancelOp(BombOp::Plant, CancelOpCause::PlayerDeath);
        CancelOp(BombOp::Defuse, CancelOpCause::PlayerDeath);
        GuideText.clear();
        IsPlayerLookingAtBomb = false;
        return;
    }
    if (!RoundLive()) return StopAll();
    const Vec3 at = manager.LocalPlayer->Position();
    if (manager.LocalTeam() == terroristsTeam &&
        (Bomb.bombStatus == BombStatus::Initial || Bomb.bombStatus == BombStatus::Droped) &&
        Distance(at, Bomb.Position) <= ClientTouchRange) {
        RequestPickUp();
    }

    // One test for the guide and the key: a plant, begun by a press in a site with the bomb on him, and a defuse,
    // begun by a press with the planted bomb in his reach and view, run while the key is held and they still apply.
    const LocalAct act = LocalActNow();
    IsPlayerLookingAtBomb = act.Op == BombOp::Defuse;
    if (pressed) TellPress(act);
    for (const BombOp op : {BombOp::Plant, BombOp::Defuse}) {
        if (!ProgressOf(op)) continue;
        if (!held || act.Op != op) return CancelOp(op, CancelOpCause::PlayerInput);
        return RunOp(op);
    }
    if (act.Op && pressed) return StartOp(*act.Op);
    GuideText = act.Guide;
}

bool zv_Demolition::MayAsk(BombEvent request) {
    // A request that the server refused has no answer: it may be asked again a moment later.
    const double now = _world.Time().Time;
    if (_asked == request && now - _askedAt < AskAgainSeconds) return false;
    _asked = request;
    _askedAt = now;
    return true;
}

void zv_Demolition::SendRequest(uint8_t code, PropertyTable table) {
    MatchContextOf(_world).Request(code, std::move(table));
}

void zv_Demolition::RequestPickUp() {
    if (!MayAsk(BombEvent::PickUp)) return;
    Log::Info("[DM] Asking for the bomb.");
    PropertyTable pick;
    pick.Set("type", static_cast<int32_t>(BombEvent::PickUp));
    pick.Set("carrierID", MatchContextOf(_world).LocalActor());
    pick.Set("viewID", _world.Service<zv_GameManager>().LocalPlayerViewID);
    SendRequest(EventCode::DemolitionBombEvent, std::move(pick));
}

void zv_Demolition::OnLocalPlant() {
    if (!MayAsk(BombEvent::Plant)) return;
    auto& manager = _world.Service<zv_GameManager>();
    if (!manager.LocalPlayer) return;
    const Vec3 feet = manager.LocalPlayer->Position();
    // Along his camera's view, as he looks at the ground before him.
    const auto* references = manager.LocalPlayer->GetComponentInChildren<zv_PlayerReferences>();
    const ViewRay view = references
                             ? references->CameraRay()
                             : ViewRay{feet + Vec3(0, EyeHeight, 0), manager.LocalPlayer->Rotation() * Vec3(0, 0, 1)};
    const Vec3 eye = view.Origin, forward = view.Direction;
    PropertyTable plant;
    plant.Set("type", static_cast<int32_t>(BombEvent::Plant));
    plant.Set("position", WirePoint(PlantPoint(_world, eye, forward, feet)));
    plant.Set("rotation", Quaternion{0, 0, 0, 1});
    plant.Set("time", 0.f);
    const zv_DemolitionBombZone* zone = ZoneAt(feet);
    plant.Set("zone", zone ? zone->ZoneName : std::string());
    SendRequest(EventCode::DemolitionBombEvent, std::move(plant));
}

void zv_Demolition::OnLocalDefuse() {
    if (!MayAsk(BombEvent::Defuse)) return;
    PropertyTable defuse;
    defuse.Set("type", static_cast<int32_t>(BombEvent::Defuse));
    SendRequest(EventCode::DemolitionBombEvent, std::move(defuse));
}

void zv_Demolition::OnBombMessage(const PropertyTable& table) {
    if (IsAuthority() || !subscribed || table.Has("request") || table.Has(SenderActorKey)) return;
    _asked.reset();
    ApplyBomb(table);
}

bool zv_Demolition::ServerBombRequest(const PropertyTable& table, int32_t sender, Team team) {
    const auto place = PlaceOf(sender);
    switch (static_cast<BombEvent>(table.ReadInt32("type", 0))) {
        case BombEvent::PickUp: {
            const bool free = Bomb.bombStatus == BombStatus::Initial || Bomb.bombStatus == BombStatus::Droped;
            if (team != terroristsTeam || !free || !place || Distance(*place, Bomb.Position) > TouchRange) return false;
            PropertyTable pick;
            pick.Set("type", static_cast<int32_t>(BombEvent::PickUp));
            pick.Set("carrierID", sender);
            pick.Set("viewID", sender * Keys::ViewIdsPerActor);
            AnnounceBomb(std::move(pick));
            Log::Info("[DM] Actor {} took the bomb.", sender);
            return true;
        }
        case BombEvent::Drop:
            if (Bomb.bombStatus != BombStatus::Carried || Bomb.carrierActorNumber != sender) return false;
            ServerDrop(place.value_or(Bomb.Position));
            return true;
        case BombEvent::Plant: {
            if (Bomb.bombStatus != BombStatus::Carried || Bomb.carrierActorNumber != sender || !place) return false;
            Vec3 point = ReadPoint(table, "position").value_or(*place);
            if (Distance(point, *place) > PlantReach) point = *place;
            const zv_DemolitionBombZone* zone = ZoneAt(*place, ServerZoneSlack);
            if (!zone) return false;
            PropertyTable plant;
            plant.Set("type", static_cast<int32_t>(BombEvent::Plant));
            plant.Set("position", WirePoint(point));
            plant.Set("rotation", Quaternion{0, 0, 0, 1});
            plant.Set("time", 0.f);
            plant.Set("zone", zone->ZoneName);
            AnnounceBomb(std::move(plant));
            return true;
        }
        case BombEvent::Defuse: {
            if (team != Defenders() || Bomb.bombStatus != BombStatus::Actived || !place ||
                Distance(*place, Bomb.Position) > TouchRange) {
                return false;
            }
            PropertyTable defuse;
            defuse.Set("type", static_cast<int32_t>(BombEvent::Defuse));
            defuse.Set("player", sender);
            AnnounceBomb(std::move(defuse));
            return true;
        }
    }
    return false;
}

}  // namespace pelmix::shooter
