/*
 * Teaches the world's ComponentFactory to build the shared sound and pooling components from JSON.
 * Each registered function adds its component to the object first, then overwrites the fields that
 * the settings give. Sounds are named by recipe and turned into clips by SynthesiseSound.
 */
#include "shooter/core/scene_components.h"

#include "platform/json/json_value.h"
#include "shooter/core/audio.h"
#include "shooter/core/sounds.h"
#include "shooter/core/utility.h"
#include "shooter/engine/scene.h"

namespace pelmix::shooter {

namespace {

// Callers pass the field's present value as the fallback, so a setting without a number keeps the
// component's own default.
float Number(const JsonValue& settings, const char* name, float fallback) {
    return static_cast<float>(settings[name].AsDouble(fallback));
}

}  // namespace

void RegisterSceneComponents(World& world) {
    auto& factory = world.Service<ComponentFactory>();
    // One name stands for the whole group: once it is known, a repeated call for this world
    // registers nothing again.
    if (factory.Knows("zv_AudioFader")) return;
    factory.Register("SoundSource", [](GameObject& object, const JsonValue& settings) {
        auto& source = object.AddComponent<SoundSource>();
        if (settings["Sound"].IsString()) source.SetClip(SynthesiseSound(settings["Sound"].AsString()));
        source.Volume = Number(settings, "Volume", source.Volume);
        source.Loop = settings["Loop"].AsBool(source.Loop);
        source.SpatialBlend = Number(settings, "SpatialBlend", source.SpatialBlend);
        source.MaxDistance = Number(settings, "MaxDistance", source.MaxDistance);
    });
    factory.Register("zv_AudioFader", [](GameObject& object, const JsonValue& settings) {
        auto& fader = object.AddComponent<zv_AudioFader>();
        fader.TargetVolume = Number(settings, "TargetVolume", fader.TargetVolume);
        fader.Delay = Number(settings, "Delay", fader.Delay);
        fader.FadeInOnStart = settings["FadeInOnStart"].AsBool(fader.FadeInOnStart);
        fader.FadeDutation = Number(settings, "FadeDutation", fader.FadeDutation);
    });
    factory.Register("zv_AudioRandomPlayer", [](GameObject& object, const JsonValue& settings) {
        auto& player = object.AddComponent<zv_AudioRandomPlayer>();
        for (const JsonValue& clip : settings["clips"].AsList()) {
            // SynthesiseSound returns null for an unknown recipe; such a name is skipped, so the
            // player's list holds no null clips.
            if (ClipPtr made = SynthesiseSound(clip.AsString())) player.clips.push_back(std::move(made));
        }
        player.randomPitch = settings["randomPitch"].AsBool(player.randomPitch);
        player.playOnEnable = settings["playOnEnable"].AsBool(player.playOnEnable);
        const auto& range = settings["pitchRange"].AsList();
        // Only a list of exactly two counts, so [0.9, 1.1] sets both ends, while [0.9] leaves the
        // default range whole.
        if (range.size() == 2) {
            player.pitchMin = static_cast<float>(range[0].AsDouble(1));
            player.pitchMax = static_cast<float>(range[1].AsDouble(1));
        }
    });
    factory.Register("zv_PoolObjectDeactivator", [](GameObject& object, const JsonValue& settings) {
        auto& deactivator = object.AddComponent<zv_PoolObjectDeactivator>();
        deactivator.Pooled = settings["Pooled"].AsBool(deactivator.Pooled);
        deactivator.lifeTime = Number(settings, "lifeTime", deactivator.lifeTime);
    });
}

}  // namespace pelmix::shooter
