// What a game lists of the hands that each player alone may see, from which its rules game answers the checks that
// redeal what one player may not see.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/async/random.h"
#include "platform/json/json.h"
#include "server/rooms/hidden_hands.h"

namespace pelmix {

// A hand of the state, and the one player who may see it: nobody where the owner is empty, such as the deck.
template <class Hand>
struct OwnedHand {
    std::string Owner;
    Hand* Cards = nullptr;
};

// Each seat's `hand`, owned by its `owner`, in the seats' order: `HandsOf(game.Seats, &Seat::Id, &Seat::Hand)`.
template <class Seats, class Owner, class Hand>
auto HandsOf(Seats& seats, Owner owner, Hand hand) {
    using Cards = std::remove_reference_t<std::invoke_result_t<Hand, decltype(*std::begin(seats))>>;
    std::vector<OwnedHand<Cards>> hands;
    for (auto& seat : seats) hands.push_back({std::invoke(owner, seat), &std::invoke(hand, seat)});
    return hands;
}

// Where the view shown and the one that another deal would show part, or empty where they do not.
inline std::string DifferingViews(const AnyRecord& view, const AnyRecord& otherwiseView) {
    const std::string shown = WriteJson(view, Dialect::App);
    const std::string otherwise = WriteJson(otherwiseView, Dialect::App);
    if (shown == otherwise) return "";
    const auto [differs, _] = std::ranges::mismatch(shown, otherwise);
    const std::size_t at = static_cast<std::size_t>(differs - shown.begin());
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "what he may not see shows at: " + shown.substr(from, at - from + 20);
}

// The chance of a look at what a viewer would be shown otherwise, apart from the game's, so that the look leaves the
// game's draws alone.
inline constexpr uint64_t OtherwiseSeed = 0x5eed;

// For a game whose state is one value with a view for each viewer: what `viewer` (empty for the spectators) would be
// shown had `redeal(state, viewer, chance)` dealt otherwise what he may not see, where that differs from what he is
// shown (`ShownOfHiddenTo`). The state itself is left alone.
template <class State, class Redeal, class View>
std::string ShownOfHiddenIn(const State& state, const std::string& viewer, Redeal redeal, View view) {
    State redealt = state;
    Random otherwise(OtherwiseSeed);
    if (!redeal(redealt, viewer, otherwise)) return "";
    return DifferingViews(view(state, viewer), view(redealt, viewer));
}

}  // namespace pelmix
