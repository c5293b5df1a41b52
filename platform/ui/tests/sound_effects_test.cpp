/*
 * Plays effects into a mixer that is rendered by hand and judges them by their peak alone.
 */
#include "platform/ui/sound_effects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/log/log_capture.h"

namespace pelmix {
namespace {

float PeakOfNextTwoSeconds(Mixer& mixer) {
    // Holds one float per channel for each frame. Rendering also moves the mixer two seconds on,
    // past the effect just played.
    std::vector<float> stereo(2 * Mixer::SampleRate * Mixer::Channels);
    mixer.Render(stereo);
    // The lowest sample counts too, because a wave can swing further below zero than above.
    return std::max(std::ranges::max(stereo), -std::ranges::min(stereo));
}

TEST(SoundEffects, AreAudibleShortAndNeverClip) {
    Mixer mixer;
    SoundEffects sounds(mixer);
    for (const char* name : {"tap", "card", "deal", "win"}) {
        sounds.Play(name);
        const float peak = PeakOfNextTwoSeconds(mixer);
        EXPECT_GT(peak, 0.03) << name;
        EXPECT_LT(peak, 0.9) << name;
    }

    const LogCapture log;
    sounds.Play("thunder");
    EXPECT_TRUE(log.Contains("thunder"));
    sounds.SetVolume(0);
    sounds.Play("win");
    EXPECT_EQ(PeakOfNextTwoSeconds(mixer), 0);
}

}  // namespace
}  // namespace pelmix
