/*
 * Holds what the overlay shows of a match and answers its buttons, and moves a camera that watches
 * another body after a death. Both classes register with the world's event hub in `OnEnable` and
 * drop out in `OnDisable`. The hub class does little itself: joining, leaving and changing sides
 * go through callbacks set from outside, and an unset one is skipped or counts as a no, except
 * that joining then succeeds. `OnUpdate` runs the black screen and the pause key. The camera gets
 * its target from `SetTarget` or `SpectPlayer`, and `OnLateUpdate` then finds it again by its
 * stored name.
 */
#include "shooter/player/match_ui.h"

#include <algorithm>
#include <cctype>

#include "platform/log/log.h"
#include "shooter/core/camera_identity.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/physics.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_match.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {
namespace {

std::string Upper(std::string text) {
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Behind and above the target, and how far rays may pull the camera in.
constexpr float BehindDistance = 2.5f, AboveDistance = 1.5f;

}  // namespace

void zv_UIReferences::OnStart() {
    BeginMatch();
}

// Clearing `_revealing` makes `OnUpdate` wait for the match again; without it the screen would
// start to fade on the next frame.
void zv_UIReferences::BeginMatch() {
    _waited = 0;
    _revealing = false;
    blackScreen = 1;
}

void zv_UIReferences::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    // The callbacks capture `this`, so they must not outlive the component: `_listeners` keeps
    // them for `OnDisable` to remove.
    Listen(_listeners, hub.onPickUpHealth, [this](int amount) {
        Notice = FormatText("+{0} Health", {std::to_string(amount)});
        ZORVLocalNotification(GetWorld(), Notice);
    });
    Listen(_listeners, hub.onRoomPropertiesReset, [this] { ResetRound(); });
}

void zv_UIReferences::OnDisable() {
    Unlisten(_listeners);
}

void zv_UIReferences::SetRoomLabels(const std::string& room, const std::string& mode, int maxPlayers, bool oneTeam,
                                    int goal) {
    RoomNameText = Upper(room);
    GameModeText = Upper(mode);
    // With 8 players this reads "1 VS 7" in a one-team mode and "4 VS 4" otherwise.
    MaxPlayerText = oneTeam
                        ? FormatText("1 VS {0}", {std::to_string(maxPlayers - 1)})
                        : FormatText("{0} VS {1}", {std::to_string(maxPlayers / 2), std::to_string(maxPlayers / 2)});
    MaxKillsText = FormatText("{0} KILLS", {std::to_string(goal)});
}

void zv_UIReferences::OnUpdate() {
    World& world = GetWorld();
    // The black screen stays while the match is not ready, 15 s at most, then fades in a second.
    _waited += world.Time().UnscaledDeltaTime;
    // Without a `MatchReady` callback the screen lifts by the time limit alone. `_revealing`
    // latches, so a match that stops being ready later does not halt the fade.
    if (!_revealing && ((MatchReady && MatchReady()) || _waited >= RevealAtMost)) {
        _revealing = true;
        Log::Info("[Match] The black screen lifts after {:.1f} s{}.", _waited,
                  _waited >= RevealAtMost ? ", the match not ready" : "");
    }
    // The fade begins in the frame that set the flag. A frame of 0.02 s takes 0.02 off, and the
    // maximum keeps the value from passing below 0.
    if (_revealing) blackScreen = std::max(0.f, blackScreen - world.Time().UnscaledDeltaTime / FadeSeconds);
    // An open leave question takes the key first and is answered with no; only without one does
    // the key toggle the menu.
    if (HandlesPauseKey && world.Service<zv_GameInput>().Pause(GameInputType::Down)) {
        if (leaveConfirmationVisible)
            ConfirmLeave(false);
        else
            ShowMenu(!menuOpen);
    }
}

void zv_UIReferences::JoinTeam(Team team) {
    // A player who is in already does not get a second body.
    if (HasLiveLocalPlayer && HasLiveLocalPlayer()) return;
    // An action that returns false refuses the join: the panel stays up and the cursor stays as it
    // was.
    if (JoinTeamAction && !JoinTeamAction(team)) return;
    inTeam = true;
    joinPanelVisible = false;
    GetWorld().Service<InputGate>().isCursorLocked = true;
}

// Unlike `JoinTeam`, this neither runs the join action nor touches the cursor.
void zv_UIReferences::MarkTeamJoined() {
    inTeam = true;
    joinPanelVisible = false;
}

bool zv_UIReferences::ChangeTeamOffered() const {
    World& world = const_cast<World&>(GetWorld());
    const zv_GameData& data = GameDataOf(world);
    // With a maximum of 2, the counts 0 and 1 still pass and 2 closes the offer. An unset
    // `TeamChangeAllowed` means no offer at all.
    return data.CanChangeTeam && ChangeTeamTimes < data.MaxChangeTeamTimes && !PlayerMatchOf(world).IsOneTeamMode() &&
           TeamChangeAllowed && TeamChangeAllowed();
}

bool zv_UIReferences::TeamsSetByRoom() const {
    World& world = const_cast<World&>(GetWorld());
    return SidesFixed && GameDataOf(world).CanChangeTeam && !PlayerMatchOf(world).IsOneTeamMode();
}

