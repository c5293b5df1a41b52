// What an animated object's animation calls at its marked moments: one of its scene events, one of its sounds, or a
// turn of the player's camera. No shipped template or level carries one yet: it waits for content whose animations
// mark such moments.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "shooter/core/behaviour.h"
#include "shooter/engine/maths.h"

namespace pelmix::shooter {

class zv_EventInvoker : public zv_KilnBehaviour {
public:
    // The scene's events by index.
    std::vector<std::function<void()>> onEvent;
    std::vector<ClipPtr> audioClips;
    // Camera rotations by index, as Euler angles in degrees.
    std::vector<Vec3> vectors;

    // Each does nothing for an index outside its list.
    void InvokeEvent(int eventId);
    // Plays that clip on the object's sound source, made the first time.
    void PlayAudio(int index);
    // Turns the camera of the player above this object to that rotation.
    void SetCameraRotation(int index);
    void PlayerMotionShake(int /*index*/) {}
};

// The template component "zv_EventInvoker": its "audioClips" by the sound bank's names and its "vectors" as [x, y, z].
void RegisterEventInvoker(World& world);

}  // namespace pelmix::shooter
