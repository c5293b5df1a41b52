/*
 * Carries out numbered calls against the component's own lists, and registers a factory that fills
 * the sound and rotation lists from a template's settings.
 */
#include "shooter/player/event_invoker.h"

#include "platform/json/json_value.h"
#include "shooter/core/sounds.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/player/player_references.h"

namespace pelmix::shooter {
namespace {

// Null stands for an index outside the list. The pointer lasts only until the list is changed.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void zv_EventInvoker::InvokeEvent(int eventId) {
    // The second test skips an empty function, which would throw when called.
    if (const auto* event = At(onEvent, eventId); event && *event) (*event)();
}

void zv_EventInvoker::PlayAudio(int index) {
    const ClipPtr* clip = At(audioClips, index);
    // A slot inside the list may still hold no clip.
    if (!clip || !*clip) return;
    auto* source = Object().GetComponent<SoundSource>();
    if (!source) source = &Object().AddComponent<SoundSource>();
    source->SetClip(*clip);
    source->Play();
}

void zv_EventInvoker::SetCameraRotation(int index) {
    const Vec3* rotation = At(vectors, index);
    auto* player = Object().GetComponentInParent<zv_PlayerReferences>();
    if (!rotation || !player || !player->playerCamera) return;
    player->playerCamera->SetLocalEulerAngles(*rotation);
}

void RegisterEventInvoker(World& world) {
    // onEvent is not filled here: its entries are functions, so code must add them after the
    // component is made.
    world.Service<ComponentFactory>().Register("zv_EventInvoker", [](GameObject& object, const JsonValue& settings) {
        auto& invoker = object.AddComponent<zv_EventInvoker>();
        for (const JsonValue& clip : settings["audioClips"].AsList())
            invoker.audioClips.push_back(SynthesiseSound(clip.AsString()));
        for (const JsonValue& vector : settings["vectors"].AsList()) invoker.vectors.push_back(ReadVec3(vector));
    });
}

}  // namespace pelmix::shooter
