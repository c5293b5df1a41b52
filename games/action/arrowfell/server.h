// Hosts a game of Arrowfell in a room on the kit's turn loop: the set-up is the start's pause, each shot or lapse
// gives the next turn with its clock, walking and healing shots are shown during a turn, and every arrow flies on the
// server. Robots only fill seats: their turns run out.
#pragma once

#include <map>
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
    struct State {
        ArrowfellGame Game;
        std::shared_ptr<const MapSet> Maps;
        const Clock* Time = nullptr;
        Duration SetupEnds{};
        // The running turn: when it began, the seconds added for the last shot to be shown, and whether its clock
        // runs.
        Duration TurnStart{};
        float Delay = 0;
        bool Timed = false;
        // A turn given after a lapse is first shown before its clock starts again.
        bool ClockHidden = false;
        std::map<std::string, int> MissedTurns;  // In a row, by person.
        // What the next views are labelled, and what becomes of the state once they are sent.
        std::optional<ArrowFellGameState> Label;
        bool ResetAfterViews = false, WarAfterViews = false;
    };
    using Move = Net_ArrowfellData;

    // Nobody has started by then: the battle begins by itself.
    static constexpr Duration LongestSetup = 120s;

    // Robots fill the seats up to two.
    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State& state);
    static MoveOutcome AfterPause(State& state, Random& chance);
    static std::string ToMove(const State& state);
    static Duration TurnTime(const State& state);
    static void OnTurn(State& state);
    // A person whose turns run out three times in a row is out of the game, so that a game ends even when nobody
    // plays it.
    static std::optional<Move> IdleMove(const State&, Random&) { return Move{}; }
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return Move{}; }
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome OnExit(State& state, const std::string& player);
    // The game as it stands, with the time left of the set-up or the turn, to everybody; so too for one who returns,
    // whose last record may be an arrow long landed.
    static AnyRecord View(const State& state);
    static std::optional<AnyRecord> ReturnView(const State& state, const std::string&) { return View(state); }
    static void Told(State& state);
};

using ArrowfellServer = TurnGame<ArrowfellTurns>;

}  // namespace pelmix::arrowfell
