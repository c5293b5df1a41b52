// Sound in the world: sources on objects heard by one listener, through the mixer. Distance lowers a 3D source's
// gain by its roll-off and its side sets its pan. A client's mixer is heard through the speaker that its world names
// (the mixer that the device plays), as one input of it. A server's mixer plays into a silent sink at the clock's pace,
// so its sources behave as a client's do; a server world without an executor for that has no mixer, and its sources
// only keep time.
#pragma once

#include <memory>
#include <optional>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_sink.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

enum class RolloffMode { Logarithmic, Linear };

class SoundSystem {
public:
    explicit SoundSystem(World& world);
    ~SoundSystem();

    Mixer* Output() { return _mixer; }
    bool Audible() const { return _mixer != nullptr; }
    // The listener's volume over everything, and a pause of everything.
    float Volume = 1;
    bool Paused() const { return _paused; }
    void SetPaused(bool paused);
    // Where the placed sounds are heard from this frame: the first listener that is on, else the camera that the
    // world is drawn through; none in a world without either.
    struct Ear {
        Vec3 Position;
        Vec3 Right;
    };
    std::optional<Ear> Hearing();

private:
    class SpeakerFeed;

    World& _world;
    Mixer* _mixer = nullptr;
    // One of them owns the mixer: the feed that the speaker renders, or the world itself.
    std::shared_ptr<SpeakerFeed> _feed;
    std::unique_ptr<Mixer> _own;
    std::unique_ptr<NullSink> _silence;
    bool _paused = false;
    std::optional<Ear> _hearing;
    int64_t _hearingFrame = -1;
};

// Where the sound is heard from, usually on the camera; the first active one counts.
class SoundListener : public Component {};

class SoundSource : public Component {
public:
    SoundSource();
    ~SoundSource() override;

    ClipPtr Clip() const { return _clip; }
    void SetClip(ClipPtr clip);
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    // 0 plays the same wherever the listener is; 1 is fully placed in the world.
    float SpatialBlend = 0;
    float MinDistance = 1;
    float MaxDistance = 500;
    RolloffMode Rolloff = RolloffMode::Logarithmic;
    bool PlayOnStart = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;

    // The gain and pan the listener hears now. A sound straight to one side still reaches the far ear, 10 dB under
    // the near one, as a head lets it through: panned all the way, a shot beside him would be gone from that ear.
    float HeardGain() const;
    float HeardPan() const;
    static constexpr float FullSidePan = 0.684f;

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void Place();

    ClipPtr _clip;
    std::unique_ptr<AudioSource> _source;
    // On a server: when play began, in game time, to tell when it ends.
    double _startedAt = -1;
    bool _paused = false;
};

}  // namespace pelmix::shooter
