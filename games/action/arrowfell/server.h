// Hosts a game of Arrowfell in a room on the kit's turn loop: the set-up is the start's pause, each shot or lapse
// gives the next turn with its clock, walking and healing shots are shown during a turn, and every arrow flies on the
// server. Robots only fill seats: their turns run out.
#pragma once

#include <memory>
#include <optional>

#include "games/action/arrowfell/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::arrowfell {

// The maps of the game's content folder; null, and an error logged, when they are missing. A game without them cancels
// itself.
std::shared_ptr<const MapSet> LoadMaps(const std::filesystem::path& folder);

GameServerEntry ServerEntry();

struct ArrowfellTurns {
    static constexpr Hooks Optional{Hook::Advance, Hook::OnExit, Hook::Told,
                                    Hook::Opening, Hook::OnTurn, Hook::ReturnsToNow};
    using State = Battle;
    using Move = Net_ArrowfellData;

    // Robots fill the seats up to two.
    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State& state);
    static MoveOutcome Advance(State& state, Random& chance);
    static std::string ToMove(const State& state);
    static Duration TurnTime(const State& state) { return TurnLength(state); }
    static void OnTurn(State& state) { StartTurn(state); }
    // A person whose turns run out three times in a row is out of the game.
    static std::optional<Move> IdleMove(const State&, Random&) { return Move{}; }
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return Move{}; }
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome OnExit(State& state, const std::string& player);
    // The game as it stands, with the time left of the set-up or the turn, to everybody; so too for one who returns,
    // whose last record may be an arrow long landed.
    static AnyRecord View(const State& state);
    static constexpr bool ReturnsToNow = true;
    static void Told(State& state) { Shown(state); }
};

using ArrowfellServer = TurnGame<ArrowfellTurns>;

}  // namespace pelmix::arrowfell
