/*
 * Runs the fades, the yes/no window and the tween switch that the interface shares, by changing
 * plain fields such as `Shown` and `Alpha`. Fades are routines that move those fields frame by
 * frame in game time. Starting one first stops the component's other routines, so two fades never
 * write the same value at once. Callbacks run at the end of a fade, before the object is hidden or
 * destroyed.
 */
#include "shooter/core/ui_pieces.h"

#include <algorithm>

namespace pelmix::shooter {

namespace {

// `Cached` is a separate type for each T, so each kind of component has its own slot in the
// world's services. A miss is not remembered: while nothing is found, each call searches again,
// and an instance being destroyed is replaced.
template <class T>
T* CachedInstance(World& world) {
    struct Cached {
        T* Found = nullptr;
    };
    auto& cached = world.Service<Cached>();
    if (!cached.Found || cached.Found->Object().IsBeingDestroyed()) cached.Found = world.FindComponent<T>();
    return cached.Found;
}

}  // namespace

zv_LobbyLoadingScreenBase* zv_LobbyLoadingScreenBase::Instance(World& world) {
    return CachedInstance<zv_LobbyLoadingScreenBase>(world);
}

zv_LobbyLoadingScreen& zv_LobbyLoadingScreen::SetActive(bool active) {
    Shown = active;
    if (active) {
        bottomAnimator.show = true;
        Alpha = 1;
    }
    return *this;
}

zv_LobbyLoadingScreen& zv_LobbyLoadingScreen::SetText(const std::string& text) {
    loadingText = text;
    return *this;
}

zv_LobbyLoadingScreen& zv_LobbyLoadingScreen::HideIn(float delay, bool faded) {
    StopAllRoutines();
    StartRoutine(Hide(delay, faded));
    return *this;
}

Routine zv_LobbyLoadingScreen::Hide(float delay, bool faded) {
    co_await WaitSeconds(delay);
    if (!faded) {
        Shown = false;
        co_return;
    }
    bottomAnimator.show = false;
    Curve curve = Curve::EaseInOut(0, 0, 1, 1);
    for (float left = 1; left > 0;) {
        // Two units a second empty `left` in half a second. It may pass below 0 on the last step,
        // hence the clamp before the curve.
        left -= GetWorld().Time().DeltaTime * 2;
        Alpha = curve.Evaluate(std::max(left, 0.f));
        co_await NextFrame();
    }
    Shown = false;
}

void zv_ConfirmationWindow::AskConfirmation(const std::string& description, std::function<void()> onAccept,
                                            std::function<void()> onRefuse) {
    callback = std::move(onAccept);
    cancelCallback = std::move(onRefuse);
    ShowMessage(description);
}

void zv_ConfirmationWindow::ShowMessage(const std::string& description) {
    if (!description.empty()) descriptionText = description;
    Shown = true;
}

// The callback is kept, so a window shown again through `ShowMessage` asks the same question with
// the same answer.
void zv_ConfirmationWindow::Confirm() {
    if (callback) callback();
    for (auto& listener : onConfirm) listener();
    Shown = false;
}

void zv_ConfirmationWindow::Cancel() {
    // Refusing ends the question: the accept callback goes first, so nothing that runs below can
    // still trigger it through `Confirm`.
    callback = nullptr;
    if (cancelCallback) cancelCallback();
    for (auto& listener : onCancel) listener();
    cancelCallback = nullptr;
    Shown = false;
}

void zv_ScopeUI::SetActive(bool active) {
    scopeAlpha = 0;
    Shown = active;
}

void zv_ScopeUI::SetupWeapon(const std::string& scopeTexture) {
    scopeImage = scopeTexture;
    scopeAlpha = 0;
}

void zv_ScopeUI::Crossfade(bool fadeIn, float speed, float delay, std::function<void()> onFinish,
                           std::function<void()> onStart) {
    StopAllRoutines();
    StartRoutine(Fade(fadeIn, speed, delay, std::move(onFinish), std::move(onStart)));
}

Routine zv_ScopeUI::Fade(bool fadeIn, float speed, float delay, std::function<void()> onFinish,
                         std::function<void()> onStart) {
    // Starting from the present alpha lets a fade that replaces another go on without a jump.
    float origin = scopeAlpha, target = fadeIn ? 1.f : 0.f;
    if (fadeIn) Shown = true;
    if (delay > 0) co_await WaitSeconds(delay);
    if (onStart) onStart();
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        // Here `speed` is the fade's length in seconds, so a larger value is slower: 0.02 / 0.2
        // adds 0.1 a frame.
        t = std::min(1.f, t + GetWorld().Time().DeltaTime / speed);
        scopeAlpha = origin + Clamp01(transitionCurve.Evaluate(t)) * (target - origin);
    }
    if (onFinish) onFinish();
    if (!fadeIn) Shown = false;
}

