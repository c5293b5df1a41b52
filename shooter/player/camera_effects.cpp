/*
 * Runs three separate camera components, each from its own frame update. The ray casts forward
 * every few frames while some requester holds an id, keeps the one object in view, and tells named
 * triggers of hits and misses. The shaker holds running shakes by key, sums their noise and adds
 * it to a stored origin. The motion combines breath, roll and a landing dip. Shaker and motion
 * each write the whole local rotation of their object, from values they keep and not from what is
 * there.
 */
#include "shooter/player/camera_effects.h"

#include <algorithm>
#include <cmath>

#include "shooter/core/game_input.h"
#include "shooter/core/records.h"

namespace pelmix::shooter {

// The ray.

void zv_CameraRay::SetCurrentlyDetecting(bool detecting) {
    _checking = detecting;
    if (!detecting) {
        Release();
        _frame = 0;
    }
}

// Detection stays on while at least one id is held. The caller must keep the answer for the later
// removal: when 0 is asked for twice, the second gets 1.
uint8_t zv_CameraRay::SetActiver(bool add, uint8_t id) {
    if (add) {
        // A taken id gives way to the counter's next free one.
        while (std::ranges::find(_activers, id) != _activers.end()) id = ++_counter;
        _activers.push_back(id);
        SetCurrentlyDetecting(true);
        return id;
    }
    std::erase(_activers, id);
    if (_activers.empty()) SetCurrentlyDetecting(false);
    return id;
}

void zv_CameraRay::AddTrigger(TriggerInfo info) {
    if (_triggers.contains(info.Name)) return;
    const uint8_t id = info.Requester;
    _triggers.emplace(info.Name, std::move(info));
    SetActiver(true, id);
}

void zv_CameraRay::RemoveTrigger(const TriggerInfo& info) {
    if (_triggers.erase(info.Name) == 0) return;
    SetActiver(false, info.Requester);
}

void zv_CameraRay::Release() {
    if (_current) _current->OnUnDetectedByPlayer();
    _current = nullptr;
}

void zv_CameraRay::OnUpdate() {
    if (!_checking) return;
    // On the first detecting frame, then every so many.
    if (_frame++ % std::max(CheckFrameRate, 1) == 0) Fire();
}

void zv_CameraRay::Fire() {
    GameObject& camera = Object();
    const CastOptions options{DetectLayers, true, &camera.Root()};
    RaycastHit hit;
    bool found = false;
    if (castMethod != CastMethod::Ray) {
        found = GetWorld().Physics().BoxCast(camera.Position(), boxDimesion, camera.Rotation(), camera.Forward(),
                                             RayDistance(), hit, options);
    }
    if (!found && castMethod != CastMethod::Box) {
        found =
            GetWorld().Physics().Raycast(camera.Position(), camera.Forward().Normalized(), RayDistance(), hit, options);
    }
    if (!found) {
        Release();
        // The flag holds whether the last cast hit, so the triggers hear of a loss once and not on
        // each empty cast.
        if (!_triggers.empty() && _hasDetected) {
            for (auto& [name, trigger] : _triggers) trigger.Callback(false);
        }
        _hasDetected = false;
        return;
    }
    _hasDetected = true;
    IRayDetectable* detectable = nullptr;
    for (const auto& component : hit.Object->Components()) {
        if ((detectable = dynamic_cast<IRayDetectable*>(component.get()))) break;
    }
    // An object that stays in view gets no second notice, and a hit without a detectable component
    // makes this null, which releases the old one.
    if (detectable != _current) {
        Release();
        _current = detectable;
        if (_current) _current->OnRayDetectedByPlayer();
    }
    // Sent on each cast that hits the object of that name, so a callback must bear repeats.
    if (const auto trigger = _triggers.find(hit.Object->Name()); trigger != _triggers.end()) {
        trigger->second.Callback(true);
    }
}

// The shaker.

void zv_CameraShaker::OnCreate() {
    SetCurrentAsOriginPosition();
    Presets.try_emplace("damage", ShakerPresent{.Duration = 0.3f, .amplitude = 0.6f});
    Presets.try_emplace("explosion", ShakerPresent{.Duration = 0.8f, .amplitude = 2});
}

void zv_CameraShaker::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    Listen(_listeners, hub.onLocalPlayerShake, [this](const std::string& preset, const std::string& key, float amount) {
        if (const auto found = Presets.find(preset); found != Presets.end()) AddShake(found->second, key, amount);
    });
}

void zv_CameraShaker::OnDisable() {
    Unlisten(_listeners);
}

void zv_CameraShaker::AddShake(const ShakerPresent& present, const std::string& key, float influence) {
    // The same key starts again at full strength; it never stacks.
    ShakerPresent running = present;
    running.starting = false;
    running.currentTime = 1;
    running.influence = influence;
    _running[key] = running;
}

// The rotation is put back here because OnUpdate returns at once when nothing runs.
void zv_CameraShaker::Stop() {
    _running.clear();
    _offset = {};
    Object().SetLocalEulerAngles(_origin);
}

