// The local player's movement on his character capsule: input to a body state and a target velocity each physics
// step, the applied velocity smoothed toward it and moved each late frame; walking, running, stealth, crouching,
// sliding, jumps and jump pads, air control, falls and their damage, footsteps, and the hand-over to ladders.
// Copies of other players carry the controller switched off.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/core/records.h"
#include "shooter/engine/character.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/mouse_look.h"

namespace pelmix::shooter {

class zv_Ladder;
class zv_PlayerReferences;
class zv_Footstep;
class SoundSource;

enum class PlayerRunToAimBehave { BlockAim = 0, StopRunning = 1, AimWhileRunning = 2 };

class zv_FirstPersonController final : public zv_KilnBehaviour {
public:
    // Settings of the template.
    float WalkSpeed = 4.5f, runSpeed = 8, stealthSpeed = 1, crouchSpeed = 2, slideSpeed = 10, climbSpeed = 1;
    float jumpSpeed = 6;
    float acceleration = 9;
    float crouchTransitionSpeed = 0.25f, crouchHeight = 1.4f;
    bool canSlide = true;
    float slideTime = 0.75f, slideFriction = 10, slideCoolDown = 1.2f, slideCameraTiltAngle = -22;
    float JumpMinRate = 0.82f, jumpMomentumBooster = 2, momentunDecaySpeed = 5, AirControlMultiplier = 0.8f;
    float m_StickToGroundForce = 5, m_GravityMultiplier = 1.5f;
    bool RunFovEffect = true;
    float runFOVAmount = 8;
    bool KeepToCrouch = true, canStealthMode = true, FallDamage = true;
    float SafeFallDistance = 3, DeathFallDistance = 15;
    PlayerRunToAimBehave runToAimBehave = PlayerRunToAimBehave::StopRunning;
    float dropControlSpeed = 25;
    // Gravity's scale while dropping: looking level, then straight down.
    Float2 dropTiltSpeedRange{20, 60};
    float headBobMagnitude = 0.9f, headVerticalBobMagnitude = 0.4f;
    MouseLook mouseLook;
    GameObject* headRoot = nullptr;
    GameObject* CameraRoot = nullptr;
    std::string jumpSound = "jump", landSound = "land", slideSound = "slide";
    // The HUD's player-state icon standing and crouched.
    std::string StandIcon = "stand", CrouchIcon = "crouch";

    PlayerState State = PlayerState::Idle;
    Vec3 Velocity;
    float VelocityMagnitude = 0;
    bool isControlable = true;
    float WeaponWeight = 1;
    bool isAiming = false;
    bool Finish = false;

    // The last sound the controller played, for the tests and the HUD's meters.
    struct PlayedSound {
        std::string Name;
        float Volume = 0;
        int Count = 0;
    } LastSound;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(Collider& trigger) override;

    // The set-up of the local player: the capsule, the look, the control gate.
    void InitializeLocalController();
    // The set-up once, when the local spawn completes or the local role is applied.
    void EnsureLocalInitialized();
    bool IsInitialized() const { return _capsule != nullptr; }
    // Control follows whether the match plays or its clock runs.
    void RefreshLocalControl();

    bool isGrounded() const { return _capsule && _capsule->IsGrounded(); }
    void DoJump();
    void DoSlide();
    void DoDrop();
    void DoGliding();
    void Stop();
    // A jump pad's launch at the next grounded step: its force in place of the jump speed, and its landing unhurt.
    void PlatformJump(float force);
    void UpdateMouseLook();
    void PlayFootStepSound();
    MouseLook& GetMouseLook() { return mouseLook; }
    zv_Footstep* GetFootStep() const { return footstep; }
    // The touch buttons: crouch toggles; a jump has no rate limit but waits while crouched.
    void OnCrouch();
    void OnJump();
    float GetSpeedOnState(PlayerState state, bool includeModifiers) const;
    float GetCurrentSpeed() const { return _speed; }
    PlayerRunToAimBehave GetRunToAimBehave() const { return runToAimBehave; }
    float GetHeadBobMagnitudes(bool vertical) const { return vertical ? headVerticalBobMagnitude : headBobMagnitude; }
    float GetSprintFov() const { return RunFov; }
    Vec3 MovementDirection() const { return targetDirection; }
    Vec3 GetLocalVelocity() const;
    void OnAimChange(bool aiming);
    void OnChangeWeapon();
    void OnRoundEnd();
    bool IsCrouchForced() const { return forcedCrouch; }
    bool IsClimbing() const { return isClimbing; }
    zv_Ladder* CurrentLadder() const { return m_Ladder; }

    // Ladders: the attach test of a trigger the capsule entered, the climbing state and the scripted glides.
    void CheckLadderTrigger(Collider& trigger);
    void SetActiveClimbing(bool active);
    void StartMoveTo(Vec3 position, std::function<void()> onFinish);
    void ReenableController();

    float RunFov = 0;
    // Which sides the last late move met.
    unsigned m_CollisionFlags = CollidedNone;

private:
    void SetSpeed(float value);
    bool CanMoveController() const;
    float GetInput();
    void MovementInput();
    void GroundDetection();
    void MoveStep();
    void SurfaceStep();
    void SlopePush();
    void AirStep();
    void DropStep();
    void GlideStep();
    void LadderStep();
    void OnLand();
    float CalculateFall();
    void OnCrouchChanged();
    bool IsHeadBlocked() const;
    void StartCrouchBlend();
    void OnStateChanged(PlayerState from, PlayerState to);
    void EndSlide();
    void Play(const std::string& name, float volume);
    Routine CrouchBlend();
    Routine MoveTo(Vec3 position, std::function<void()> onFinish);
    Routine ControlSafetyNet();
    double Now() const;

    zv_PlayerReferences* _references = nullptr;
    CharacterCapsule* _capsule = nullptr;
    zv_Footstep* footstep = nullptr;
    float _speed = 4;
    float desiredSpeed = 4;
    bool hasPlatformJump = false;
    float PlatformJumpForce = 0;
    bool m_Jump = false, jumpPressed = false;
    Float2 m_Input;
    Vec3 targetDirection, moveDirection, desiredMove, momentum;
    bool m_PreviouslyGrounded = true, m_Jumping = false;
    bool Crounching = false, lastCrouchState = false, forcedCrouch = false;
    bool isClimbing = false;
    zv_Ladder* m_Ladder = nullptr;
    bool isFalling = false;
    float PostGroundVerticalPos = 0, HigherPointOnJump = 0, lastGroundedHeight = 0;
    int JumpDirection = 0;
    double fallingTime = 0;
    bool hasTouchGround = false, haslanding = false, JumpInmune = false;
    double lastJumpTime = -100;
    float slideForce = 0;
    double lastSlideTime = -100;
    double lastClimbStep = -100;
    PlayerState lastState = PlayerState::Idle;
    Vec3 surfaceNormal, surfacePoint;
    Vec3 groundNormal = Vec3::Up();
    float defaultStepOffset = 0.4f, defaultHeight = 2, capsuleRadious = 0.2f;
    Vec3 defaultCameraRPosition;
    Vec3 feetPositionOffset{0, 0.8f, 0};
    // The ladder's own axis that climbing follows.
    Vec3 forwardVector{0, 0, 1};
    bool overrideNextLandEvent = false;
    bool everControllableThisSpawn = false;
    double controllerMoveBlockedUntil = 0;
    RoutineId crouchRoutine, ladderMoveRoutine;
    bool wasControllableBeforeLadder = true;
    Listeners _listeners;
    SoundSource* _audio = nullptr;
};

}  // namespace pelmix::shooter
