// Interface pieces that the lobby, the HUD and the weapons share, as state that the view draws: the loading cover,
// the yes/no window, the scope overlay, faders of interface groups and of particles, and the tween switch.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_LobbyLoadingScreenBase : public Component {
public:
    // The scene's cover, found once; null when there is none.
    static zv_LobbyLoadingScreenBase* Instance(World& world);
    virtual zv_LobbyLoadingScreenBase& SetActive(bool active) = 0;
    virtual zv_LobbyLoadingScreenBase& SetText(const std::string& text) = 0;
    virtual zv_LobbyLoadingScreenBase& HideIn(float delay, bool faded) = 0;
};

class zv_LobbyLoadingScreen : public zv_LobbyLoadingScreenBase {
public:
    bool Shown = false;
    // The cover's bottom strip, shown while its "show" is on.
    struct Animator {
        bool show = false;
    } bottomAnimator;
    float Alpha = 0;
    std::string loadingText;

    zv_LobbyLoadingScreen& SetActive(bool active) override;
    zv_LobbyLoadingScreen& SetText(const std::string& text) override;
    zv_LobbyLoadingScreen& HideIn(float delay, bool faded) override;

private:
    Routine Hide(float delay, bool faded);
};

class zv_ConfirmationWindow : public Component {
public:
    std::string descriptionText;
    // The confirm button's label.
    std::string confirmationTextTMP;
    bool Shown = false;
    std::function<void()> callback, cancelCallback;
    std::vector<std::function<void()>> onConfirm, onCancel;

    void AskConfirmation(const std::string& description, std::function<void()> onAccept,
                         std::function<void()> onRefuse);
    void ShowMessage(const std::string& description);
    void SetConfirmationText(const std::string& text) { confirmationTextTMP = text; }
    void Confirm();
    void Cancel();
};

class zv_ScopeUIBase : public Component {
public:
    virtual void SetActive(bool active) = 0;
    virtual void SetupWeapon(const std::string& scopeTexture) = 0;
    virtual void Crossfade(bool fadeIn, float speed, float delay, std::function<void()> onFinish,
                           std::function<void()> onStart) = 0;
};

class zv_ScopeUI : public zv_ScopeUIBase {
public:
    Curve transitionCurve = Curve::EaseInOut(0, 0, 1, 1);
    bool Shown = false;
    float scopeAlpha = 0;
    std::string scopeImage;

    void SetActive(bool active) override;
    void SetupWeapon(const std::string& scopeTexture) override;
    void Crossfade(bool fadeIn, float speed, float delay, std::function<void()> onFinish,
                   std::function<void()> onStart) override;

private:
    Routine Fade(bool fadeIn, float speed, float delay, std::function<void()> onFinish, std::function<void()> onStart);
};

// Fades its object's group of interface elements in or out.
class zv_CanvasGroupFader : public Component {
public:
    float duration = 0.75f;
    Curve fadeCurve = Curve::EaseInOut(0, 0, 1, 1);
    float Alpha = 1;

    RoutineId FadeIn(float length = 0, std::function<void()> onFinish = {});
    RoutineId FadeOut(float length = 0, std::function<void()> onFinish = {});
    void SetAlpha(float alpha);

private:
    RoutineId Start(bool in, float length, std::function<void()> onFinish);
    Routine Fade(bool in, float length, std::function<void()> onFinish);
};

// Raises or lowers the emission of its object's particles; the view multiplies its rates by `EmissionRate`.
class zv_ParticleFader : public Component {
public:
    bool StartFadeEmit = false;
    bool DestroyAfterTime = false;
    float Emission = 12;
    float DestroyTime = 7;
    // The particles' lifetime, which the last of them need to die.
    float StartLifetime = 1;
    float EmissionRate = 12;

    void OnStart() override;
    void DoFadeOut(bool autoDestroy, std::function<void()> onFinish = {});
    void DestroyParticles() { DoFadeOut(true); }

private:
    Routine RiseIn();
    Routine FadeOutLater();
    Routine Fall(bool autoDestroy, std::function<void()> onFinish);
};

// A tween that shows an object and its reverse that may hide it at the end.
class ITween {
public:
    virtual ~ITween() = default;
    virtual void StartTween() = 0;
    virtual void StartReverseTween(bool deactivate) = 0;
};

struct TweenHelper {
    static void SetActiveTween(GameObject* object, bool active);
};

// The friend list that the account Parts provide.
class zv_FriendListBase : public Component {
public:
    static zv_FriendListBase* Instance(World& world);
    virtual int GetStatus(const std::string& name) = 0;
    virtual void AddFriend(const std::string& name) = 0;
    virtual void RemoveFriend(const std::string& name) = 0;
    virtual bool IsPlayerFriend(const std::string& name) = 0;
    virtual bool CanAddMoreFriends() = 0;
    virtual std::vector<std::string> GetFriends() = 0;
    virtual int FriendsCount() = 0;
};

}  // namespace pelmix::shooter
