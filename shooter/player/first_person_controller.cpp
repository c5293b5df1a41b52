/*
 * Drives the local player's body in three steps that share State and the velocities. The physics
 * step turns input into a speed and a target velocity. The frame update reads jump and crouch,
 * follows the ground and the height of a fall, and announces changes of state. The late update
 * turns the view, eases the applied velocity toward the target and moves the capsule by it. State
 * picks the speed, the kind of step in the air and the height of the body.
 * InitializeLocalController has to find a capsule first, since all three steps return without one.
 */
#include "shooter/player/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_input.h"
#include "shooter/core/sounds.h"
#include "shooter/core/utility.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/ladder.h"
#include "shooter/player/player_match.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {
namespace {

// A heavy gun never stops the player: the speed it leaves is at least this.
constexpr float MinimumSpeed = 1.75f, MinimumStealthSpeed = 1;
// A landing this soon after leaving the ground is a step, not a fall.
constexpr double ShortFallSeconds = 0.4;
constexpr float ShortFallImpact = 0.2f;
// The head needs this much room above the feet to stand.
constexpr float StandingRoom = 2.05f;
// Beyond this the slope is a wall and pushes nothing.
constexpr float SteepestSlope = 75;
// A climber's steps: how fast he must move for them, and how often.
constexpr float ClimbStepSpeed = 0.3f;
constexpr double ClimbStepSeconds = 0.5;
// How far above and below the feet the ground must be for the body to stand, not hang on a ledge's rim.
constexpr float LipProbe = 0.1f;

}  // namespace

double zv_FirstPersonController::Now() const {
    return GetWorld().Time().Time;
}

void zv_FirstPersonController::OnCreate() {
    _references = PlayerReferencesOf(Object());
}

void zv_FirstPersonController::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    Listen(_listeners, hub.onRoundEnd, [this] { OnRoundEnd(); });
    Listen(_listeners, hub.onChangeWeapon, [this](int) { OnChangeWeapon(); });
    Listen(_listeners, hub.onMatchStart, [this] { RefreshLocalControl(); });
    Listen(_listeners, hub.onMatchStateChanged, [this](MatchState state) {
        if (state == MatchState::Playing) RefreshLocalControl();
    });
    Listen(_listeners, hub.onGameSettingsChange, [this] { mouseLook.FetchSettings(GetWorld()); });
}

void zv_FirstPersonController::OnDisable() {
    Unlisten(_listeners);
}

// Without a capsule this returns before the rest is set up, and since EnsureLocalInitialized looks
// at the same pointer, a later call tries again.
void zv_FirstPersonController::InitializeLocalController() {
    if (!_references) _references = PlayerReferencesOf(Object());
    _capsule = Object().GetComponent<CharacterCapsule>();
    if (!_capsule) return;
    _capsule->OnHit = [this](const CapsuleHit& hit) {
        surfaceNormal = hit.Normal;
        surfacePoint = hit.Point;
    };
    footstep = Object().GetComponentInChildren<zv_Footstep>(true);
    if (CameraRoot) defaultCameraRPosition = CameraRoot->LocalPosition();
    // A server gets no sound source here, and without one Play only records what it was asked.
    if (!GetWorld().IsServer() && !_audio) _audio = &Object().AddComponent<SoundSource>();
    mouseLook.Init(GetWorld(), Object(), headRoot ? *headRoot : Object(), _references);
    lastJumpTime = Now();
    // DoJump sets the step offset to 0 and OnLand restores it from this copy.
    defaultStepOffset = _capsule->StepOffset;
    capsuleRadious = _capsule->CapsuleRadius() / 2;
    defaultHeight = _capsule->CapsuleHeight();
    RefreshLocalControl();
    if (!isControlable) StartRoutine(ControlSafetyNet());
}

void zv_FirstPersonController::EnsureLocalInitialized() {
    if (!_capsule) InitializeLocalController();
}