bool zv_UIReferences::ChangeTeam() {
    if (!ChangeTeamOffered()) return false;
    ++ChangeTeamTimes;
    // The menu closes while `inTeam` is still true, which locks the cursor, so the cursor can be
    // freed only after this call.
    if (menuOpen) ShowMenu(false);
    if (ChangeTeamAction) ChangeTeamAction();
    inTeam = false;
    joinPanelVisible = true;
    GetWorld().Service<InputGate>().isCursorLocked = false;
    return true;
}

void zv_UIReferences::ResetRound() {
    inTeam = false;
    // The room's reset at a match's start leaves the first hold of the black screen as it is.
    if (_revealing || _waited >= RevealAtMost) {
        blackScreen = 1;
        _revealing = true;
    }
    // `inTeam` is already false here, so closing the menu leaves the cursor free for choosing a
    // team.
    if (menuOpen) ShowMenu(false);
    // The room's own buttons show where its players choose: its reset took their teams. A change of team that was
    // under way is over with the match.
    joinPanelVisible = false;
}

void zv_UIReferences::ShowPauseMenu(bool open) {
    auto* menu = HudInstanceOf<zv_PauseMenuBase>(GetWorld());
    if (!menu || menu->isMenuOpen == open) return;
    if (open) {
        menu->OpenMenu();
    } else {
        menu->CloseMenu();
    }
}

void zv_UIReferences::ShowMenu(bool active) {
    menuOpen = active;
    ShowPauseMenu(active);
    suicideButtonVisible = PlayerMatchOf(GetWorld()).CanSuicide() && HasLiveLocalPlayer && HasLiveLocalPlayer();
    // The cursor is locked only with the menu closed and a team joined; a player still choosing
    // needs it for the buttons.
    GetWorld().Service<InputGate>().isCursorLocked = !active && inTeam;
    GetWorld().Service<zv_EventHandler>().DispatchGamePauseEvent(active);
}

// Does the work of `ShowMenu(false)` but leaves `suicideButtonVisible` as it was.
void zv_UIReferences::Resume() {
    menuOpen = false;
    ShowPauseMenu(false);
    GetWorld().Service<InputGate>().isCursorLocked = inTeam;
    GetWorld().Service<zv_EventHandler>().DispatchGamePauseEvent(false);
}

bool zv_UIReferences::Suicide() {
    World& world = GetWorld();
    bool taken = false;
    for (GameObject* object : world.FindWithTag(zv_ZORV::PlayerTag)) {
        auto* hub = object->GetComponent<zv_PlayerReferences>();
        if (hub && hub->Mine() && hub->playerHealthManager) taken = hub->playerHealthManager->Suicide();
        if (taken) break;
    }
    // Only a suicide that was taken counts toward the limit after which the player is taken out of the match.
    if (taken && ++SuicideCount > GameDataOf(world).maxSuicideAttempts && LeaveRoomAction) LeaveRoomAction();
    Resume();
    return taken;
}

void zv_UIReferences::LeftRoom(bool quit) {
    if (quit) {
        if (LeaveRoomAction) LeaveRoomAction();
        return;
    }
    // The flag is set even where there is no pause menu, so the pause key can still answer the
    // question with no.
    leaveConfirmationVisible = true;
    if (auto* menu = HudInstanceOf<zv_PauseMenuBase>(GetWorld())) {
        if (!menu->isMenuOpen) menu->OpenMenu();
        menu->OpenWindow(std::string(zv_PauseMenuBase::LeaveWindowName));
    }
}

void zv_UIReferences::ConfirmLeave(bool yes) {
    leaveConfirmationVisible = false;
    auto* menu = HudInstanceOf<zv_PauseMenuBase>(GetWorld());
    // A no goes back to the menu's main window and leaves the menu open; a yes closes it before
    // the leave action runs.
    if (menu && !yes) menu->OpenWindow(std::string(zv_PauseMenuBase::MenuWindowName));
    if (menu && yes) menu->CloseMenu();
    if (yes && LeaveRoomAction) LeaveRoomAction();
}

std::string zv_UIReferences::LeaveQuestion() const {
    return std::string(zv_GameTexts::LeaveMatchWarning);
}

const std::string& zv_UIReferences::SpawnProtectionText() {
    return GetWorld().Service<zv_PlayerHud>().SpawnProtection;
}

// The kill camera.

zv_KillCam& zv_KillCam::Of(World& world) {
    // Looking for an existing camera first keeps callers of this method on one and the same
    // camera.
    if (auto* camera = world.FindComponent<zv_KillCam>()) return *camera;
    GameObject& object = world.CreateObject("KillCamera");
    auto& camera = object.AddComponent<zv_KillCam>();
    // It draws only while it has somebody to show.
    zv_CameraIdentity::Identify(object, CameraDepth::KillCam);
    zv_CameraIdentity::Show(object, false);
    return camera;
}

void zv_KillCam::OnStart() {
    Object().SetParent(nullptr);
    cameraType = GameDataOf(GetWorld()).killCameraType;
}

