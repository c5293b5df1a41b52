/*
 * Plays synthesised sounds through a world on a virtual clock and measures the samples that the
 * mixer renders. SoundTest advances the clock, runs a world frame and only then renders that
 * frame's 20 ms, so that sound and game time stay in step. Rendered turns the collected samples
 * into loudness, brightness, pitch and length, which the tests compare with ranges or with a
 * second render. Further tests cover a world feeding a shared speaker, servers with and without an
 * output, and the pool of players behind the audio controller.
 */
#include "shooter/core/audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/async/virtual_loop.h"
#include "platform/audio/sound_file.h"
#include "platform/files/files.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/camera.h"

namespace pelmix::shooter {
namespace {

// One recording split by ear. Times are given in seconds and turned into sample indices by the
// mixer's rate. Peak, Brightness, Crossings and Length look at the left channel only, so a sound
// that leans right must be measured with Rms on Right.
struct Rendered {
    std::vector<float> Left, Right;

    // Divides by the full stretch asked for, even where the recording ends sooner, so missing
    // samples count as silence. The stretch must not be empty, or the division is by zero.
    double Rms(const std::vector<float>& channel, double from, double to) const {
        size_t a = static_cast<size_t>(from * Mixer::SampleRate), b = static_cast<size_t>(to * Mixer::SampleRate);
        double sum = 0;
        for (size_t i = a; i < b && i < channel.size(); ++i) sum += channel[i] * channel[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    }
    double Peak() const {
        float peak = 0;
        for (float sample : Left) peak = std::max(peak, std::abs(sample));
        return peak;
    }
    // How bright a stretch is, in hertz: the pitch of a pure tone, higher for hiss than for a rumble.
    double Brightness(double from, double to) const {
        // Compares the energy of the steps between samples with the energy of the samples. For a
        // sine the root of that ratio is close to its phase step in radians, and the rate over two
        // pi turns this into hertz. Pure silence gives zero over zero, a NaN that fails each range
        // check made on it.
        size_t a = static_cast<size_t>(from * Mixer::SampleRate), b = static_cast<size_t>(to * Mixer::SampleRate);
        double change = 0, level = 0;
        for (size_t i = a + 1; i < b && i < Left.size(); ++i) {
            change += (Left[i] - Left[i - 1]) * (Left[i] - Left[i - 1]);
            level += Left[i] * Left[i];
        }
        return std::sqrt(change / level) * Mixer::SampleRate / 6.283185307179586;
    }
    // Zero crossings a second, over the louder part: twice the pitch of a tone.
    double Crossings(double from, double to) const {
        // Zero counts as positive, so silence has no crossings. Over 0.05 s a 1320 Hz tone crosses
        // 132 times, which gives 2640 a second.
        size_t a = static_cast<size_t>(from * Mixer::SampleRate), b = static_cast<size_t>(to * Mixer::SampleRate);
        int count = 0;
        for (size_t i = a + 1; i < b && i < Left.size(); ++i) count += (Left[i - 1] < 0) != (Left[i] < 0);
        return count / (to - from);
    }
    // Seconds until the sound has fallen for good below a thousandth.
    double Length() const {
        // Walks back from the end, so a quiet gap in the middle does not cut the sound short. The
        // decrement sits in the condition because the index is unsigned and could not go below
        // zero to end the loop. A silent recording has length 0.
        for (size_t i = Left.size(); i-- > 0;) {
            if (std::abs(Left[i]) > 1e-3f) return static_cast<double>(i) / Mixer::SampleRate;
        }
        return 0;
    }
};

// The loop is declared before the world, which is given its address, so it is built first and
// destroyed last.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        GameObject& ears = world.CreateObject("Camera");
        ears.AddComponent<SoundListener>();
        // One frame with the listener in place before a test adds its sources.
        world.Frame();
    }
    // Frames of 20 ms, with the mixer rendering each frame's time.
    Rendered Render(double seconds) {
        Rendered out;
        // Rounds to whole frames: 0.5 s is 25 blocks of 20 ms. Each block holds left and right
        // samples in turn, hence twice the frame's sample count.
        int frames = static_cast<int>(std::lround(seconds * 50));
        std::vector<float> block(2 * Mixer::SampleRate / 50);
        for (int i = 0; i < frames; ++i) {
            // The order matters: the clock moves, the world's frame sees the new time, and the
            // mixer then renders what that frame set up.
            loop.Advance(20ms);
            world.Frame();
            world.Service<SoundSystem>().Output()->Render(block);
            for (size_t s = 0; s < block.size(); s += 2) {
                out.Left.push_back(block[s]);
                out.Right.push_back(block[s + 1]);
            }
        }
        return out;
    }
    // Makes a new object for each call, so sources from earlier in a test sound on until they are
    // stopped or their object is made inactive. Tests that check distance or side pass a blend of
    // 1.
    SoundSource& Source(std::string_view recipe, Vec3 at = {}, float blend = 0) {
        GameObject& object = world.CreateObject(std::string(recipe));
        object.SetPosition(at);
        auto& source = object.AddComponent<SoundSource>();
        source.SetClip(SynthesiseSound(recipe));
        source.SpatialBlend = blend;
        return source;
    }

    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
};

TEST_F(SoundTest, ARifleShotRendersToAFileAsASharpCrackThatDiesAway) {
    Source("rifle-shot").Play();
    Rendered shot = Render(1);
    EXPECT_NEAR(shot.Peak(), 0.9, 0.01);
    // The crack must be over 20 times as loud in its first 50 ms as it is 0.3 s later.
    EXPECT_GT(shot.Rms(shot.Left, 0, 0.05), 20 * shot.Rms(shot.Left, 0.3, 0.4));
    EXPECT_LT(shot.Length(), 0.5);
    EXPECT_GT(shot.Length(), 0.2);

    TemporaryFolder folder;
    auto path = folder.Path() / "rifle-shot.wav";
    // Goes out and back through the encoder as one channel; only the frame count is compared, not
    // the samples.
    SoundFile file{AudioClip{.SampleRate = Mixer::SampleRate, .Channels = 1, .Samples = shot.Left}, "rifle-shot", ""};
    WriteFileAtomically(path, EncodeSoundFile(file, SoundFormat::Wav));
    SoundFile read = DecodeSoundFile(*ReadFile(path));
    EXPECT_EQ(read.Clip.Frames(), shot.Left.size());
}

TEST_F(SoundTest, EachSurfaceHasAFootstepOfItsOwn) {
    struct Step {
        const char* Surface;
        double MinLength, MaxLength;
        double MinBrightness, MaxBrightness;
    };
    // Concrete is short and bright, metal rings near a kilohertz, wood knocks low, dirt is short and dull, water
    // splashes longest.
    std::vector<Step> steps{{"concrete", 0.05, 0.12, 3000, 6000},
                            {"metal", 0.3, 0.35, 900, 1500},
                            {"wood", 0.1, 0.18, 200, 500},
                            {"dirt", 0.1, 0.2, 450, 900},
                            {"water", 0.3, 0.4, 1300, 2200}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Surface);
        auto& source = Source(std::string("footstep-") + step.Surface);
        source.Play();
        // Half a second is longer than the longest length allowed below, 0.4 s, so no tail is cut
        // off by the recording.
        Rendered heard = Render(0.5);
        // Silences this step before the next one is recorded, or the two could mix.
        source.Object().SetActive(false);
        EXPECT_GE(heard.Length(), step.MinLength);
        EXPECT_LE(heard.Length(), step.MaxLength);
        // Measures the first 50 ms at most, and less for a shorter step, so the figure describes
        // the strike and not its tail.
        double brightness = heard.Brightness(0, std::min(0.05, heard.Length()));
        EXPECT_GE(brightness, step.MinBrightness);
        EXPECT_LE(brightness, step.MaxBrightness);
    }
}