// Finish outweighs the match: while it is set, no later news of the match gives control back.
void zv_FirstPersonController::RefreshLocalControl() {
    IPlayerMatch& match = PlayerMatchOf(GetWorld());
    const bool playing = match.GameMatchState() == MatchState::Playing;
    isControlable = !Finish && (playing || match.HaveTimeStarted());
    if (isControlable) everControllableThisSpawn = true;
    Log::Debug("[ZORV-Diag] RefreshLocalControl: isControlable={} (timeStarted={} playing={})", isControlable,
               match.HaveTimeStarted(), playing);
}

// Looks again 1.5 and 4 seconds after the start, for a body that has not been given control by
// then. Real seconds keep it going when game time stands still. A player who has once had control
// is left alone, so control taken away later is not given back here.
Routine zv_FirstPersonController::ControlSafetyNet() {
    for (const double wait : {1.5, 2.5}) {
        co_await WaitRealSeconds(wait);
        if (!isControlable && !everControllableThisSpawn) RefreshLocalControl();
    }
}

// A value of 4 with a weapon weight of 3 would leave 1, which is raised to 1.75; in stealth it
// stays 1.
void zv_FirstPersonController::SetSpeed(float value) {
    const float floor = State == PlayerState::Stealth ? MinimumStealthSpeed : MinimumSpeed;
    _speed = std::max(value - WeaponWeight, floor);
}

bool zv_FirstPersonController::CanMoveController() const {
    return _capsule && _capsule->Enabled() && Object().ActiveInHierarchy() && Now() >= controllerMoveBlockedUntil;
}

float zv_FirstPersonController::GetSpeedOnState(PlayerState state, bool includeModifiers) const {
    float speed = WalkSpeed;
    if (state == PlayerState::Running) speed = runSpeed;
    if (state == PlayerState::Crouching) speed = crouchSpeed;
    if (state == PlayerState::Dropping) return dropTiltSpeedRange.y;
    return includeModifiers ? speed - WeaponWeight : speed;
}

Vec3 zv_FirstPersonController::GetLocalVelocity() const {
    return Object().InverseTransformDirection(Velocity);
}

// The count rises even when nothing can be heard, so a reader can tell the same sound asked for
// twice from one request.
void zv_FirstPersonController::Play(const std::string& name, float volume) {
    LastSound = {name, volume, LastSound.Count + 1};
    if (!_audio || name.empty()) return;
    _audio->SetClip(SynthesiseSound(name));
    _audio->Volume = volume;
    _audio->Play();
}

// The physics step: the input's target speed and the target velocity, or the ladder's.
void zv_FirstPersonController::OnFixedUpdate() {
    if (!_capsule || Finish || !CanMoveController()) return;
    const float step = GetWorld().Time().DeltaTime;
    if (!GetWorld().Service<InputGate>().Blocked()) {
        const float target = GetInput();
        // At a step of 0.02 seconds each pass closes 16 percent of the gap: from 0 toward 4 the
        // first gives 0.64. SetSpeed then applies the weight and the floor.
        desiredSpeed += (target - desiredSpeed) * Clamp01(step * 8);
        SetSpeed(desiredSpeed);
    } else if (State != PlayerState::Sliding) {
        m_Input = {};
    }
    if (isClimbing && m_Ladder)
        LadderStep();
    else
        MoveStep();
}

