// The demolition bomb as a client shows it: its model where the bomb is (on a remote carrier's back, hidden on the
// local carrier's), the red light that blinks while it is planted, faster in the second half of its countdown, with
// a beep at each blink, and the three bursts of its blast.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// The blink: a cycle of `rate` seconds whose light rises to its brightest and falls back, a beep at each end.
struct zv_DemolitionBombEffects {
    float sequenceRate = 2;
    float maxLightIntensity = 4;
    // The fastest blink, reached at the detonation.
    float fastestRate = 0.1f;
    float rate = 2, d = 0, Intensity = 0;
    bool Active = false;

    void SetActive(bool active);
    // One frame with that much of the countdown left out of its whole; true when a cycle ended (a beep).
    bool Step(float deltaTime, float detonationLeft, float detonationTime);
};

// The model, the light and the sounds of one match's bomb on a client.
class zv_DemolitionBombView {
public:
    static constexpr double BurstSpacingSeconds = 0.5;
    static constexpr int Bursts = 3;
    static constexpr float BurstSpread = 5;

    explicit zv_DemolitionBombView(World& world) : _world(world) {}
    ~zv_DemolitionBombView();

    zv_DemolitionBombEffects Effects;
    // The bomb's state this frame: where it stands, whether it shows, whether it is planted and counting.
    void Show(Vec3 position, bool visible, bool planted, float detonationLeft, float detonationTime);
    // The blast: bursts around the bomb, a half second apart.
    void Explode(Vec3 position);
    // The planted bomb's loop, from the plant to the defuse or the blast.
    void PlantedLoop(bool playing);
    GameObject* Model() const;

private:
    World& _world;
    bool _loop = false;
};

}  // namespace pelmix::shooter
