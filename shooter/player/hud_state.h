// What the player shows on the HUD, kept as plain values that the overlay reads each frame: the health and its
// colour, the red overlay, the spawn protection's line, the interaction prompt, the kill camera's target. Also the
// small listener list that the player's parts keep while enabled.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/strings.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/hud_bases.h"
#include "shooter/engine/maths.h"

namespace pelmix::shooter {

// Leaves every event it joined when its owner is disabled.
using Listeners = std::vector<std::function<void()>>;

template <class... Arguments, class Listener>
void Listen(Listeners& listeners, HubEvent<Arguments...>& event, Listener listener) {
    auto token = event.Add(std::move(listener));
    listeners.push_back([&event, token] { event.Remove(token); });
}

inline void Unlisten(Listeners& listeners) {
    for (auto& leave : listeners) leave();
    listeners.clear();
}

// The prompt of what a button does here, such as getting off a ladder: the button's name in capitals and what it
// does; pressed (on a touch screen, where there is no such button), it does what its caller gave it.
struct zv_InputInteractionIndicator {
    bool forceUpperCase = false;
    std::string inputNameText, descriptionText;
    bool Visible = false;
    std::function<void()> clickCallback;

    void ShowIndication(std::string_view inputName, std::string_view description, std::function<void()> callback = {}) {
        inputNameText = ToUpper(inputName);
        descriptionText = forceUpperCase ? ToUpper(description) : std::string(description);
        clickCallback = std::move(callback);
        Visible = true;
    }
    void SetActive(bool active) { Visible = active; }
    // Shows or hides the prompt only while it tells of that, in whatever case: a caller hides only his own.
    void SetActiveIfSame(bool active, std::string_view description) {
        const bool same = std::ranges::equal(descriptionText, description, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) Visible = active;
    }
    // The prompt pressed: its caller's action while it shows; false when there is none.
    bool Press() {
        if (!Visible || !clickCallback) return false;
        // A copy: the action may show another prompt in this one's place.
        const std::function<void()> action = clickCallback;
        action();
        return true;
    }
};

// The local player's part of the HUD.
struct zv_PlayerHud {
    int Health = 100;
    // "#rrggbb", from red at 0 to white at full.
    std::string HealthColor = "#ffffff";
    float HealthFill = 1;
    // The red overlay's alpha, 0 to 1.
    float DamageOverlay = 0;
    // "SPAWN PROTECTION DISABLE IN: <b>{0}</b>" while protected.
    std::string SpawnProtection;
    // Hits the local player landed, for the hit mark.
    int HitMarks = 0;
    // The stance icon, standing or crouched.
    std::string PlayerStateIcon = "stand";
    // The speaker beside it, while the team voice's microphone is open.
    bool SpeakerIcon = false;
};

}  // namespace pelmix::shooter

namespace pelmix::shooter {

inline constexpr std::string_view SpawnProtectionFormat = "SPAWN PROTECTION DISABLE IN: <b>{0}</b>";

}  // namespace pelmix::shooter