// Answers the speed to aim for and, on the way, settles State from the keys and the body's motion.
// The velocity is the one OnUpdate last read.
float zv_FirstPersonController::GetInput() {
    if (!isControlable) {
        m_Input = {};
        return 0;
    }
    auto& input = GetWorld().Service<zv_GameInput>();
    float h = input.Horizontal(), v = input.Vertical();
    if (State == PlayerState::Sliding) h = 0, v = 1;
    m_Input = {h, v};
    const float magnitude = std::sqrt(h * h + v * v);
    if (State != PlayerState::Climbing && State != PlayerState::Sliding) {
        // The zero lets the speed ease down to SetSpeed's floor, while m_Input still steers
        // DropStep and GlideStep.
        if (State == PlayerState::Dropping || State == PlayerState::Gliding) return 0;
        if (magnitude > 0 && State != PlayerState::Crouching) {
            // A key held while the body does not move counts as idle, not walking.
            if (VelocityMagnitude > 0) {
                const float forward = GetLocalVelocity().z;
                if (input.Run(GameInputType::Hold) && forward > 0.1f) {
                    State = runToAimBehave == PlayerRunToAimBehave::StopRunning && isAiming ? PlayerState::Walking
                                                                                            : PlayerState::Running;
                } else if (canStealthMode && input.Stealth(GameInputType::Hold) && VelocityMagnitude > 0.1f) {
                    State = PlayerState::Stealth;
                } else {
                    State = PlayerState::Walking;
                }
            } else if (State != PlayerState::Jumping) {
                State = PlayerState::Idle;
            }
        } else if (isGrounded() && State != PlayerState::Crouching && State != PlayerState::Jumping) {
            State = PlayerState::Idle;
        }
    }
    float target;
    if (Crounching) {
        target = (State == PlayerState::Crouching ? crouchSpeed : runSpeed) + (State == PlayerState::Sliding ? 1 : 0);
    } else {
        target = State == PlayerState::Running && isGrounded() ? runSpeed : WalkSpeed;
        if (State == PlayerState::Stealth) target = stealthSpeed;
    }
    // A diagonal of (1, 1) has length 1.41 and becomes (0.71, 0.71), so it is no faster than
    // straight ahead; a half-pressed stick keeps its smaller values.
    if (magnitude > 1) {
        m_Input.x /= magnitude;
        m_Input.y /= magnitude;
    }
    if (RunFovEffect) {
        const float wanted = State == PlayerState::Running && isGrounded() ? runFOVAmount : 0;
        RunFov += (wanted - RunFov) * Clamp01(GetWorld().Time().DeltaTime * 6);
    }
    return target;
}

void zv_FirstPersonController::OnUpdate() {
    if (!_capsule) return;
    Velocity = _capsule->Velocity();
    VelocityMagnitude = Velocity.Length();
    if (Finish) return;
    MovementInput();
    GroundDetection();
    // Compared once a frame, after input and ground have had their say. Changes made by the
    // physics step are announced here too, and a state that was left and regained in between is
    // not.
    if (State != lastState) {
        OnStateChanged(lastState, State);
        lastState = State;
    }
    if (footstep && isClimbing && VelocityMagnitude > ClimbStepSpeed && Now() - lastClimbStep > ClimbStepSeconds) {
        // Hands and feet on the rungs.
        lastClimbStep = Now();
        PlayFootStepSound();
    }
    if (footstep && isGrounded() && VelocityMagnitude > 0.5f && State != PlayerState::Sliding) {
        // Until the weapon's bob sets the pace of the steps, the speed does.
        footstep->SetVolumeMuliplier(State == PlayerState::Stealth || State == PlayerState::Crouching
                                         ? footstep->stealthModeVolumeMultiplier
                                         : 1);
        footstep->UpdateStep(VelocityMagnitude);
    }
}

// Both entering and leaving a crouch or slide start the blend, so the capsule's height follows
// State however it was changed.
void zv_FirstPersonController::OnStateChanged(PlayerState from, PlayerState to) {
    auto crouchLike = [](PlayerState state) {
        return state == PlayerState::Crouching || state == PlayerState::Sliding;
    };
    if (crouchLike(from) || crouchLike(to)) StartCrouchBlend();
    GetWorld().Service<zv_EventHandler>().DispatchLocalPlayerStateChange(from, to);
}