// At pitch 1.5 the loop lasts 0.5 / 1.5 = 0.333 s, so beeps start at 0, 0.33, 0.67, 1, 1.33 and
// 1.67 s: six in two seconds. The tone rises by the same factor, from 880 to 1320 Hz.
TEST_F(SoundTest, APitchedLoopRepeatsFasterAndHigher) {
    auto& beep = Source("planted loop");
    beep.Loop = true;
    beep.Pitch = 1.5f;
    beep.Play();
    Rendered heard = Render(2);
    // The half-second beep comes every third of a second, at 1320 Hz.
    int onsets = 0;
    bool sounding = false;
    for (double t = 0; t < 2; t += 0.01) {
        bool loud = heard.Rms(heard.Left, t, t + 0.01) > 0.1;
        // Counts only the step from quiet to loud, so a beep that spans several 10 ms windows is
        // one onset.
        onsets += loud && !sounding;
        sounding = loud;
    }
    EXPECT_EQ(onsets, 6);
    // Two crossings make one cycle, hence the half. In a window of 50 ms one crossing more or less
    // shifts the result by 10 Hz, so 40 allows for four.
    EXPECT_NEAR(heard.Crossings(0.01, 0.06) / 2, 1320, 40);
    EXPECT_TRUE(beep.IsPlaying());
}

