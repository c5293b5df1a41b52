/*
 * Plays named sounds from a bank read from JSON on a pool of reusable sources, with a looping
 * background track beside them. zv_AudioController reads the bank in OnCreate and builds the pool
 * in OnStart; PlayClip plays nothing before that. A name becomes an index into the bank, an idle
 * instance is picked or a new one added, and the instance switches its object off once a clip that
 * does not loop has run its length. Instances point into the bank's entries, so the bank must
 * outlive them and its list must not change meanwhile.
 */
#include "shooter/core/audio.h"

#include <algorithm>
#include <cctype>

#include "platform/log/log.h"
#include "shooter/core/match_facade.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

const AudioInfo* zv_AudioBank::GetInfoOf(std::string_view name) const {
    // The pointer goes into the bank's own vector and holds only until that vector grows or goes.
    int index = IndexOf(name);
    return index < 0 ? nullptr : &AudioBank[index];
}

// The whole name must match, in any case of letters. Of two entries with the same name the first
// wins, and -1 means none.
int zv_AudioBank::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < AudioBank.size(); ++i) {
        if (SameIgnoringCase(AudioBank[i].Name, name)) return static_cast<int>(i);
    }
    return -1;
}

const AudioInfo* zv_AudioBank::PlayAudioInSource(SoundSource& source, std::string_view name) const {
    const AudioInfo* info = GetInfoOf(name);
    // An unknown name leaves the source as it was, still playing whatever it had.
    if (!info) return nullptr;
    source.Volume = info->Volume;
    source.Loop = info->Loop;
    source.SpatialBlend = info->SpacialAudio ? 1 : 0;
    source.SetClip(info->Clip);
    source.Play();
    return info;
}

zv_AudioBank zv_AudioBank::FromJson(const JsonValue& value) {
    zv_AudioBank bank;
    for (const JsonValue& entry : value["AudioBank"].AsList()) {
        AudioInfo info;
        info.Name = entry["Name"].AsString();
        // An entry without "Sound" is synthesised from its own name. One that yields no clip is
        // still added after the warning, so its name is found but has nothing to play.
        info.Clip = SynthesiseSound(entry["Sound"].AsString(info.Name));
        if (!info.Clip) Log::Warning("[Audio] No sound is made by the name {}", entry["Sound"].AsString(info.Name));
        info.Volume = static_cast<float>(entry["Volume"].AsDouble(0.9));
        info.SpacialAudio = entry["SpacialAudio"].AsBool();
        info.Loop = entry["Loop"].AsBool();
        bank.AudioBank.push_back(std::move(info));
    }
    return bank;
}

void zv_AudioInstance::Init() {
    // The setters call this too, so an instance works without the pool's set-up. A source already
    // on the object is used before one is added.
    if (!aSource) aSource = Object().GetComponent<SoundSource>();
    if (!aSource) aSource = &Object().AddComponent<SoundSource>();
}

int zv_AudioInstance::SetInstance(const AudioInfo& info) {
    Init();
    aSource->SetClip(info.Clip);
    aSource->Volume = info.Volume;
    aSource->SpatialBlend = info.SpacialAudio ? 1 : 0;
    aSource->Loop = info.Loop;
    aSource->Play();
    playingAudio = &info;
    // Cancels the stop timer of the clip before, and any clip queued by Then. Otherwise a 3 s clip
    // replaced after 2 s would silence its successor 1 s in.
    StopAllRoutines();
    if (!info.Loop && info.Clip) StartRoutine(StopAfter(info.Clip->Length()));
    return ID;
}

Routine zv_AudioInstance::StopAfter(double seconds) {
    co_await WaitSeconds(seconds);
    Stop();
}

void zv_AudioInstance::Stop() {
    if (aSource) aSource->Stop();
    Object().SetActive(false);
}

bool zv_AudioInstance::isPlayingClip(std::string_view name) const {
    // playingAudio keeps its last entry after Stop, so the name alone does not show that the clip
    // is still heard.
    return isPlaying() && playingAudio && SameIgnoringCase(playingAudio->Name, name);
}

zv_AudioInstance& zv_AudioInstance::SetClip(ClipPtr clip) {
    Init();
    aSource->SetClip(std::move(clip));
    return *this;
}

zv_AudioInstance& zv_AudioInstance::SetVolume(float volume) {
    Init();
    aSource->Volume = volume;
    return *this;
}