void zv_FirstPersonController::MovementInput() {
    auto& input = GetWorld().Service<zv_GameInput>();
    const bool jumpDown = isControlable && input.Jump(GameInputType::Down);
    jumpPressed |= jumpDown;
    if (State == PlayerState::Sliding) {
        // The speed wears off by slideFriction each second. Jumping out only sets the request;
        // MoveStep makes the jump.
        slideForce -= GetWorld().Time().DeltaTime * slideFriction;
        SetSpeed(slideForce);
        if (!jumpDown) return;
        State = PlayerState::Jumping;
        m_Jump = true;
        return;
    }
    if (!isControlable) return;
    if (m_Jump) {
        if (State == PlayerState::Jumping || State == PlayerState::Climbing) return;
    } else if (State != PlayerState::Crouching) {
        // The press is kept in m_Jump until MoveStep uses it, because the key is down for one
        // frame and no physics step may fall in it. A press in the air is kept the same way and
        // acts on landing.
        if (Now() - lastJumpTime > JumpMinRate) m_Jump = jumpDown;
        if (State == PlayerState::Jumping || State == PlayerState::Climbing) return;
    }
    if (forcedCrouch) return;
    if (KeepToCrouch) {
        const bool held = input.Crouch(GameInputType::Hold);
        if (held != lastCrouchState) {
            Crounching = held;
            OnCrouchChanged();
            lastCrouchState = held;
        }
    } else if (input.Crouch(GameInputType::Down)) {
        Crounching = !Crounching;
        OnCrouchChanged();
    }
}

void zv_FirstPersonController::GroundDetection() {
    const bool grounded = isGrounded();
    const float height = Object().Position().y;
    if (m_PreviouslyGrounded && !grounded && !isFalling) {
        // Measured from where the body last stood: the move that left the ground has already sunk it a little.
        PostGroundVerticalPos = lastGroundedHeight;
        HigherPointOnJump = lastGroundedHeight;
        isFalling = true;
        fallingTime = Now();
    } else if (!m_PreviouslyGrounded && grounded) {
        OnLand();
    }
    if (isFalling && height != PostGroundVerticalPos) {
        // 0 means undecided: the first height that differs from the take-off mark makes it a rise
        // (1) or a fall (-1), and CalculateFall measures by that.
        if (JumpDirection == 0) {
            JumpDirection = height > PostGroundVerticalPos ? 1 : -1;
        } else if (JumpDirection == 1) {
            // Rising, the mark follows the body; falling, it keeps the highest point.
            if (height < PostGroundVerticalPos)
                HigherPointOnJump = PostGroundVerticalPos;
            else
                HigherPointOnJump = PostGroundVerticalPos = height;
        }
    }
    // Walking off an edge starts the fall with no vertical target; a jump must keep its upward
    // one.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) targetDirection.y = 0;
    // Setting Idle is enough to rise, since OnUpdate compares states right after this and starts
    // the blend.
    if (forcedCrouch && GetWorld().Time().FrameCount % 10 == 0 && !IsHeadBlocked()) {
        forcedCrouch = false;
        State = PlayerState::Idle;
        GetWorld().Service<zv_PlayerHud>().PlayerStateIcon = StandIcon;
    }
    m_PreviouslyGrounded = grounded;
    // The body stands where there is ground right under its middle; rounding a ledge's lip it already sinks.
    if (grounded) {
        RaycastHit hit;
        if (GetWorld().Physics().Raycast(Object().Position() + Vec3{0, LipProbe, 0}, Vec3::Down(), 2 * LipProbe, hit,
                                         {AllLayers, true, &Object()})) {
            lastGroundedHeight = height;
        }
    }
}

void zv_FirstPersonController::OnLand() {
    if (isClimbing) return;
    auto& hub = GetWorld().Service<zv_EventHandler>();
    isFalling = false;
    if (overrideNextLandEvent) {
        // A ladder's glide ends here: no fall is weighed, and the ladder's immunity is spent with it.
        overrideNextLandEvent = false;
        JumpInmune = false;
    } else {
        hub.DispatchPlayerLandEvent(CalculateFall());
    }
    JumpDirection = 0;
    // CalculateFall has to run before this is set, so that a body that has not landed before takes
    // no damage from its first landing.
    haslanding = true;
    targetDirection.y = 0;
    m_Jumping = false;
    _capsule->StepOffset = defaultStepOffset;
    if (State != PlayerState::Crouching) State = PlayerState::Idle;
}

