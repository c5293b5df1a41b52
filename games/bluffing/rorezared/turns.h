// A game of RoreZared as the kit's turn loop plays it: the box is shown to the godfather and round the table in
// pauses, each passer's step with it is his turn, and the questioning is the godfather's turn, whose clock an
// accusation starts again; the killer window and the search are steps of it. Every viewer is sent his own view.
#pragma once

#include <map>
#include <optional>

#include "games/bluffing/rorezared/views.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::rorezared {

struct RoreZaredTurns {
    static constexpr Hooks Optional{Hook::Advance,   Hook::Audience, Hook::Hands,     Hook::OnExit,
                                    Hook::SwapHands, Hook::Told,     Hook::Opening,   Hook::OnTurn,
                                    Hook::TurnShown, Hook::Joining,  Hook::Returning, Hook::Notices};
    // What the step under way waits for.
    enum class Pending { None, KillerWindow, Search, Diamonds };
    // What the pause that runs ends in: the box shown round the table, then passed.
    enum class Pause { ShowBox, PassBox };
    // What the next views announce, and their timer bar; cleared once they are sent.
    struct Shown {
        Announcement Event;
        Duration Wait{};
    };
    struct State {
        RoreZaredRoom Room;
        const Clock* Time = nullptr;
        UserIds Order;  // The players, in passing order.
        Paced<Shown, Pause> Pace;
        // The step under way, and when it is due.
        Pending Next = Pending::None;
        Duration Due{};
        // When each player's last sticker was shown.
        std::map<std::string, Duration> Stickers;
    };
    using Move = Net_RoreZaredGame;

    static std::optional<State> Start(const TurnStart& start);
    // The first views, then the box shown to the godfather.
    static MoveOutcome Opening(State& state);
    static MoveOutcome Advance(State& state, Pause pause, Random&);
    // The holder of the box in his step, and the godfather through the questioning.
    static std::string ToMove(const State& state);
    static Duration TurnTime(const State& state);
    static void OnTurn(State& state);
    static MoveOutcome TurnShown(State& state, Random&);
    // A passer whose step is over is given an item if he took none; a godfather whose time runs out loses as if he
    // had left.
    static std::optional<Move> IdleMove(const State&, Random&) { return Move{}; }
    // Robots have no play in it: their step runs out like an idler's.
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return Move{}; }
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, const std::string& key, Random&);
    static MoveOutcome OnExit(State& state, const std::string& player);
    static const UserIds& Audience(const State& state) { return state.Order; }
    // One who comes back, or comes to watch, is shown the table as it stands now, with the step that runs.
    static AnyRecord View(const State& state, const Viewer& viewer);
    static void Told(State& state);
    // One who comes back is told again, unkept, whose microphone is open.
    static std::vector<Notice> Notices(const State& state, const Viewer& viewer);
    // What each passer took from the box, his role and pocket, until it is shown or he is out; two of them could have
    // been taken the other way round.
    static std::vector<OwnedHand<RoreZaredPlayer>> Hands(State& state);
    static void SwapHands(RoreZaredPlayer& one, RoreZaredPlayer& other);
    // What is left of the step under way.
    static Duration Left(const State& state);
};

}  // namespace pelmix::rorezared