TEST_F(SoundTest, DistanceLowersAndSideLeansAPlacedSound) {
    struct Case {
        Vec3 At;
        RolloffMode Rolloff;
        float Gain, Pan;
    };
    // With logarithmic rolloff the gain is one over the distance, held at 1 closer than a metre:
    // 10 m gives 0.1 and the diagonal's 1.414 m gives 0.707. At 600 m that rule would still give
    // 0.0017, outside the tolerance, so the expected 0 proves a cut-off. The linear case fits a
    // straight fall from 1 at 1 m to 0 at 500 m: 249.5 / 499 = 0.5. Pan follows the sideways share
    // of the direction, -1 / 1.414 for the diagonal.
    std::vector<Case> cases{
        {{0, 0, 10}, RolloffMode::Logarithmic, 0.1f, 0},
        {{10, 0, 0}, RolloffMode::Logarithmic, 0.1f, SoundSource::FullSidePan},
        {{-1, 0, 1}, RolloffMode::Logarithmic, 0.707f, -0.707f * SoundSource::FullSidePan},
        {{0, 0, 0.5f}, RolloffMode::Logarithmic, 1, 0},
        {{0, 0, 250.5f}, RolloffMode::Linear, 0.5f, 0},
        {{0, 0, 600}, RolloffMode::Logarithmic, 0, 0},
    };
    for (const Case& test : cases) {
        auto& source = Source("planted loop", test.At, 1);
        source.Rolloff = test.Rolloff;
        source.Loop = true;
        source.Play();
        EXPECT_NEAR(source.HeardGain(), test.Gain, 1e-3);
        EXPECT_NEAR(source.HeardPan(), test.Pan, 1e-3);
        // Leaves one sound at a time, and keeps the loops of this list out of the recordings that
        // follow.
        source.Object().SetActive(false);
    }
    // To the right, at ten metres: a tenth as loud, and 10 dB softer on the left, which still hears it.
    auto& near = Source("planted loop", {0, 0, 0}, 1);
    near.Loop = true;
    near.Play();
    Rendered close = Render(0.5);
    near.Object().SetActive(false);
    auto& right = Source("planted loop", {10, 0, 0}, 1);
    right.Loop = true;
    right.Play();
    Rendered far = Render(0.5);
    // Both sources are new, so the same window covers the same part of the beep in each recording.
    // The right ear loses only the distance, a factor of ten.
    EXPECT_NEAR(far.Rms(far.Right, 0.02, 0.09) / close.Rms(close.Right, 0.02, 0.09), 0.1, 0.01);
    const double farEar = 20 * std::log10(far.Rms(far.Left, 0.02, 0.09) / far.Rms(far.Right, 0.02, 0.09));
    EXPECT_NEAR(farEar, -10, 0.2);
}

