// Hosts a game of photo pairs in a room on the kit's clock: takes the turn holder's picks, runs the mover's clock,
// plays for a robot, and ends the game when every pair is found or a clock runs out.
#pragma once

#include <optional>

#include "games/kit/server/tick_game.h"
#include "games/memory/photo/views.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::photo {

GameServerEntry ServerEntry();

struct PhotoTicks {
    static constexpr Hooks Optional{Hook::Advance, Hook::Hands,      Hook::Redealable,
                                    Hook::ToMove,  Hook::RobotDelay, Hook::RobotMove};
    struct State {
        PairsGame Game;
        Duration RobotWait{};  // Before a robot's first card of a turn: longer after a judged pair than at the start.
    };
    using Move = Net_PlayPhotoGame;

    // The mover's clock runs by the room's clock, a tenth of a second at a time.
    static constexpr Duration Period = 100ms;

    static std::optional<State> Start(const TurnStart& start);
    // A pick out of turn or of the wrong kind changes nothing and is told to nobody. After a second card both are
    // shown before the turn is judged.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    static MoveOutcome Advance(State& state, Random&);
    static MoveOutcome Tick(State& state, Duration passed);
    static std::string ToMove(const State& state) { return state.Game.State.Nobat; }
    static Duration RobotDelay(const State& state);
    // The rules' pick, or a pass when it finds none.
    static std::optional<Move> RobotMove(const State& state, Random& chance);
    // The players see the pictures of face-up cards and the robot's memory; spectators only the pictures; the record
    // holds every card.
    static AnyRecord View(const State& state, const Viewer& viewer);
    static std::vector<OwnedHand<Text>> Hands(State& state) { return UnseenPictures(state.Game); }
    // For the spectators alone: any pick rightly shows its player a picture that was hidden from him.
    static bool Redealable(const State&, const std::string& player) { return player.empty(); }
};

using PhotoServer = TickGame<PhotoTicks>;

}  // namespace pelmix::photo
