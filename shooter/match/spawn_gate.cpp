/*
 * Decides whether the local player's spawn must wait for the match to start, and gives the reason
 * as text. The checks run from the strongest evidence to the weakest: the clock, the manager's
 * state, then the room's properties. The first that applies returns, so their order is part of the
 * rule.
 */
#include "shooter/match/spawn_gate.h"

#include <fmt/format.h>

namespace pelmix::shooter {
namespace {

constexpr std::string_view TimeStateKey = "rTs";
constexpr std::string_view CountdownKey = "rCd";

const char* RoomTimeStateName(int state) {
    switch (state) {
        case 0: return "None";
        case 1: return "Started";
        case 2: return "Countdown";
        case 3: return "Waiting";
        case 4: return "StartedAfterCountdown";
        default: return "None";
    }
}

// Reads a number whichever type it was stored as. A missing value or another type counts as 0, and
// a float loses its fraction, so 2.9 reads as 2.
int ReadWhole(const PropertyValue* value) {
    if (!value) return 0;
    if (const auto* number = std::get_if<int32_t>(value)) return *number;
    if (const auto* small = std::get_if<uint8_t>(value)) return *small;
    if (const auto* shortNumber = std::get_if<int16_t>(value)) return *shortNumber;
    if (const auto* real = std::get_if<float>(value)) return static_cast<int>(*real);
    return 0;
}

}  // namespace

SpawnGate LiteNetCountdownBlocksSpawn(const SpawnGateFacts& facts) {
    if (!facts.NetworkRunning) return {false, "not-litenet"};
    if (facts.HasClock && facts.TimeStarted) return {false, "not-blocked(timeStarted)"};
    if (facts.HasManager && facts.ManagerState == MatchState::Playing) return {false, "not-blocked(playing)"};
    // With a clock present the decision ends here; the room's properties count just for a machine
    // without one.
    if (facts.HasClock) return {true, "time-not-started"};
    if (facts.HasManager && facts.ManagerState == MatchState::Starting) return {true, "match-starting"};
    if (!facts.Room || facts.Room->Entries.empty()) return {false, "not-blocked"};
    // A missing state does not block, but a present one blocks unless it is 1: a stored 2 gives
    // "roomTimeState=Countdown".
    if (const PropertyValue* state = facts.Room->Find(TimeStateKey); state && ReadWhole(state) != 1) {
        return {true, fmt::format("roomTimeState={}", RoomTimeStateName(ReadWhole(state)))};
    }
    if (const PropertyValue* left = facts.Room->Find(CountdownKey); left && ReadWhole(left) > 0) {
        return {true, fmt::format("countdownRemaining={}", ReadWhole(left))};
    }
    return {false, "not-blocked"};
}

}  // namespace pelmix::shooter