// While no listener is on, as before the local player's body comes, the placed sounds are heard from where the world
// is drawn from: a loop 10 m before the drawing camera at a tenth, not all of them as loud as beside the player.
TEST_F(SoundTest, WithNoListenerOnPlacedSoundsAreHeardFromTheDrawingCamera) {
    world.Find("Camera")->GetComponent<SoundListener>()->SetEnabled(false);
    GameObject& view = world.CreateObject("RoomCamera");
    view.SetPosition({0, 0, 20});
    view.AddComponent<Camera>();
    auto& loop = Source("planted loop", {0, 0, 30}, 1);
    loop.Loop = true;
    loop.Play();
    world.Frame();
    EXPECT_NEAR(loop.HeardGain(), 0.1f, 1e-3);
    // The listener on again: from it, 30 m away.
    world.Find("Camera")->GetComponent<SoundListener>()->SetEnabled(true);
    // The change of listener shows in the gain once a frame has run.
    world.Frame();
    EXPECT_NEAR(loop.HeardGain(), 1 / 30.f, 1e-3);
}

// Each recording lasts 0.5 s, exactly one turn of the loop, so the windows compared fall on the
// same part of the beep. Pausing gives true silence but leaves the source playing, and it sounds
// again afterwards.
TEST_F(SoundTest, TheListenersVolumeAndPauseReachEverySource) {
    auto& source = Source("planted loop");
    source.Loop = true;
    source.Play();
    Rendered loud = Render(0.5);
    world.Service<SoundSystem>().Volume = 0.5f;
    Rendered soft = Render(0.5);
    EXPECT_NEAR(soft.Rms(soft.Left, 0.02, 0.09) / loud.Rms(loud.Left, 0.02, 0.09), 0.5, 0.02);
    world.Service<SoundSystem>().SetPaused(true);
    Rendered paused = Render(0.5);
    EXPECT_EQ(paused.Peak(), 0);
    EXPECT_TRUE(source.IsPlaying());
    world.Service<SoundSystem>().SetPaused(false);
    EXPECT_GT(Render(0.5).Peak(), 0);
}

// A client world is one input of the speaker that it names: all that it sounds, its sources and what plays straight
// into its mixer, is heard there until the world is paused, and a world may go while it sounds.
TEST(SpeakerSound, AClientWorldIsHeardInItsSpeakerUntilPausedAndMayGoWhileItSounds) {
    VirtualLoop loop;
    Mixer speaker;
    auto world =
        std::make_unique<World>(WorldOptions{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT, nullptr, &speaker});
    auto& source = world->CreateObject("Shot").AddComponent<SoundSource>();
    source.SetClip(SynthesiseSound("rifle-shot"));
    // The shot would be over within one measurement; looped, it is still there for the later ones.
    source.Loop = true;
    AudioSource bar(*world->Service<SoundSystem>().Output());
    bar.SetClip(SynthesiseSound("bar"));
    bar.SetLoop(true);
    world->Frame();
    // Runs half a second and returns the loudest sample heard at the speaker, not at the world's
    // own mixer. It also runs with the world gone, so the last check can listen to what is left in
    // the speaker.
    const auto peak = [&] {
        std::vector<float> block(2 * Mixer::SampleRate / 50);
        float loudest = 0;
        for (int i = 0; i < 25; ++i) {
            loop.Advance(20ms);
            if (world) world->Frame();
            speaker.Render(block);
            for (float sample : block) loudest = std::max(loudest, std::abs(sample));
        }
        return loudest;
    };
    source.Play();
    EXPECT_GT(peak(), 0.5);
    source.Stop();
    bar.Play();
    EXPECT_GT(peak(), 0.2);
    // Both the source and the bar play at this point, so the silence shows that the pause reaches
    // each of them.
    source.Play();
    world->Service<SoundSystem>().SetPaused(true);
    EXPECT_EQ(peak(), 0);
    world->Service<SoundSystem>().SetPaused(false);
    EXPECT_GT(peak(), 0.5);
    // The world is destroyed while its sounds still play; the speaker must then render exact
    // silence.
    world.reset();
    EXPECT_EQ(peak(), 0);
}