// The camera goes with its match's scene, while the hub stays with the world for the next match.
void zv_KillCam::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    Listen(_listeners, hub.onLocalPlayerSpawn, [this] { OnLocalSpawn(); });
}

void zv_KillCam::OnDisable() {
    Unlisten(_listeners);
}

void zv_KillCam::SetTarget(const zv_KillCamInfo& info, GameObject* ownBody) {
    GameObject* found = info.TargetName.empty() ? nullptr : GetWorld().Find(info.TargetName);
    if (found && found == ownBody) found = nullptr;
    if (!found && ownBody) found = ownBody;
    if (found) {
        target = found;
        // The name is kept beside the pointer because `OnLateUpdate` finds the target anew by it.
        _targetName = found->Name();
    }
    if (!target) return;
    PositionedAndLookAt();
    const Vec3 angles = Object().EulerAngles();
    _x = angles.y;
    // Angles above 180 become negative, 350 turning into -10. Otherwise the pitch clamp in
    // `OnLateUpdate` would take a slight upward view of 350 for its upper limit of 80.
    _y = angles.x > 180 ? angles.x - 360 : angles.x;
    Show(true);
}

void zv_KillCam::PositionedAndLookAt() {
    const Vec3 focus = target->Position() + Vec3{0, 1, 0};
    Vec3 behind = target->Forward() * -BehindDistance + Vec3{0, AboveDistance, 0};
    RaycastHit hit;
    const CastOptions options{AllLayers, true, &target->Root()};
    if (GetWorld().Physics().Raycast(focus, behind.Normalized(), behind.Length(), hit, options)) {
        // A wall 2 units away puts the camera at 1.8, short of the surface; one at 0.6 gives
        // `distanceMin`, 0.5. The target's own root is left out of the ray, which starts inside
        // it.
        behind = behind.Normalized() * std::max(hit.Distance - 0.2f, distanceMin);
    }
    Object().SetPosition(focus + behind);
    Object().LookAt(focus);
}

void zv_KillCam::OnLateUpdate() {
    if (!Showable) return;
    // Looked up by name each frame: the target may be gone, as a body is a moment after its death.
    target = _targetName.empty() ? nullptr : GetWorld().Find(_targetName);
    if (!target || target->IsBeingDestroyed()) return;
    const Vec3 focus = target->Position() + Vec3{0, 1, 0};
    // In this mode the camera only turns; it stays where `PositionedAndLookAt` placed it.
    if (cameraType == KillCameraType::ObserveDeath) {
        Object().LookAt(focus);
        return;
    }
    float working = distance;
    RaycastHit hit;
    const Quat turn = Quat::Euler(_y, _x, 0);
    const Vec3 back = turn * Vec3{0, 0, -1};
    if (GetWorld().Physics().SphereCast(focus, 0.2f, back, distance, hit, {AllLayers, true, &target->Root()})) {
        working = hit.Distance - 0.21f;
    }
    auto& input = GetWorld().Service<zv_GameInput>();
    // Yaw speed grows with the distance in use: a mouse step of 1 turns 24 degrees at distance 10
    // but 4.8 at 2. Pitch moves 2.4 at either.
    _x += input.MouseX() * xSpeed * working * 0.02f;
    _y -= input.MouseY() * ySpeed * 0.02f;
    if (_y < -360) _y += 360;
    if (_y > 360) _y -= 360;
    _y = std::clamp(_y, yMinLimit, yMaxLimit);
    const Quat rotation = Quat::Euler(_y, _x, 0);
    Object().SetPose(focus + rotation * Vec3{0, 0, -working}, rotation);
}

void zv_KillCam::SetActive(bool active) {
    Show(active && target);
    if (!active) {
        target = nullptr;
        // The name must go along with the pointer, or the next lookup by name could bring the
        // target back.
        _targetName.clear();
    }
}

void zv_KillCam::Show(bool shown) {
    Showable = shown;
    zv_CameraIdentity::Show(Object(), shown);
}

void zv_KillCam::OnLocalSpawn() {
    SetActive(false);
    CurrentTarget = -1;
}

void zv_KillCam::ChangeTarget(bool next) {
    const std::vector<GameObject*> actors = PlayerMatchOf(GetWorld()).OtherActors();
    if (actors.empty()) return;
    const int count = static_cast<int>(actors.size());
    // With three actors, next leads from 2 to 0, and previous leads from 0, or from the initial
    // -1, to 2.
    CurrentTarget = next ? (CurrentTarget + 1) % count : (CurrentTarget <= 0 ? count : CurrentTarget) - 1;
    SpectPlayer(*actors[CurrentTarget]);
}

void zv_KillCam::SpectPlayer(GameObject& player) {
    target = &player;
    _targetName = player.Name();
    GetWorld().Service<zv_KillCamInfo>().TargetName = _targetName;
    PositionedAndLookAt();
    const Vec3 angles = Object().EulerAngles();
    _x = angles.y;
    _y = angles.x > 180 ? angles.x - 360 : angles.x;
    Show(true);
}

}  // namespace pelmix::shooter