// Besides measuring, this deals the damage and plays the sound. A rise from 2 to a top of 3 and a
// landing at 0 gives 3, from the highest point; a step off a ledge at 2 gives 2, from where the
// body last stood.
float zv_FirstPersonController::CalculateFall() {
    const float height = Object().Position().y;
    float fall = 0;
    if (JumpDirection == -1)
        fall = std::abs(PostGroundVerticalPos - height);
    else if (JumpDirection == 1)
        fall = HigherPointOnJump - height;
    if (!FallDamage || !hasTouchGround || !haslanding) {
        Play(landSound, 1);
    } else if (JumpInmune) {
        // The immunity covers one landing and is spent even if the fall was short.
        JumpInmune = false;
    } else if (Now() - fallingTime <= ShortFallSeconds) {
        GetWorld().Service<zv_EventHandler>().DispatchPlayerLandEvent(ShortFallImpact);
    } else {
        // With a DeathFallDistance of 15, a fall of 6 does 40 damage once it exceeds
        // SafeFallDistance, and sounds at volume 0.4 either way.
        if (fall > SafeFallDistance && _references && _references->playerHealthManager) {
            _references->playerHealthManager->DoFallDamage(
                static_cast<int>(std::floor(fall / DeathFallDistance * 100)));
        }
        Play(landSound, std::clamp(fall / DeathFallDistance, 0.05f, 1.f));
        fallingTime = Now();
    }
    return fall;
}

void zv_FirstPersonController::MoveStep() {
    if (!isGrounded()) {
        if (State == PlayerState::Gliding)
            GlideStep();
        else if (State == PlayerState::Dropping)
            DropStep();
        else
            AirStep();
        return;
    }
    SurfaceStep();
    hasTouchGround = true;
    // Presses the body to the ground. This must come before DoJump, which replaces it with the
    // jump's speed.
    moveDirection.y = -m_StickToGroundForce;
    if (m_Jump || hasPlatformJump) DoJump();
}

void zv_FirstPersonController::SurfaceStep() {
    desiredMove = Object().TransformDirection({m_Input.x, 0, m_Input.y});
    const float half = _capsule->CapsuleHeight() / 2;
    RaycastHit hit;
    CastOptions options{AllLayers, true, &Object()};
    // The cast starts at the body's middle and reaches just below the feet. On a miss the last
    // normal stays in use.
    if (GetWorld().Physics().SphereCast(Object().Position() + Vec3{0, half, 0}, capsuleRadious, Vec3::Down(),
                                        half + _capsule->SkinWidth * 2, hit, options)) {
        groundNormal = hit.Normal;
    }
    if (groundNormal.SqrLength() > 1e-12f) desiredMove = ProjectOnPlane(desiredMove, groundNormal.Normalized());
    // The projection is not stretched back to full length: straight up a 45 degree slope the
    // forward part is 0.5, so the body crosses the ground at half speed.
    targetDirection.x = desiredMove.x * _speed;
    targetDirection.z = desiredMove.z * _speed;
    SlopePush();
}

// Works on the last surface the capsule touched, and only between its SlopeLimit and the wall
// angle. upSlope points uphill along the surface, so subtracting it pushes the body down and off.
void zv_FirstPersonController::SlopePush() {
    if (surfaceNormal.SqrLength() < 1e-12f) return;
    const Vec3 normal = surfaceNormal.Normalized();
    const float angle = Angle(Vec3::Up(), normal);
    if (angle >= SteepestSlope || angle <= _capsule->SlopeLimit) return;
    const Vec3 upSlope = Vec3::Up() - normal * Dot(Vec3::Up(), normal);
    const float strength = slideSpeed + 1 + GetWorld().Time().DeltaTime;
    // Only across: the stick to the ground keeps the body on the slope.
    targetDirection.x -= upSlope.x * strength;
    targetDirection.z -= upSlope.z * strength;
}

