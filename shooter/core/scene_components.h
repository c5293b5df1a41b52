// The shared pieces of shooter/core that templates and levels name among their components: a sound source, the fade-in
// of one, the random-clip player, and the pooled copies' way back to their pool.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// "SoundSource" ("Sound": a synthesis recipe, "Volume", "Loop", "SpatialBlend", "MaxDistance"), "zv_AudioFader"
// ("TargetVolume", "Delay", "FadeInOnStart", "FadeDutation"), "zv_AudioRandomPlayer" ("clips": recipes,
// "randomPitch", "pitchRange": [min, max], "playOnEnable") and "zv_PoolObjectDeactivator" ("Pooled", "lifeTime").
void RegisterSceneComponents(World& world);

}  // namespace pelmix::shooter