Vec3 zv_CameraShaker::Noise(const ShakerPresent& preset) const {
    const float time = static_cast<float>(GetWorld().Time().Time);
    if (preset.shakeMethod == ShakeMethod::RandomSet) {
        Random& chance = const_cast<World&>(GetWorld()).Chance();
        const float reach = preset.amplitude * preset.currentTime;
        auto one = [&] { return static_cast<float>(chance.NextDouble(-reach, reach)) * 0.5f; };
        return {one(), one(), one()};
    }
    float x = 0, y = 0, weight = 1, frequency = preset.frequency, total = 0;
    const float burstTime = time / (1 - preset.burstFrequency);
    const float burst = PerlinNoise(burstTime, burstTime);
    // With the defaults the weights are 1 and 0.2, total 1.2. The first octave samples at time /
    // 0.02 / 10, five times the clock; the second has a frequency of 19.6, so the floor of 0.001
    // holds and it samples at a hundred times the clock.
    for (int octave = 0; octave < preset.octaves; ++octave) {
        const float u = time / std::max(1 - frequency, 1e-3f) / 10;
        x += (2 * (PerlinNoise(u, 0.5f) + 0.0352f) - 1) * weight;
        y += (2 * (PerlinNoise(0.5f, u) + 0.0345f) - 1) * weight;
        total += weight;
        weight *= preset.persistance;
        frequency *= preset.lacunarity;
    }
    // Dividing by the summed weights keeps the size apart from the octave count. A burst of 0.5 at
    // contrast 2 counts as 0.25, so weak bursts nearly vanish.
    const float scale = std::pow(burst, preset.burstContrast) / std::max(total, 1e-3f) * preset.amplitude * 10 *
                        preset.influence * preset.currentTime;
    return Vec3{x, y, 0} * scale;
}

void zv_CameraShaker::OnUpdate() {
    if (_running.empty()) return;
    const float delta = GetWorld().Time().DeltaTime;
    Vec3 sum;
    for (auto it = _running.begin(); it != _running.end();) {
        ShakerPresent& preset = it->second;
        // Strength falls from 1 to 0; for the damage preset that takes 0.3 - 0.3 * 0.2 = 0.24
        // seconds. A looping shake stays at 1 until it is removed or replaced.
        if (!preset.Loop) preset.currentTime -= delta / (preset.Duration - preset.Duration * preset.fadeInTime);
        sum += Noise(preset);
        if (!preset.starting && preset.currentTime <= 0)
            it = _running.erase(it);
        else
            ++it;
    }
    _offset = sum;
    Object().SetLocalEulerAngles(_origin + sum);
}

// The motion.

void zv_CameraMotion::OnCreate() {
    _motion = Object().LocalRotation();
}

void zv_CameraMotion::OnEnable() {
    auto& hub = GetWorld().Service<zv_EventHandler>();
    Listen(_listeners, hub.onPlayerLand, [this](float) {
        if (_dip) StopRoutine(_dip);
        _dip = StartRoutine(LandingDip());
    });
}

void zv_CameraMotion::OnDisable() {
    Unlisten(_listeners);
}

void zv_CameraMotion::SetActiveBreathing(bool active, float amplitude) {
    breathingMotion = active;
    const zv_CameraMotionSettings settings;
    _amplitude = active ? amplitude : settings.breatheAmplitude;
    _breathStart = GetWorld().Time().Time;
    if (!active) _breath = {};
}

// Only sets the pitch; OnUpdate applies it. The last zero is needed because a frame may step past
// 1 without sampling the curve's end.
Routine zv_CameraMotion::LandingDip() {
    const zv_CameraMotionSettings settings;
    for (float t = 0; t <= 1; t += GetWorld().Time().DeltaTime / settings.downMotionDuration) {
        _dipPitch = settings.downPitchMovement.Evaluate(t) * settings.DownAmount;
        co_await NextFrame();
    }
    _dipPitch = 0;
    _dip = {};
}

void zv_CameraMotion::OnUpdate() {
    // Frozen while the cursor is free.
    if (!GetWorld().Service<InputGate>().isCursorLocked) return;
    const zv_CameraMotionSettings settings;
    const float delta = GetWorld().Time().DeltaTime;
    auto& input = GetWorld().Service<zv_GameInput>();
    if (breathingMotion) {
        // A cosine at half the rate of the sine makes the breath trace a figure of eight.
        const float p = static_cast<float>(GetWorld().Time().Time - _breathStart) / settings.breathePeriod;
        _breath.x = _amplitude * std::cos(p / 2);
        _breath.y = _amplitude * std::sin(p);
    }
    if (wiggleMotion) {
        float roll = std::clamp(-input.MouseX() * settings.tiltAngle, -settings.tiltAngle, settings.tiltAngle);
        if (settings.sideMoveEffector > 0) {
            _sideTilt +=
                (-input.Horizontal() * settings.sideMoveEffector - _sideTilt) * Clamp01(delta * settings.smooth * 2);
            roll += _sideTilt;
        }
        if (input.Aim(GameInputType::Hold)) roll *= settings.aimMultiplier;
        _breath.z = roll;
    }
    // Only breath and roll are smoothed. The extra rotation and the dip are multiplied on
    // afterwards, so they act at once and never feed back into _motion.
    _motion = Slerp(_motion, Quat::Euler(_breath), GetWorld().Time().SmoothDeltaTime * settings.smooth);
    Object().SetLocalRotation(_motion * _extra * Quat::Euler(_dipPitch, 0, 0));
}

}  // namespace pelmix::shooter