void zv_FirstPersonController::AirStep() {
    const float step = GetWorld().Time().DeltaTime;
    const Vec3 gravity = GetWorld().Physics().Gravity();
    // Clamping the forward input leaves the back key without effect in the air. Momentum carries
    // the take-off's direction on and fades each step.
    desiredMove = Object().Right() * m_Input.x + Object().Forward() * Clamp01(m_Input.y) + momentum;
    // Added up step by step, so the fall gains speed; DropStep and GlideStep set theirs afresh and
    // build up none.
    targetDirection.y += gravity.y * m_GravityMultiplier * step;
    targetDirection.x = desiredMove.x * _speed * AirControlMultiplier;
    targetDirection.z = desiredMove.z * _speed * AirControlMultiplier;
    momentum += (Vec3{} - momentum) * Clamp01(step * momentunDecaySpeed);
}

void zv_FirstPersonController::DropStep() {
    const float step = GetWorld().Time().DeltaTime;
    const float pitch = mouseLook.VerticalAngle();
    // Looking down 45 degrees gives 0.5, halfway through the tilt range; level or upward views,
    // whose angles are 0 or above 180, give 0.
    const float t = pitch > 0 && pitch < 180 ? Clamp01(pitch / 90) : 0;
    const GameObject& head = headRoot ? *headRoot : Object();
    desiredMove = head.Forward() * Clamp01(m_Input.y);
    if (desiredMove.y > 0) desiredMove.y = 0;
    const float scale = Lerp(m_GravityMultiplier * dropTiltSpeedRange.x, m_GravityMultiplier * dropTiltSpeedRange.y, t);
    targetDirection = GetWorld().Physics().Gravity() * scale * step + desiredMove * dropControlSpeed;
    // This move comes on top of the eased one that OnLateUpdate makes from the same target.
    _capsule->Move(targetDirection * step);
}

void zv_FirstPersonController::GlideStep() {
    const float step = GetWorld().Time().DeltaTime;
    desiredMove = Object().Forward() * m_Input.y + Object().Right() * m_Input.x;
    targetDirection.x = AirControlMultiplier * 5 * desiredMove.x * _speed;
    targetDirection.z = AirControlMultiplier * 5 * desiredMove.z * _speed;
    targetDirection.y = GetWorld().Physics().Gravity().y * m_GravityMultiplier * 15 * step;
    _capsule->Move(targetDirection * step);
}

void zv_FirstPersonController::DoJump() {
    const float speed = hasPlatformJump ? PlatformJumpForce : jumpSpeed;
    momentum = desiredMove * jumpMomentumBooster;
    // Both velocities are set, or OnLateUpdate's easing would hold the take-off back.
    moveDirection.y = targetDirection.y = speed;
    Play(jumpSound, 1);
    m_Jump = false;
    m_Jumping = true;
    hasPlatformJump = false;
    if (State == PlayerState::Sliding) mouseLook.SetTiltAngle(0);
    Crounching = false;
    GetWorld().Service<zv_PlayerHud>().PlayerStateIcon = StandIcon;
    State = PlayerState::Jumping;
    lastJumpTime = Now();
    _capsule->StepOffset = 0;
    _capsule->Move(moveDirection * GetWorld().Time().DeltaTime);
}

void zv_FirstPersonController::DoSlide() {
    // The wait counts from the end of the last slide: a slideTime of 1 with a slideCoolDown of 1.2
    // gives 1.2 seconds.
    if (Now() - lastSlideTime < slideTime * slideCoolDown || m_Jumping) return;
    const Vec3 start = Object().Position() + _capsule->CapsuleCenter() - feetPositionOffset +
                       Object().Forward() * _capsule->CapsuleRadius();
    RaycastHit hit;
    // Anything within one unit ahead refuses the slide, and the player is left in the plain crouch
    // that OnCrouchChanged has set.
    if (GetWorld().Physics().Linecast(start, start + Object().Forward(), hit, {AllLayers, true, &Object()})) return;
    State = PlayerState::Sliding;
    slideForce = slideSpeed;
    SetSpeed(slideSpeed);
    mouseLook.SetTiltAngle(slideCameraTiltAngle);
    Play(slideSound, 0.7f);
    mouseLook.UseOnlyCameraRotation();
    // The lambda takes its values as parameters because a coroutine keeps those in its own frame,
    // while captures would die with the lambda at the end of this statement. The timer runs its
    // full time even when the player jumps out of the slide.
    StartRoutine([](zv_FirstPersonController* self, float seconds) -> Routine {
        co_await WaitSeconds(seconds);
        self->EndSlide();
    }(this, slideTime));
}

