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

// The prompt of what a button does here, such as getting off a ladder.
struct zv_InputInteractionIndicator {
    std::string Button, Text;
    bool Visible = false;
    void ShowIndication(std::string inputName, std::string_view description) {
        Button = std::move(inputName);
        Text = std::string(description);
        Visible = true;
    }
    // Shows or hides the prompt only while it tells of that, in whatever case.
    void SetActiveIfSame(bool active, std::string_view description) {
        const bool same = std::ranges::equal(Text, description, [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
        if (same) Visible = active;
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
