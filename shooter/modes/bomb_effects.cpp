/*
 * Turns the bomb state handed over each frame into a model, a blinking light and sounds. Show
 * finds or creates the model, then advances the effects struct, which knows only time, and paints
 * the light from the intensity it left behind. Show, Explode and PlantedLoop do nothing on a
 * server. The model is looked up by name at each use, so a changed scene leaves no stale pointer.
 */
#include "shooter/modes/bomb_effects.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "shooter/core/audio.h"
#include "shooter/engine/scene.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_driver.h"
#include "shooter/modes/room_leavers.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view BombTemplate = "Bomb";
// The model goes with the match's scene: it is found by its name, never kept past it.
constexpr std::string_view ModelName = "Demolition Bomb";
constexpr std::string_view PlantedLoopSound = "planted loop";
constexpr std::string_view BeepSound = "countdown";

// Folds a rising value into a triangle wave between 0 and length, for values from 0 up. With
// length 4, a value of 3 stays 3 and a value of 6 comes back as 2.
float PingPong(float value, float length) {
    const float cycle = std::fmod(value, length * 2);
    return length - std::abs(cycle - length);
}

}  // namespace

// An unchanged state returns early, so Show can call this each frame without restarting the blink.
void zv_DemolitionBombEffects::SetActive(bool active) {
    if (active == Active) return;
    Active = active;
    rate = sequenceRate;
    d = 0;
    Intensity = 0;
}

bool zv_DemolitionBombEffects::Step(float deltaTime, float detonationLeft, float detonationTime) {
    if (!Active) return false;
    // In the countdown's second half the blink hurries toward its fastest.
    if (detonationTime > 0 && detonationLeft <= detonationTime / 2) {
        // Falls from 1 at half time to 0 at the blast. With 10 of 40 seconds left it is 0.5, and a
        // frame of 0.02 seconds then takes a rate of 2 down to 1.81.
        const float left = std::clamp(detonationLeft / (detonationTime / 2), 0.f, 1.f);
        rate += (fastestRate - rate) * (1 - left) * std::min(1.f, deltaTime * 10);
        rate = std::max(rate, fastestRate);
    }
    // Here d is the share of the cycle passed, and the lower bound keeps the divisor above zero.
    // With a maximum of 4, d at 0.25 gives an intensity of 2, at 0.5 the full 4, and at 0.75 again
    // 2.
    d += deltaTime / std::max(fastestRate, rate);
    const bool ended = d >= 1;
    if (ended) d = 0;
    Intensity = PingPong(d * 2 * maxLightIntensity, maxLightIntensity);
    return ended;
}

zv_DemolitionBombView::~zv_DemolitionBombView() {
    PlantedLoop(false);
    if (GameObject* model = Model()) _world.Destroy(*model);
}

// Passes over a model that is already being destroyed, so that Show creates a new one instead of
// moving a dying one.
GameObject* zv_DemolitionBombView::Model() const {
    GameObject* model = _world.Find(ModelName);
    return model && !model->IsBeingDestroyed() ? model : nullptr;
}

void zv_DemolitionBombView::Show(Vec3 position, bool visible, bool planted, float detonationLeft,
                                 float detonationTime) {
    if (_world.IsServer()) return;
    GameObject* model = Model();
    if (!model) {
        model = Instantiate(_world, std::string(BombTemplate), position, Quat{});
        if (!model) return;
        model->SetName(std::string(ModelName));
    }
    // The parts hide, not the model, which stays to be found.
    for (const char* part : {"Case", "Charges", "Keypad", "Light"}) {
        if (GameObject* child = model->Find(part, true)) child->SetActive(visible);
    }
    model->SetPosition(position);
    // A planted bomb that is hidden neither blinks nor beeps, as Step returns false while
    // inactive.
    Effects.SetActive(planted && visible);
    if (Effects.Step(static_cast<float>(_world.Time().DeltaTime), detonationLeft, detonationTime)) {
        PlayModeSound(_world, BeepSound);
    }
    if (GameObject* light = model->Find("Light", true)) {
        if (auto* visual = light->GetComponent<Visual>()) {
            // Dark red at rest, bright red at the blink's top.
            const float level = Effects.Active ? Effects.Intensity / Effects.maxLightIntensity : 0;
            // The level stays within 0 and 1, which keeps each channel to two hex digits. At 0.5
            // the colour is #9c281e.
            visual->Color = fmt::format("#{:02x}{:02x}{:02x}", static_cast<int>(58 + 197 * level),
                                        static_cast<int>(10 + 60 * level), static_cast<int>(10 + 40 * level));
        }
    }
}

void zv_DemolitionBombView::Explode(Vec3 position) {
    if (_world.IsServer()) return;
    PlantedLoop(false);
    Effects.SetActive(false);
    auto* driver = MatchContextOf(_world).Driver;
    for (int burst = 0; burst < Bursts; ++burst) {
        const Vec3 at = position + Vec3(static_cast<float>(_world.Chance().NextDouble(-1, 1)) * BurstSpread, 0,
                                        static_cast<float>(_world.Chance().NextDouble(-1, 1)) * BurstSpread);
        World& world = _world;
        // Captures the world and the point but not the view, which may be gone when a later burst
        // runs.
        auto blast = [&world, at] {
            // Only its look and sound: the bomb's blast hurts nobody by itself.
            Instantiate(world, "Explosion", at, Quat{});
            PlayModeSound(world, "explosion");
        };
        // The first burst comes at once and the others after 0.5 and 1 second; without a driver to
        // delay them, all go off together.
        if (burst == 0 || !driver) {
            blast();
        } else {
            driver->After(burst * BurstSpacingSeconds, blast);
        }
    }
}

void zv_DemolitionBombView::PlantedLoop(bool playing) {
    // A repeated state returns here, so the clip is not started twice.
    if (playing == _loop || _world.IsServer()) return;
    _loop = playing;
    auto* audio = zv_AudioController::Instance(_world);
    if (!audio) return;
    if (playing) {
        audio->PlayClip(PlantedLoopSound);
    } else {
        audio->audioController.StopClip(PlantedLoopSound);
    }
}

}  // namespace pelmix::shooter
