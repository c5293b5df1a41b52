/*
 * Takes a world's sounds from sources on objects to a mixer. SoundSystem chooses what renders that
 * mixer and works out once a frame where the world is heard from. SoundSource keeps its own start
 * time and pause flag, and makes its AudioSource at the first Play that has a mixer. At each late
 * update it asks the system for the ear and writes gain, pan, pitch and loop to the AudioSource.
 * Without a mixer there is no AudioSource, and whether a sound plays and how far it has got come
 * from game time alone.
 */
#include "shooter/engine/sound.h"

#include <algorithm>
#include <atomic>

#include "shooter/engine/camera.h"

namespace pelmix::shooter {

// The world's mixer as one input of the speaker's, rendered as the device pulls, and silent while the world's sound is
// paused. The speaker keeps it for the block that it renders, so a world may go while its sound plays.
class SoundSystem::SpeakerFeed : public MixerInput {
public:
    void MixInto(std::span<float> stereo, int64_t) override {
        _block.resize(stereo.size());
        // Rendered even while muted, so the mixer moves on with the device; only the adding below
        // is skipped. It is added, not assigned, to keep what other inputs have put in the buffer.
        Sounds.Render(_block);
        if (Muted) return;
        for (size_t i = 0; i < stereo.size(); ++i) stereo[i] += _block[i];
    }

    Mixer Sounds;
    std::atomic<bool> Muted = false;

private:
    std::vector<float> _block;
};

SoundSystem::SoundSystem(World& world) : _world(world) {
    if (!world.IsServer() && world.Speaker()) {
        _feed = std::make_shared<SpeakerFeed>();
        _mixer = &_feed->Sounds;
        world.Speaker()->Add(_feed);
    } else if (!world.IsServer()) {
        _own = std::make_unique<Mixer>();
        _mixer = _own.get();
    } else if (world.Work()) {
        _own = std::make_unique<Mixer>();
        _mixer = _own.get();
        _silence = std::make_unique<NullSink>(*_mixer, world.GetClock(), *world.Work());
    }
}

// Members go in reverse order of declaration, so _silence goes before the mixer in _own that it
// was given by reference.
SoundSystem::~SoundSystem() = default;

void SoundSystem::SetPaused(bool paused) {
    _paused = paused;
    if (_feed) _feed->Muted = paused;
    for (GameObject* root : _world.Roots()) {
        for (SoundSource* source : root->GetComponentsInChildren<SoundSource>(true)) {
            if (paused)
                source->Pause();
            else
                source->UnPause();
        }
    }
}

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::SetClip(ClipPtr clip) {
    // Stopped first, so that _startedAt is cleared and the new clip is not timed from the old
    // one's start.
    Stop();
    _clip = std::move(clip);
    if (_source) _source->SetClip(_clip);
}

void SoundSource::Play() {
    if (!_clip) return;
    World& world = GetWorld();
    auto& system = world.Service<SoundSystem>();
    _paused = false;
    // Set before the check for a mixer: a source without one has only this to tell IsPlaying and
    // Time.
    _startedAt = world.Time().Time;
    if (!system.Audible()) return;
    if (!_source) {
        _source = std::make_unique<AudioSource>(*system.Output());
        _source->SetClip(_clip);
    } else {
        _source->Stop();
    }
    // Before the start, so that the first samples already have the right gain and pan instead of
    // waiting for the next late update.
    Place();
    _source->Play();
    if (system.Paused()) _source->Pause();
}

void SoundSource::Stop() {
    _startedAt = -1;
    _paused = false;
    if (_source) _source->Stop();
}

void SoundSource::Pause() {
    // A stopped source never gets the flag, so a later UnPause cannot start it.
    if (!IsPlaying()) return;
    _paused = true;
    if (_source) _source->Pause();
}

void SoundSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (_source) _source->UnPause();
}

bool SoundSource::IsPlaying() const {
    // A paused source still counts as playing; Stop clears both the flag and the start time.
    if (_source) return _source->IsPlaying() || (_paused && _startedAt >= 0);
    if (_startedAt < 0 || !_clip) return false;
    if (Loop) return true;
    // A 2 s clip at pitch 0.5 lasts 4 s. The floor of 0.01 keeps a zero pitch from dividing by
    // zero.
    return GetWorld().Time().Time - _startedAt < _clip->Length() / std::max(Pitch, 0.01f);
}

double SoundSource::Time() const {
    if (_source) return _source->Time();
    if (_startedAt < 0 || !_clip) return 0;
    // Wraps for loops: 3 s into a 4 s clip at pitch 2 gives 6 mod 4, so 2.
    return std::fmod((GetWorld().Time().Time - _startedAt) * Pitch, _clip->Length());
}

namespace {

// Where the world's placed sounds are heard from: its first listener that is on, or, while none is (before the local
// player's body comes and after it goes), the camera that the world is drawn through, so that what the player
// watches sounds from where he sees it rather than all beside him.
const GameObject* HearingPlace(World& world) {
    for (SoundListener* listener : world.FindComponents<SoundListener>()) {
        if (listener->Enabled()) return &listener->Object();
    }
    const Camera* camera = Camera::Current(world);
    return camera ? &camera->Object() : nullptr;
}

}  // namespace

std::optional<SoundSystem::Ear> SoundSystem::Hearing() {
    const auto frame = _world.Time().FrameCount;
    // The first caller in a frame searches the world and the rest share its answer, an empty one
    // included.
    if (_hearingFrame != frame) {
        _hearingFrame = frame;
        const GameObject* place = HearingPlace(_world);
        _hearing = place ? std::optional<Ear>(Ear{place->Position(), place->Right()}) : std::nullopt;
    }
    return _hearing;
}

float SoundSource::HeardGain() const {
    World& world = GetWorld();
    float gain = Volume * world.Service<SoundSystem>().Volume;
    const auto ear = world.Service<SoundSystem>().Hearing();
    if (!ear || SpatialBlend <= 0) return gain;
    float distance = Distance(ear->Position, Object().Position());
    float placed;
    if (Rolloff == RolloffMode::Linear) {
        placed = 1 - InverseLerp(MinDistance, MaxDistance, distance);
    } else {
        // With MinDistance 1, a source 4 m off gets 0.25; at SpatialBlend 0.5 the factor returned
        // below is 0.5 + 0.125 = 0.625.
        placed = distance <= MinDistance ? 1 : MinDistance / distance;
        if (distance >= MaxDistance) placed = 0;
    }
    return gain * (1 - SpatialBlend + SpatialBlend * placed);
}

float SoundSource::HeardPan() const {
    World& world = GetWorld();
    const auto ear = world.Service<SoundSystem>().Hearing();
    if (!ear || SpatialBlend <= 0) return 0;
    Vec3 toward = (Object().Position() - ear->Position).Normalized();
    // Fully right gives 0.684; 30 degrees right of straight ahead gives 0.5 * 0.684 = 0.342.
    return std::clamp(Dot(toward, ear->Right) * SpatialBlend, -1.f, 1.f) * FullSidePan;
}

void SoundSource::Place() {
    if (!_source) return;
    _source->SetVolume(HeardGain());
    _source->SetPan(HeardPan());
    _source->SetPitch(Pitch);
    _source->SetLoop(Loop);
}

void SoundSource::OnStart() {
    if (PlayOnStart) Play();
}

void SoundSource::OnLateUpdate() {
    Place();
}

void SoundSource::OnDisable() {
    Stop();
}

}  // namespace pelmix::shooter