TEST(ServerSound, PlaysIntoSilenceAtTheClocksPace) {
    VirtualLoop loop;
    // The last option hands the server the clock as well, and with it the server has an output.
    // The next test leaves it out and gets null.
    World world{{&loop, 1, Role::Server, PELMIX_SHOOTER_CONTENT, &loop}};
    ASSERT_NE(world.Service<SoundSystem>().Output(), nullptr);
    auto& source = world.CreateObject("Shot").AddComponent<SoundSource>();
    source.SetClip(SynthesiseSound("rifle-shot"));
    // Twice as fast: the half-second shot is over in a quarter.
    source.Pitch = 2;
    world.Frame();
    source.Play();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    // The sound ends at 250 ms: 11 frames are 220 ms, still playing, and 14 are 280 ms, over.
    frames(11);
    EXPECT_TRUE(source.IsPlaying());
    frames(3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(ServerSound, MixesNothingButKeepsTime) {
    VirtualLoop loop;
    World world{{&loop, 1, Role::Server, PELMIX_SHOOTER_CONTENT}};
    EXPECT_EQ(world.Service<SoundSystem>().Output(), nullptr);
    auto& source = world.CreateObject("Shot").AddComponent<SoundSource>();
    source.SetClip(SynthesiseSound("rifle-shot"));
    world.Frame();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 30 frames are 600 ms, past the end of the half-second shot, which ends on time though no
    // mixer renders it.
    for (int i = 0; i < 30; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_FALSE(source.IsPlaying());
}

class BankTest : public SoundTest {
protected:
    BankTest() : controller(world.CreateObject("Audio").AddComponent<zv_AudioController>()) {
        // Set before the frame that follows, after which the pool is ready: two players, so a
        // third sound at once must make it grow.
        controller.audioController.numberOfAudioInstances = 2;
        world.Frame();
    }
    zv_AudioController& controller;
};

TEST_F(BankTest, PlaysByNameIgnoringCaseAndGrowsThePoolWhenAllPlay) {
    ASSERT_TRUE(controller.audioController.isInit);
    ASSERT_NE(controller.PlayClip("Planted Loop"), nullptr);
    zv_AudioInstance* second = controller.PlayClip("PLANTED LOOP");
    ASSERT_NE(second, nullptr);
    zv_AudioInstance* third = controller.PlayClip("planted loop");
    ASSERT_NE(third, nullptr);
    auto& pool = controller.audioController.audioInstances;
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0]->ID, 0);
    EXPECT_EQ(pool[1]->ID, 1);
    // The added player has ID 3 in a pool of three, so an ID must not be used as an index into the
    // pool.
    EXPECT_EQ(third->ID, 3);
    controller.audioController.StopClip("planted loop");
    EXPECT_FALSE(pool[0]->Object().ActiveSelf());
    EXPECT_EQ(controller.PlayClip("no such sound"), nullptr);
}

TEST_F(BankTest, AShortSoundHidesItsPlayerWhenItEndsAndTheMusicFadesInSlowly) {
    zv_AudioInstance* hit = controller.PlayClip("body-hit");
    ASSERT_NE(hit, nullptr);
    Render(0.1);
    EXPECT_TRUE(hit->Object().ActiveSelf());
    // Now 0.3 s in all; the hit has ended and its player is hidden. The next sound gets that same
    // player back, so ended sounds free their place in the pool.
    Render(0.2);
    EXPECT_FALSE(hit->Object().ActiveSelf());
    EXPECT_EQ(controller.PlayClip("hit-marker"), hit);

    // The music is stopped first so that the fade measured below starts from nothing.
    controller.StopBackground();
    EXPECT_EQ(controller.backgroundSource, nullptr);
    world.Service<zv_ZORV>().MusicVolume = 0.3f;
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    controller.PlayBackground();
    ASSERT_NE(controller.backgroundSource, nullptr);
    // Steps the world without rendering, as only the volume is read. After 29 s it is still below
    // the 0.3 set, and after 31 s it has reached it.
    for (int i = 0; i < 50 * 29; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_LT(controller.backgroundSource->Volume, 0.3f);
    for (int i = 0; i < 50 * 2; ++i) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_GE(controller.backgroundSource->Volume, 0.3f);
}

}  // namespace
}  // namespace pelmix::shooter
