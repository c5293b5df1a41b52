// Named sounds from a bank played through a pool of reusable players, the lobby's music with its slow fade, and two
// small sound components for scene objects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/json_value.h"
#include "shooter/engine/sound.h"

namespace pelmix::shooter {

struct AudioInfo {
    std::string Name;
    ClipPtr Clip;
    float Volume = 0.9f;
    bool SpacialAudio = false;
    bool Loop = false;
};

class zv_AudioBank {
public:
    std::vector<AudioInfo> AudioBank;

    // Ignoring letter case.
    const AudioInfo* GetInfoOf(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    const AudioInfo* PlayAudioInSource(SoundSource& source, std::string_view name) const;
    // Entries name a synthesis recipe in "Sound".
    static zv_AudioBank FromJson(const JsonValue& value);
};

class zv_AudioInstance : public Component {
public:
    SoundSource* aSource = nullptr;
    int ID = 0;
    const AudioInfo* playingAudio = nullptr;

    void Init();
    int SetInstance(const AudioInfo& info);
    void Stop();
    bool isPlaying() const { return aSource && aSource->IsPlaying(); }
    bool isPlayingClip(std::string_view name) const;
    zv_AudioInstance& SetClip(ClipPtr clip);
    zv_AudioInstance& SetVolume(float volume);
    zv_AudioInstance& SetSpatialBlend(float blend);
    zv_AudioInstance& Play();
    // After the present clip, that one on the same source.
    zv_AudioInstance& Then(ClipPtr nextClip);

private:
    Routine StopAfter(double seconds);
    Routine PlayAfter(double seconds, ClipPtr clip);
};

class zv_VirtualAudioController {
public:
    const zv_AudioBank* audioBank = nullptr;
    int numberOfAudioInstances = 5;
    std::vector<zv_AudioInstance*> audioInstances;
    bool isInit = false;
    int currentInstance = 0;

    void Initialized(GameObject& parent);
    zv_AudioInstance* PlayClip(std::string_view name);
    zv_AudioInstance* PlayClip(int index);
    void StopClip(std::string_view name);
    const AudioInfo* GetAudioInfo(std::string_view name) const;
    zv_AudioInstance* CreateNewInstance();

private:
    zv_AudioInstance* MakeInstance(GameObject& list, int id);
    GameObject* _list = nullptr;
};

class zv_AudioController : public Component {
public:
    zv_VirtualAudioController audioController;
    float maxWeaponDistance = 150;
    float maxExplosionDistance = 250;
    float maxFootstepDistance = 30;
    RolloffMode audioRolloffMode = RolloffMode::Logarithmic;
    ClipPtr BackgroundClip;
    float MaxBackgroundVolume = 0.3f;
    SoundSource* backgroundSource = nullptr;

    // The scene's controller, found once; null when there is none.
    static zv_AudioController* Instance(World& world);
    // A pooled player for a caller's own clip; null without a controller or a pool.
    static zv_AudioInstance* GetAudioInstance(World& world);

    zv_AudioInstance* PlayClip(std::string_view name) { return audioController.PlayClip(name); }
    void PlayBackground();
    void StopBackground();
    // Sets the music's volume, when there is music.
    void BackgroundVolume(float volume);
    void ForceStopAllFades() { StopAllRoutines(); }

    // Reads its bank from the resource "AudioBank" and its music from the bank's "lobby music".
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    Routine FadeIn(float target);
    Routine FadeOut();
    zv_AudioBank _bank;
};

class zv_AudioFader : public Component {
public:
    float TargetVolume = 1;
    float Delay = 0;
    bool FadeInOnStart = true;
    float FadeDutation = 1;
    void OnEnable() override;

private:
    Routine Fade();
};

class zv_AudioRandomPlayer : public Component {
public:
    bool playOnEnable = true;
    bool randomPitch = false;
    std::vector<ClipPtr> clips;
    float pitchMin = 1, pitchMax = 1;
    SoundSource* audioSource = nullptr;
    void OnEnable() override;
    void PlayRandom();
};

}  // namespace pelmix::shooter
