// The local player's camera rig: the ray that tells interactable objects when the view rests on them, the shaker that
// turns shake presets into a noisy rotation, and the motion that breathes, rolls with the mouse and strafing, and
// dips on landing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/engine/physics.h"
#include "shooter/player/hud_state.h"

namespace pelmix::shooter {

// What an interactable object does when the player's view rests on it and leaves it.
class IRayDetectable {
public:
    virtual ~IRayDetectable() = default;
    virtual void OnRayDetectedByPlayer() = 0;
    virtual void OnUnDetectedByPlayer() = 0;
};

enum class CastMethod { Ray = 0, Box = 1, Both = 2 };

class zv_CameraRay final : public zv_KilnBehaviour {
public:
    struct TriggerInfo {
        std::string Name;
        uint8_t Requester = 0;
        std::function<void(bool)> Callback;
    };

    int CheckFrameRate = 5;
    CastMethod castMethod = CastMethod::Box;
    float DistanceCheck = 2;
    float ExtraRayDistance = 0;
    LayerMask DetectLayers = AllLayers;
    Vec3 boxDimesion{0.15f, 0.15f, 0.1f};

    bool IsCurrentlyDetecting() const { return _checking; }
    void SetCurrentlyDetecting(bool detecting);
    // Registers a requester; answers the id kept for it (another when that one is taken).
    uint8_t SetActiver(bool add, uint8_t id);
    void AddTrigger(TriggerInfo info);
    void RemoveTrigger(const TriggerInfo& info);
    float RayDistance() const { return DistanceCheck + ExtraRayDistance; }
    IRayDetectable* Detected() const { return _current; }

    void OnUpdate() override;

private:
    void Fire();
    void Release();

    bool _checking = false;
    int _frame = 0;
    IRayDetectable* _current = nullptr;
    std::vector<uint8_t> _activers;
    std::map<std::string, TriggerInfo> _triggers;
    bool _hasDetected = false;
    uint8_t _counter = 0;
};

enum class ShakeMethod { PerlinNoise = 0, RandomSet = 1 };

struct ShakerPresent {
    ShakeMethod shakeMethod = ShakeMethod::PerlinNoise;
    float Duration = 0.4f, amplitude = 1, frequency = 0.98f;
    int octaves = 2;
    float persistance = 0.2f, lacunarity = 20, burstFrequency = 0.5f, burstContrast = 2, fadeInTime = 0.2f;
    bool Loop = false;
    // While running.
    float currentTime = 1, influence = 1;
    bool starting = false;
};

class zv_CameraShaker final : public zv_KilnBehaviour {
public:
    // Named presets that the hub's shake news asks for; "damage" and "explosion" come with the player.
    std::map<std::string, ShakerPresent> Presets;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void SetShake(const ShakerPresent& present, const std::string& key) { AddShake(present, key, 1); }
    void AddShake(const ShakerPresent& present, const std::string& key, float influence);
    void RemoveShake(const std::string& key) { _running.erase(key); }
    void Stop();
    void SetCurrentAsOriginPosition() { _origin = Object().LocalEulerAngles(); }
    bool IsShaking() const { return !_running.empty(); }
    Vec3 Offset() const { return _offset; }

private:
    Vec3 Noise(const ShakerPresent& preset) const;
    std::map<std::string, ShakerPresent> _running;
    Vec3 _origin, _offset;
    Listeners _listeners;
};

struct zv_CameraMotionSettings;

class zv_CameraMotion final : public zv_KilnBehaviour {
public:
    bool wiggleMotion = true;
    bool breathingMotion = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void AddCameraRotation(Quat rotation) { _extra = rotation; }
    void SetActiveBreathing(bool active, float amplitude);

private:
    Routine LandingDip();
    float _amplitude = 0;
    double _breathStart = 0;
    Vec3 _breath;
    float _sideTilt = 0;
    Quat _motion, _extra;
    float _dipPitch = 0;
    RoutineId _dip;
    Listeners _listeners;
};

}  // namespace pelmix::shooter