zv_AudioInstance& zv_AudioInstance::SetSpatialBlend(float blend) {
    Init();
    aSource->SpatialBlend = blend;
    return *this;
}

zv_AudioInstance& zv_AudioInstance::Play() {
    Init();
    // Without a clip the object stays as it is. Unlike SetInstance, this sets no timer to switch
    // the object off afterwards.
    if (!aSource->Clip()) return *this;
    Object().SetActive(true);
    aSource->Play();
    return *this;
}

zv_AudioInstance& zv_AudioInstance::Then(ClipPtr nextClip) {
    if (!aSource || !nextClip) return *this;
    // The wait is the current clip's full length counted from this call, not from the clip's
    // start: called 0.5 s into a 2 s clip, the next begins at 2.5 s.
    double wait = aSource->Clip() ? aSource->Clip()->Length() : 0;
    StartRoutine(PlayAfter(wait, std::move(nextClip)));
    return *this;
}

Routine zv_AudioInstance::PlayAfter(double seconds, ClipPtr clip) {
    co_await WaitSeconds(seconds);
    aSource->SetClip(clip);
    aSource->Play();
}

zv_AudioInstance* zv_VirtualAudioController::MakeInstance(GameObject& list, int id) {
    GameObject& object = list.GetWorld().CreateObject("Audio Instance", &list);
    auto& instance = object.AddComponent<zv_AudioInstance>();
    instance.ID = id;
    instance.Init();
    object.SetActive(false);
    return &instance;
}

void zv_VirtualAudioController::Initialized(GameObject& parent) {
    // Runs once. Without a bank it leaves isInit false, so it can be called again when the bank is
    // there.
    if (isInit || !audioBank) return;
    World& world = parent.GetWorld();
    _list = &world.CreateObject("Audio List", &parent);
    _list->SetLocalPosition({});
    _list->SetLocalRotation({});
    // At least one instance is made even for a count of 0, which gives PlayClip's clamp a valid
    // range.
    for (int i = 0; i < std::max(1, numberOfAudioInstances); ++i) audioInstances.push_back(MakeInstance(*_list, i));
    isInit = true;
}

const AudioInfo* zv_VirtualAudioController::GetAudioInfo(std::string_view name) const {
    return audioBank ? audioBank->GetInfoOf(name) : nullptr;
}

zv_AudioInstance* zv_VirtualAudioController::PlayClip(std::string_view name) {
    if (!audioBank) return nullptr;
    int index = audioBank->IndexOf(name);
    if (index < 0) {
        Log::Warning("Clip: {} not found", name);
        return nullptr;
    }
    return PlayClip(index);
}

zv_AudioInstance* zv_VirtualAudioController::PlayClip(int index) {
    if (!audioBank || !isInit || index < 0 || index >= static_cast<int>(audioBank->AudioBank.size())) return nullptr;
    // The last chosen instance is used again if idle; otherwise the first idle one is taken, and
    // failing that the pool grows by one. With three instances, 0 and 1 playing and 0 current, the
    // third is taken and becomes current.
    currentInstance = std::clamp(currentInstance, 0, static_cast<int>(audioInstances.size()) - 1);
    zv_AudioInstance* candidate = audioInstances[currentInstance];
    if (candidate->isPlaying()) {
        candidate = nullptr;
        for (size_t i = 0; i < audioInstances.size(); ++i) {
            if (audioInstances[i]->isPlaying()) continue;
            candidate = audioInstances[i];
            currentInstance = static_cast<int>(i);
            break;
        }
        if (!candidate) candidate = CreateNewInstance();
        if (!candidate) return nullptr;
    }
    // Instances rest with their objects switched off, so the object is woken before its source and
    // its stop timer start.
    candidate->Object().SetActive(true);
    candidate->SetInstance(audioBank->AudioBank[index]);
    return candidate;
}

// Stops only the first instance playing this name; a second copy of the sound goes on.
void zv_VirtualAudioController::StopClip(std::string_view name) {
    for (zv_AudioInstance* instance : audioInstances) {
        if (!instance->isPlayingClip(name)) continue;
        instance->Stop();
        return;
    }
}

// The new instance joins the pool with its object off. One handed out by GetAudioInstance is
// therefore shared: once idle, PlayClip may pick it for another sound.
zv_AudioInstance* zv_VirtualAudioController::CreateNewInstance() {
    if (!isInit || !_list) return nullptr;
    zv_AudioInstance* instance = MakeInstance(*_list, 0);
    audioInstances.push_back(instance);
    instance->ID = static_cast<int>(audioInstances.size());
    return instance;
}