// Also runs after a slide that was jumped out of, so a Jumping state is left alone.
void zv_FirstPersonController::EndSlide() {
    if (Crounching)
        State = PlayerState::Crouching;
    else if (State != PlayerState::Jumping)
        State = PlayerState::Idle;
    Crounching = false;
    StartCrouchBlend();
    lastSlideTime = Now();
    mouseLook.SetTiltAngle(0);
    mouseLook.PortBodyOrientationToCamera();
}

// MoveStep looks at this state only in the air, and OnLand ends it.
void zv_FirstPersonController::DoDrop() {
    if (isGrounded()) {
        Log::Info("Can't drop when player is in a surface");
        return;
    }
    State = PlayerState::Dropping;
}

void zv_FirstPersonController::DoGliding() {
    if (isGrounded()) {
        Log::Info("Can't gliding when player is in a surface");
        return;
    }
    State = PlayerState::Gliding;
}

void zv_FirstPersonController::Stop() {
    m_Input = {};
    moveDirection = desiredMove = targetDirection = {};
    State = PlayerState::Idle;
}

// Only stores the request, which MoveStep carries out when the body is on the ground; the immunity
// is for the landing that follows.
void zv_FirstPersonController::PlatformJump(float force) {
    PlatformJumpForce = force;
    hasPlatformJump = true;
    JumpInmune = true;
}

void zv_FirstPersonController::OnCrouch() {
    if (!_capsule || !isControlable || forcedCrouch) return;
    Crounching = !Crounching;
    OnCrouchChanged();
}

void zv_FirstPersonController::OnJump() {
    if (!_capsule || !isControlable || m_Jump || State == PlayerState::Crouching) return;
    m_Jump = true;
}

void zv_FirstPersonController::OnCrouchChanged() {
    auto& hud = GetWorld().Service<zv_PlayerHud>();
    if (Crounching) {
        State = PlayerState::Crouching;
        hud.PlayerStateIcon = CrouchIcon;
        if (canSlide && VelocityMagnitude > WalkSpeed && GetLocalVelocity().z > 0.1f) DoSlide();
        return;
    }
    if (IsHeadBlocked()) {
        // Crounching is false by now but State stays Crouching; the flag tells GroundDetection to
        // finish the rise later.
        forcedCrouch = true;
        return;
    }
    State = PlayerState::Idle;
    hud.PlayerStateIcon = StandIcon;
}

// Probes only what is missing: a capsule 1.2 high is checked for another 0.85 above its top.
bool zv_FirstPersonController::IsHeadBlocked() const {
    const float height = _capsule->CapsuleHeight();
    const Vec3 top = Object().Position() + _capsule->CapsuleCenter() + Vec3::Up() * (height / 2);
    RaycastHit hit;
    return GetWorld().Physics().Raycast(top, Vec3::Up(), StandingRoom - height, hit, {AllLayers, true, &Object()});
}

void zv_FirstPersonController::StartCrouchBlend() {
    if (crouchRoutine) StopRoutine(crouchRoutine);
    crouchRoutine = StartRoutine(CrouchBlend());
}

