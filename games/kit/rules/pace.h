// The pause-and-step model as a rules library writes it: what the state keeps of its steps (the event last shown,
// with what each seat and the watchers are told of it, and the step that the running pause ends in) and the outcomes
// that show, hold or go on. The kit's loop reads it (`games/kit/server/paced.h`); nothing here knows a server.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/kit/rules/outcome.h"
#include "platform/json/json.h"

namespace pelmix {

// Of rules that never pause, whose turns go on by steps of their own.
enum class NoPause {};

// What the views tell of, and what comes when the running pause is over: the rules' state holds one as its member
// `Pace`.
template <class EventType, class StepType = NoPause>
struct Paced {
    using Event = EventType;
    using Step = StepType;
    Event Last{};
    Step Next{};
};

template <class State>
concept PacedState = requires(State& state) {
    typename decltype(State::Pace)::Event;
    typename decltype(State::Pace)::Step;
    requires std::same_as<decltype(state.Pace),
                          Paced<typename decltype(State::Pace)::Event, typename decltype(State::Pace)::Step>>;
};

template <PacedState State>
using PaceEvent = typename decltype(State::Pace)::Event;
template <PacedState State>
using PaceStep = typename decltype(State::Pace)::Step;

// The views tell of `event`; once `pause` is over, even one of none, the step `next` comes, unless a move comes first.
template <PacedState State>
MoveOutcome Show(State& state, PaceEvent<State> event, PaceStep<State> next, Duration pause = {}) {
    state.Pace.Last = std::move(event);
    state.Pace.Next = next;
    return MoveOutcome::Paused(pause, /*shown=*/true);
}

// Nothing new is shown: the turn stops, and once `pause` is over the step `next` comes.
template <PacedState State>
MoveOutcome Hold(State& state, PaceStep<State> next, Duration pause = {}) {
    state.Pace.Next = next;
    return MoveOutcome::Paused(pause);
}

// The views tell of `event` now, and the turn runs on.
template <PacedState State>
MoveOutcome ShowNow(State& state, PaceEvent<State> event) {
    state.Pace.Last = std::move(event);
    return MoveOutcome::ShownOnly();
}

// The next turn starts, and its views tell of `event`.
template <PacedState State>
MoveOutcome NextTurnTelling(State& state, PaceEvent<State> event) {
    state.Pace.Last = std::move(event);
    return MoveOutcome::Moved();
}

// An event as the views tell it: what happened, and what each seat and the watchers are told of it.
template <class Action, class Payload = std::string>
struct SeatEvent {
    Action What{};
    std::vector<Payload> Seats;  // By seat; empty where every seat is told what the watchers are.
    Payload Watchers{};

    // What the seat is told, or the watchers where there is none.
    const Payload& For(std::optional<int> seat) const {
        const bool own = seat && *seat >= 0 && std::size_t(*seat) < Seats.size();
        return own ? Seats[std::size_t(*seat)] : Watchers;
    }

    // The same payload for everybody.
    static SeatEvent Alike(Action what, Payload payload = {}) { return {.What = what, .Watchers = std::move(payload)}; }
    // `payload(seat)` for each of `seats` seats, and `payload(std::nullopt)` for the watchers.
    template <class PayloadOf>
    static SeatEvent Each(Action what, int seats, PayloadOf payload) {
        SeatEvent event{.What = what, .Watchers = payload(std::nullopt)};
        for (int seat = 0; seat < seats; ++seat) event.Seats.push_back(payload(seat));
        return event;
    }
};

// A payload that travels as JSON text inside its message.
template <class Record>
std::string PlainPayload(const Record& record) {
    return WriteJson(record, Dialect::Plain);
}

// Where `id` sits among `seated`, by seat.
inline std::optional<int> SeatIn(const UserIds& seated, const std::string& id) {
    const auto found = std::ranges::find(seated, id);
    if (found == seated.end()) return std::nullopt;
    return static_cast<int>(found - seated.begin());
}

// The item of `items` whose `member` is `id`, or null.
template <class Items, class Member>
auto FindBy(Items& items, const std::string& id, Member member) -> decltype(&*std::ranges::begin(items)) {
    const auto found = std::ranges::find(items, id, member);
    return found == std::ranges::end(items) ? nullptr : &*found;
}

// The base of rules whose views are told by seat: the rules give `Seated(state)`, the players by seat, and
// `SeatView(state, seat)`, what a seat is shown of the state, or the spectators for no seat. Then, where given,
// `RecordView(state)` is the record of the whole state (the spectators' view otherwise), and
// `TableView(state, seat)`, the whole table as a seat or a spectator finds it, is what a spectator who joins and a
// player who comes back are sent (where the rules' `Optional` names `Hook::Joining` and `Hook::Returning`), and a
// spectator who asks for the table (where the rules give `AsksForTable`). Rules
// that tell another viewer apart give their own `View` and hand the rest to this one.
template <class Rules>
struct PacedRules {
    template <class State>
    static std::optional<int> SeatOf(const State& state, const std::string& player) {
        return SeatIn(Rules::Seated(state), player);
    }

    template <class State>
        requires requires(const State& state) { Rules::SeatView(state, std::optional<int>()); }
    static AnyRecord View(const State& state, const Viewer& viewer) {
        constexpr bool Whole = requires { Rules::TableView(state, std::optional<int>()); };
        switch (viewer.What) {
            case Viewer::Kind::Player: return Rules::SeatView(state, SeatOf(state, viewer.UserId));
            case Viewer::Kind::Record:
                if constexpr (requires { Rules::RecordView(state); }) return Rules::RecordView(state);
                break;
            case Viewer::Kind::Joining:
            case Viewer::Kind::Asking:
                if constexpr (Whole) return Rules::TableView(state, std::nullopt);
                break;
            case Viewer::Kind::Returning:
                if constexpr (Whole) {
                    const std::optional<int> seat = SeatOf(state, viewer.UserId);
                    if (seat) return Rules::TableView(state, seat);
                }
                return {};
            case Viewer::Kind::Refused:
            case Viewer::Kind::Answered: return {};
            case Viewer::Kind::Spectator:
            case Viewer::Kind::Side: break;
        }
        return Rules::SeatView(state, std::nullopt);
    }
};

}  // namespace pelmix
