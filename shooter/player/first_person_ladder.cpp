// The first-person controller on a ladder: taking it at its trigger, the climb, the jump off it and the walk to its
// ends.
#include "shooter/player/first_person_controller.h"

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/player/ladder.h"

namespace pelmix::shooter {
namespace {

// Added to the clock each time the capsule is switched back on, to give
// controllerMoveBlockedUntil.
constexpr double ReenableBlockSeconds = 0.15;
constexpr float LadderExitImpact = 0.5f;
constexpr float LadderJumpPush = 20;
constexpr const char* LadderPrompt = "Jump off of ladder";

}  // namespace

// Ignored while already climbing, so a second trigger of the same ladder cannot restart the
// attach. The ladder is looked for among the trigger's parents, and one without both ends is only
// logged.
void zv_FirstPersonController::CheckLadderTrigger(Collider& trigger) {
    if (isClimbing) return;
    GameObject& object = trigger.Object();
    if (!object.Parent()) return;
    zv_Ladder* ladder = object.GetComponentInParent<zv_Ladder>();
    if (!ladder || !ladder->CanUse()) return;
    if (!ladder->IsValid()) {
        Log::Warning(
            "[Ladder] '{}' is missing its Top/Bottom colliders — assign them in the Inspector. Ignoring this "
            "ladder.",
            ladder->Object().Name());
        return;
    }
    Stop();
    m_Ladder = ladder;
    ladder->SetUpBounds(*_references);
    // Saved before control is switched off: the callback below gives back this value, so a player
    // who had no control before the ladder does not gain it by attaching.
    wasControllableBeforeLadder = isControlable;
    isControlable = false;
    JumpInmune = true;
    jumpPressed = false;
    SetActiveClimbing(true);
    const Vec3 target = ladder->GetAttachPosition(object, _capsule->CapsuleHeight());
    overrideNextLandEvent = true;
    StartMoveTo(target, [this, ladder] {
        isControlable = wasControllableBeforeLadder;
        ladder->Status = LadderStatus::Climbing;
    });
}

void zv_FirstPersonController::SetActiveClimbing(bool active) {
    isClimbing = active;
    State = active ? PlayerState::Climbing : PlayerState::Idle;
    auto& texts = GetWorld().Service<zv_InputInteractionIndicator>();
    if (active) {
        // Pressed, the prompt jumps off as the jump key does.
        texts.ShowIndication(GetWorld().Service<zv_Input>().GetButtonName("Jump"), LadderPrompt,
                             [this] { jumpPressed = true; });
    } else {
        texts.SetActiveIfSame(false, LadderPrompt);
    }
}

// Has two modes, chosen by the ladder's status: climbing along it under input, or, once it is
// detaching, one scripted glide to the nearest exit.
void zv_FirstPersonController::LadderStep() {
    if (m_Ladder->Status != LadderStatus::Detaching) {
        // Only the vertical input counts, along the ladder's own axis: an input of 0.5 at a
        // climbSpeed of 1 moves 0.5 units a second.
        desiredMove = (m_Ladder->Object().Rotation() * forwardVector) * m_Input.y;
        targetDirection = desiredMove * climbSpeed;
        if (jumpPressed) {
            SetActiveClimbing(false);
            m_Ladder->JumpOut();
            m_Ladder = nullptr;
            // The push is backward, away from where the body faces, and the upward part is then
            // set to jumpSpeed. m_Ladder is already null here, which is why the limits are tested
            // for it below.
            targetDirection = Object().Forward() * -LadderJumpPush;
            targetDirection.y = jumpSpeed;
            moveDirection = targetDirection;
            m_Jump = jumpPressed = false;
            lastJumpTime = Now();
        }
        if (CanMoveController()) _capsule->Move(targetDirection * GetWorld().Time().SmoothDeltaTime);
        if (m_Ladder) m_Ladder->WatchLimits();
        return;
    }
    // The glide takes many steps. Without this mark each of them would start it again from the
    // beginning and it would never arrive.
    if (m_Ladder->Exiting) return;
    m_Ladder->Exiting = true;
    isControlable = false;
    zv_Ladder* ladder = m_Ladder;
    StartMoveTo(ladder->GetNearestExitPosition(Object().Position()), [this, ladder] {
        SetActiveClimbing(false);
        ladder->JumpOut();
        m_Ladder = nullptr;
        isControlable = true;
        GetWorld().Service<zv_EventHandler>().DispatchPlayerLandEvent(LadderExitImpact);
    });
}

// Replaces a glide under way, whose onFinish then never runs. That glide had left the capsule off,
// so it is switched on first.
void zv_FirstPersonController::StartMoveTo(Vec3 position, std::function<void()> onFinish) {
    if (ladderMoveRoutine) {
        StopRoutine(ladderMoveRoutine);
        ladderMoveRoutine = {};
    }
    if (_capsule && !_capsule->Enabled()) ReenableController();
    ladderMoveRoutine = StartRoutine(MoveTo(position, std::move(onFinish)));
}

// Takes half a second whatever the distance, as t grows by 2 a second; the clamp keeps a long last
// frame from overshooting the target.
Routine zv_FirstPersonController::MoveTo(Vec3 position, std::function<void()> onFinish) {
    const Vec3 start = Object().LocalPosition();
    _capsule->SetEnabled(false);
    float t = 0;
    while (t < 1) {
        co_await NextFrame();
        t += 2 * GetWorld().Time().DeltaTime;
        Object().SetLocalPosition(Lerp(start, position, Clamp01(t)));
    }
    ReenableController();
    // Cleared before the callback, so that a glide started in there keeps its own id.
    ladderMoveRoutine = {};
    if (onFinish) onFinish();
}

void zv_FirstPersonController::ReenableController() {
    if (!_capsule) return;
    if (_capsule->StepOffset <= 0) _capsule->StepOffset = defaultStepOffset;
    _capsule->SetEnabled(true);
    controllerMoveBlockedUntil = Now() + ReenableBlockSeconds;
}

}  // namespace pelmix::shooter
