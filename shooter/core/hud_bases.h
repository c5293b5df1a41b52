// The HUD widgets as the match sees them: each widget behind its base, which the match rules, the weapons, the
// player and the bots ask for through the world and skip when the view holds none (a dedicated server, a picture
// without that widget). The widgets themselves and their rules are the HUD's; the view draws them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "shooter/core/properties.h"
#include "shooter/engine/maths.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_Gun;

// The widget that the view installed for a base, or none.
template <class Base>
struct zv_HudInstance {
    std::shared_ptr<Base> Widget;
};

template <class Base>
Base* HudInstanceOf(World& world) {
    return world.Service<zv_HudInstance<Base>>().Widget.get();
}

// The installed widget when it is of that kind, as its own code and the view read it.
template <class Widget>
Widget* HudWidgetOf(World& world) {
    return dynamic_cast<Widget*>(HudInstanceOf<typename Widget::Base>(world));
}

// The base's widget, made the first time; a widget that reads the match is made with its world.
template <class Widget>
Widget& InstallHudWidget(World& world) {
    auto& slot = world.Service<zv_HudInstance<typename Widget::Base>>();
    if (!slot.Widget) {
        if constexpr (std::is_constructible_v<Widget, World&>) {
            slot.Widget = std::make_shared<Widget>(world);
        } else {
            slot.Widget = std::make_shared<Widget>();
        }
    }
    return static_cast<Widget&>(*slot.Widget);
}

// The end-of-match summary as the match clock sees it: it collects the match's figures when the match is over, before
// the final countdown, and shows them once that countdown has ended and the match's finish has been raised.
class IZORVResumeScreen {
public:
    virtual ~IZORVResumeScreen() = default;
    virtual void CollectData() = 0;
    virtual void Show() = 0;
};

// The summary that the HUD references hold while its collector is enabled; none on a server or without one.
inline IZORVResumeScreen* ResumeScreen(World& world) {
    return HudInstanceOf<IZORVResumeScreen>(world);
}

// Whom the kill camera looks at after the local player died.
struct zv_KillCamInfo {
    std::string TargetName;
    int GunID = 0;
    int KillerActor = -1;
    bool Active = false;
    // What killed him, named where nobody did (a wreck's blast, a fire, the map).
    DamageCause Cause = DamageCause::Player;
};

class zv_CrosshairBase {
public:
    using Base = zv_CrosshairBase;
    virtual ~zv_CrosshairBase() = default;
    // Blocked, it draws nothing whatever else asks, as while a scope covers the screen.
    bool Block = false;

    virtual void Show(bool active) = 0;
    virtual void OnAim(bool aiming) = 0;
    virtual void OnHit() = 0;
    virtual void OnFire() = 0;
    virtual void SetupCrosshairForWeapon(GunType gunType) = 0;
    virtual void SetupCrosshairForWeapon(zv_Gun& weapon) = 0;
    virtual void AllowFade(bool allow) = 0;
};

class zv_DamageIndicatorBase {
public:
    using Base = zv_DamageIndicatorBase;
    virtual ~zv_DamageIndicatorBase() = default;
    // Where the damage came from, in the world.
    virtual void SetHit(Vec3 direction) = 0;
};

class zv_KillCamUIBase {
public:
    using Base = zv_KillCamUIBase;
    virtual ~zv_KillCamUIBase() = default;
    virtual void Show(const zv_KillCamInfo& killCamInfo) = 0;
    virtual void Hide() = 0;
};

// Every name plate's switch: while set none draws.
struct zv_NamePlateBlock {
    bool BlockDraw = false;
};

class zv_NamePlateBase;

// How the view makes a body's plate; unset where nothing draws plates, as on a server.
struct zv_NamePlateFactory {
    std::function<zv_NamePlateBase*(GameObject& body)> Make;
};

// The plate above one remote player or bot, on his body.
class zv_NamePlateBase : public Component {
public:
    std::string PlayerName;

    static bool BlockDraw(World& world) { return world.Service<zv_NamePlateBlock>().BlockDraw; }
    static void SetBlockDraw(World& world, bool block) { world.Service<zv_NamePlateBlock>().BlockDraw = block; }
    // The body's plate, made by the view the first time; none where no view draws plates.
    static zv_NamePlateBase* For(GameObject& body) {
        if (auto* plate = body.GetComponent<zv_NamePlateBase>()) return plate;
        const auto& factory = body.GetWorld().Service<zv_NamePlateFactory>();
        return factory.Make ? factory.Make(body) : nullptr;
    }

    virtual void SetName(const std::string& playerName) = 0;
    virtual void SetActive(bool active) = 0;
};

class zv_PauseMenuBase {
public:
    using Base = zv_PauseMenuBase;
    virtual ~zv_PauseMenuBase() = default;
    // The windows every match's menu has: its buttons, and the question before leaving.
    static constexpr std::string_view MenuWindowName = "menu", LeaveWindowName = "leave";
    // The open window's place, -1 before any opened.
    int CurrentWindow = -1;
    bool isMenuOpen = false;
    std::vector<std::function<void()>> onOpen, onClose;

    // The view's menu is open; false without one.
    static bool IsMenuOpen(World& world) {
        const auto* menu = HudInstanceOf<zv_PauseMenuBase>(world);
        return menu && menu->isMenuOpen;
    }

    // An empty name opens the first window.
    virtual void OpenMenu(const std::string& windowOpen = {}) = 0;
    virtual void OpenWindow(const std::string& windowName) = 0;
    virtual void OpenWindow(int windowIndex) = 0;
    virtual void CloseMenu() = 0;
    virtual void CloseWindow(const std::string& windowName) = 0;
    // Layout group i shows while bit i (1, 2, 4) is set.
    virtual void SetActiveLayouts(uint32_t layouts) = 0;
};

class zv_RoundFinishScreenBase {
public:
    using Base = zv_RoundFinishScreenBase;
    virtual ~zv_RoundFinishScreenBase() = default;
    virtual void Show(const std::string& winner) = 0;
    // At the match's end: the winner of the whole match, not of a round.
    virtual void ShowMatchWinner(const std::string& winner) { Show(winner); }
    virtual void Hide() = 0;
    virtual void SetCountdown(int count) = 0;
    // The first line in place of the round style's own; a screen without one ignores it.
    virtual void SetHeaderText(const std::string&) {}
};

class zv_EquippedWeaponUIBase {
public:
    using Base = zv_EquippedWeaponUIBase;
    virtual ~zv_EquippedWeaponUIBase() = default;
    virtual void SetAmmoOf(zv_Gun& gun) = 0;
    virtual void SetFireType(int fireType) = 0;
};

}  // namespace pelmix::shooter