RoutineId zv_CanvasGroupFader::FadeIn(float length, std::function<void()> onFinish) {
    return Start(true, length, std::move(onFinish));
}

RoutineId zv_CanvasGroupFader::FadeOut(float length, std::function<void()> onFinish) {
    return Start(false, length, std::move(onFinish));
}

RoutineId zv_CanvasGroupFader::Start(bool in, float length, std::function<void()> onFinish) {
    StopAllRoutines();
    // A finished fade-out leaves the object inactive, so it is switched on again before the next
    // fade begins.
    Object().SetActive(true);
    return StartRoutine(Fade(in, length > 0 ? length : duration, std::move(onFinish)));
}

Routine zv_CanvasGroupFader::Fade(bool in, float length, std::function<void()> onFinish) {
    for (float t = 0; t < 1;) {
        t = std::min(1.f, t + GetWorld().Time().DeltaTime / length);
        Alpha = in ? fadeCurve.Evaluate(t) : 1 - fadeCurve.Evaluate(t);
        if (t < 1) co_await NextFrame();
    }
    if (onFinish) onFinish();
    if (!in) Object().SetActive(false);
}

// Leaves a running fade alone, which will write `Alpha` again at its next step. An alpha of 0 does
// not hide the object.
void zv_CanvasGroupFader::SetAlpha(float alpha) {
    Alpha = alpha;
    if (alpha > 0) Object().SetActive(true);
}

void zv_ParticleFader::OnStart() {
    if (DestroyAfterTime) StartRoutine(FadeOutLater());
    if (StartFadeEmit) {
        EmissionRate = 0;
        StartRoutine(RiseIn());
    }
}

Routine zv_ParticleFader::FadeOutLater() {
    co_await WaitSeconds(DestroyTime);
    DestroyParticles();
}

Routine zv_ParticleFader::RiseIn() {
    // Climbs by 7 a second whatever the target, so an emission of 12 takes about 1.7 s. The cap
    // makes the rate end exactly on `Emission`, which also ends the loop.
    while (EmissionRate < Emission) {
        co_await NextFrame();
        EmissionRate = std::min(Emission, EmissionRate + GetWorld().Time().DeltaTime * 7);
    }
}

void zv_ParticleFader::DoFadeOut(bool autoDestroy, std::function<void()> onFinish) {
    // Stops a rise still under way, which would otherwise push the rate up while `Fall` lowers it.
    StopAllRoutines();
    StartRoutine(Fall(autoDestroy, std::move(onFinish)));
}

Routine zv_ParticleFader::Fall(bool autoDestroy, std::function<void()> onFinish) {
    while (EmissionRate > 0) {
        co_await NextFrame();
        EmissionRate -= GetWorld().Time().DeltaTime * 7;
    }
    EmissionRate = 0;
    // Emission has ended, but the last particles are still alive; destroying the object now would
    // cut them off.
    co_await WaitSeconds(StartLifetime);
    if (onFinish) onFinish();
    if (autoDestroy) GetWorld().Destroy(Object());
}

void TweenHelper::SetActiveTween(GameObject* object, bool active) {
    if (!object) return;
    ITween* tween = nullptr;
    // Only the first component that is a tween is used; further ones on the same object are not
    // started.
    for (auto& component : object->Components()) {
        if ((tween = dynamic_cast<ITween*>(component.get()))) break;
    }
    if (!tween) {
        object->SetActive(active);
        return;
    }
    if (active) {
        object->SetActive(true);
        tween->StartTween();
    } else if (object->ActiveInHierarchy()) {
        // The tween hides the object itself when its reverse ends. An object already hidden, by
        // itself or through a parent, is left as it is.
        tween->StartReverseTween(true);
    }
}

zv_FriendListBase* zv_FriendListBase::Instance(World& world) {
    return CachedInstance<zv_FriendListBase>(world);
}

}  // namespace pelmix::shooter