// The target is chosen once at the start, so a change of state needs a new blend, which starts
// from the height reached so far. The centre stays at half the height to keep the feet in place.
Routine zv_FirstPersonController::CrouchBlend() {
    const bool low = Crounching || State == PlayerState::Sliding || State == PlayerState::Crouching;
    const float targetHeight = low ? crouchHeight : defaultHeight;
    const Vec3 targetCenter{0, targetHeight / 2, 0};
    const float startHeight = _capsule->CapsuleHeight();
    const Vec3 startCenter = _capsule->CapsuleCenter();
    const Vec3 startCamera = CameraRoot ? CameraRoot->LocalPosition() : Vec3{};
    Vec3 targetCamera = defaultCameraRPosition;
    // The eyes sink as much as the capsule: from 2 to 1.2 the camera goes down 0.8.
    if (low) targetCamera = {startCamera.x, defaultCameraRPosition.y - (defaultHeight - targetHeight), startCamera.z};
    float done = 0;
    while (true) {
        // Despite its name this is a time in seconds: 0.25 completes the blend in a quarter
        // second.
        done += GetWorld().Time().DeltaTime / crouchTransitionSpeed;
        const float t = Clamp01(done);
        _capsule->SetCapsule(_capsule->CapsuleRadius(), Lerp(startHeight, targetHeight, t),
                             Lerp(startCenter, targetCenter, t));
        if (CameraRoot) CameraRoot->SetLocalPosition(Lerp(startCamera, targetCamera, t));
        co_await NextFrame();
        if (done >= 1) break;
    }
    // Cleared so that the next StartCrouchBlend does not stop a routine that has ended.
    crouchRoutine = {};
}

// The late frame: the look, then the applied velocity eased toward the target and the capsule moved by it.
void zv_FirstPersonController::OnLateUpdate() {
    if (!_capsule) return;
    UpdateMouseLook();
    if (Finish || !CanMoveController()) return;
    const float delta = GetWorld().Time().DeltaTime;
    moveDirection += (targetDirection - moveDirection) * Clamp01(acceleration * delta);
    m_CollisionFlags = _capsule->Move(moveDirection * delta);
}

void zv_FirstPersonController::UpdateMouseLook() {
    const float delta = GetWorld().Time().DeltaTime;
    mouseLook.Update(delta);
    if (GetWorld().Service<zv_GameInput>().InputFocus != ZORVInputFocus::Player) return;
    mouseLook.UpdateLook(GetWorld(), isClimbing ? m_Ladder : nullptr);
}

void zv_FirstPersonController::PlayFootStepSound() {
    if (!footstep || State == PlayerState::Sliding || State == PlayerState::InVehicle) return;
    // Tested before the ground, since a climber may be off it and must still be heard.
    if (isClimbing) {
        footstep->PlayStepForTag("Generic");
        return;
    }
    if (!isGrounded()) return;
    footstep->SetVolumeMuliplier(
        State == PlayerState::Stealth || State == PlayerState::Crouching ? footstep->stealthModeVolumeMultiplier : 1);
    footstep->DetectAndPlaySurface();
}

void zv_FirstPersonController::OnAimChange(bool aiming) {
    isAiming = aiming;
    mouseLook.OnAimChange(aiming);
}

void zv_FirstPersonController::OnChangeWeapon() {
    isAiming = false;
    // No gun manager means no weight; without references the old weight stays.
    if (_references) WeaponWeight = _references->gunManager ? _references->gunManager->CurrentWeaponWeight() : 0;
}

void zv_FirstPersonController::OnRoundEnd() {
    Finish = true;
    isControlable = false;
    Stop();
}

void zv_FirstPersonController::OnTriggerEnter(Collider& trigger) {
    if (!_capsule || !_references || !_references->Mine()) return;
    GameObject& object = trigger.Object();
    if (object.CompareTag("JumpPad")) {
        if (Level* level = CurrentLevel(GetWorld())) {
            for (const JumpPadInfo& pad : level->JumpPads) {
                if (pad.Object != &object) continue;
                PlatformJump(pad.Force);
                Play("jump-pad", 1);
            }
        }
        // Returns for any object with the tag, so a pad never reaches the ladder test.
        return;
    }
    CheckLadderTrigger(trigger);
}

}  // namespace pelmix::shooter