zv_AudioController* zv_AudioController::Instance(World& world) {
    struct Cached {
        zv_AudioController* Found = nullptr;
    };
    auto& cached = world.Service<Cached>();
    // The search through the world is repeated only while none is found or when the kept one is
    // being destroyed.
    if (!cached.Found || cached.Found->Object().IsBeingDestroyed())
        cached.Found = world.FindComponent<zv_AudioController>();
    return cached.Found;
}

zv_AudioInstance* zv_AudioController::GetAudioInstance(World& world) {
    zv_AudioController* controller = Instance(world);
    return controller ? controller->audioController.CreateNewInstance() : nullptr;
}

void zv_AudioController::OnCreate() {
    if (const JsonValue* bank = GetWorld().Service<Resources>().Json("AudioBank")) {
        _bank = zv_AudioBank::FromJson(*bank);
        // The pool keeps the address of this member, so the controller must stay where it is.
        // Without the "AudioBank" resource no bank is set here.
        audioController.audioBank = &_bank;
        if (!BackgroundClip) BackgroundClip = SynthesiseSound((*bank)["Background"].AsString());
    }
}

void zv_AudioController::OnEnable() {
    MaxBackgroundVolume = GetWorld().Service<zv_ZORV>().MusicVolume;
}

void zv_AudioController::OnStart() {
    audioController.Initialized(Object());
}

void zv_AudioController::PlayBackground() {
    if (!BackgroundClip) return;
    if (!backgroundSource) backgroundSource = &Object().AddComponent<SoundSource>();
    backgroundSource->SetClip(BackgroundClip);
    // Starts silent because FadeIn raises the volume from wherever it stands.
    backgroundSource->Volume = 0;
    backgroundSource->Loop = true;
    StartRoutine(FadeIn(MaxBackgroundVolume));
}

Routine zv_AudioController::FadeIn(float target) {
    backgroundSource->Play();
    while (backgroundSource->Volume < target) {
        // Rises by 0.01 a second at any frame rate, so a target of 0.2 takes 20 s.
        backgroundSource->Volume += GetWorld().Time().DeltaTime * 0.01f;
        co_await NextFrame();
    }
}

void zv_AudioController::StopBackground() {
    if (!backgroundSource) return;
    StartRoutine(FadeOut());
}

Routine zv_AudioController::FadeOut() {
    while (backgroundSource->Volume > 0) {
        // Falls by 0.5 a second, so 0.2 is gone in 0.4 s; the floor of 0 keeps a long frame from
        // making the volume negative.
        backgroundSource->Volume = std::max(0.f, backgroundSource->Volume - GetWorld().Time().DeltaTime * 0.5f);
        co_await NextFrame();
    }
}

void zv_AudioController::BackgroundVolume(float volume) {
    // Before the first PlayBackground there is no source, and the volume given is not kept.
    if (backgroundSource) backgroundSource->Volume = volume;
}

void zv_AudioFader::OnEnable() {
    if (FadeInOnStart) StartRoutine(Fade());
}

Routine zv_AudioFader::Fade() {
    SoundSource* source = Object().GetComponent<SoundSource>();
    if (!source) co_return;
    source->Volume = 0;
    if (Delay > 0) co_await WaitSeconds(Delay);
    source->Play();
    double end = GetWorld().Time().Time + FadeDutation;
    while (GetWorld().Time().Time < end) {
        source->Volume = TargetVolume > 0 ? TargetVolume : 0;
        co_await NextFrame();
    }
}

void zv_AudioRandomPlayer::OnEnable() {
    if (playOnEnable) PlayRandom();
}

void zv_AudioRandomPlayer::PlayRandom() {
    if (!audioSource) audioSource = Object().GetComponent<SoundSource>();
    if (!audioSource) audioSource = &Object().AddComponent<SoundSource>();
    // Leaves before the draw, as an empty list has no index to pick. With randomPitch off, the
    // source's pitch stays as it was.
    if (clips.empty()) return;
    Random& chance = GetWorld().Chance();
    audioSource->SetClip(clips[chance.Next(static_cast<int>(clips.size()))]);
    if (randomPitch) audioSource->Pitch = static_cast<float>(chance.NextDouble(pitchMin, pitchMax));
    audioSource->Play();
}

}  // namespace pelmix::shooter
