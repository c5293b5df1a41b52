// The kit's turn loop over a small race: each player holds a secret number, and on his turn adds 1 or 2 to a shared
// count; who brings it to ten wins.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>

#include "games/kit/server/server_entry.h"
#include "games/kit/server/turn_game.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/record_registry.h"
#include "testing/games/held_pool.h"
#include "testing/games/room_bed.h"

namespace pelmix {
namespace {

// Small rule sets are played through `TurnGame` in a test room whose clock the tests move by hand,
// so that a deadline can be looked at just before and just after it falls. `Race` holds the plain
// rules, and those derived from it hide some of its members to add pauses, steps, hands or work on
// the pool; `StepTimedRace` and `ShowOfHands` stand alone. A message goes by the route in
// `RaceEntry` to the rules' `Apply`, whose outcome decides who is sent a view and what is waited
// for. The tests compare those views with the state that `Truth` gives.
constexpr char Key[] = "race";
constexpr int Goal = 10;

// `Room` and `Player` are there for the route; the rules' `Apply` goes by its `mover` and reads
// `By` alone.
struct RaceStep {
    Text Room;
    Text Player;
    int By = 0;
};
PELMIX_RECORD(RaceStep, "RaceStep", Room, Player, By);

struct RaceView {
    Text Turn;
    int Count = 0;
    std::vector<int> Secrets;  // Only the receiver's own; all of them in the record of the whole state.
};
PELMIX_RECORD(RaceView, "RaceView", Turn, Count, Secrets);

struct Race {
    struct State {
        UserIds Players;
        // One for each player, at the same index as in `Players`.
        std::vector<int> Secrets;
        int Turn = 0;
        int Count = 0;
        // Counts the moves taken. `SteppingRace` and `ThinkingRace` set it to -1 while a step of
        // two waits to be counted.
        int Moves = 0;
    };
    using Move = RaceStep;

    static constexpr Duration TurnTime = 10s;

    static std::optional<State> Start(const TurnStart& start) {
        State state{.Players = start.Players};
        for (std::size_t i = 0; i < start.Players.size(); ++i) state.Secrets.push_back(start.Chance.Next(1, 100));
        return state;
    }
    // Needs at least one player in the list, which the entry's `FewestPlayers` of 2 sees to.
    static std::string ToMove(const State& state) { return state.Players[state.Turn]; }
    // The mover is checked before the size of his step, as the two answers differ: one out of turn
    // is dropped in silence, while the one to move is refused and sent his view again. The goal
    // may be overshot: from 9 a step of 2 makes 11 and wins. `Turn` stays with the winner, so a
    // view made after the end names him.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move) {
        if (mover.Id != ToMove(state)) return MoveOutcome::Dropped();
        if (move.By != 1 && move.By != 2) return MoveOutcome::Refused();
        state.Count += move.By;
        ++state.Moves;
        if (state.Count >= Goal) {
            UserIds losers = state.Players;
            std::erase(losers, mover.Id);
            return MoveOutcome::Over({mover.Id}, losers);
        }
        // With three seats the turn goes 0, 1, 2 and back to 0.
        state.Turn = (state.Turn + 1) % int(state.Players.size());
        return MoveOutcome::Moved();
    }
    // `Room` and `Player` stay empty, as `Apply` takes the player from `mover`.
    static std::optional<Move> IdleMove(const State&, Random&) { return Move{.By = 1}; }
    static std::optional<Duration> RobotDelay(const State&) { return 1s; }
    static std::optional<Move> RobotMove(const State&, Random&) { return Move{.By = 2}; }
    // `Secrets` stays empty for a viewer who is neither the record nor a seated player, such as a
    // spectator.
    static RaceView View(const State& state, const Viewer& viewer) {
        RaceView view{.Turn = ToMove(state), .Count = state.Count};
        if (viewer.What == Viewer::Kind::Record) view.Secrets = state.Secrets;
        for (std::size_t i = 0; i < state.Players.size(); ++i) {
            if (viewer.What == Viewer::Kind::Player && viewer.UserId == state.Players[i])
                view.Secrets = {state.Secrets[i]};
        }
        return view;
    }
};

using RaceServer = TurnGame<Race>;

// The same race, where an idler's time running out pauses the game before the rules step one for him; he may still
// step himself during the pause.
struct PausingRace : Race {
    static constexpr Hooks Optional{Hook::Advance};
    static constexpr Duration Pause = 2s;
    // `OnBehalf` tells two kinds of zero apart: an idler's pauses the game, while one that a
    // player sends on his own turn goes on to the check in `Race::Apply` and is refused.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move) {
        if (mover.OnBehalf && move.By == 0) return MoveOutcome::Paused(Pause);
        return Race::Apply(state, mover, move);
    }
    static std::optional<Move> IdleMove(const State&, Random&) { return Move{.By = 0}; }
    // Steps one straight through `Race::Apply`. The pause left the count and the turn alone, so
    // the idler is still the one to move and nothing is counted twice.
    static MoveOutcome Advance(State& state, Random&) {
        return Race::Apply(state, {ToMove(state), /*OnBehalf=*/true}, Move{.By = 1});
    }
};

// The same race with steps during a turn: each turn's mover is shown a hint after a while, and a step of two is shown
// at once but counted a while later, with the mover's clock stopped meanwhile.
struct SteppingRace : Race {
    static constexpr Hooks Optional{Hook::TurnShown, Hook::Advance};
    static constexpr Duration HintAfter = 5s;
    static constexpr Duration Counted = 2s;
    // A step of two is taken in two halves: here it is shown and marked by a negative `Moves`, and
    // `Advance` counts it when "count" is due. `StoppingClock` keeps the mover's time from running
    // out in between.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move) {
        if (state.Moves < 0) return MoveOutcome::Dropped();  // Nothing is taken until the two are counted.
        if (mover.Id != ToMove(state) || move.By != 2) return Race::Apply(state, mover, move);
        // `Turn` is left alone, so that `Advance` still finds the same mover.
        state.Moves = -1;
        return MoveOutcome::ShownOnly().StoppingClock().Then("count", Counted);
    }
    static MoveOutcome TurnShown(State&, Random&) { return MoveOutcome::Noted().Then("hint", HintAfter); }
    // The hint raises the mover's own secret, which makes it visible both in the state and in his
    // next view. Any other key is taken for "count", the one that `Apply` starts; clearing the
    // mark in `Moves` lets moves be taken again.
    static MoveOutcome Advance(State& state, const std::string& key, Random&) {
        if (key == "hint") {
            ++state.Secrets[state.Turn];
            return MoveOutcome::ShownOnly();
        }
        state.Moves = 0;
        return Race::Apply(state, {ToMove(state), /*OnBehalf=*/true}, Move{.By = 2});
    }
};

// The same race, where each player also holds a hand that he alone may see.
struct HeldRace : Race {
    static constexpr Hooks Optional{Hook::Hands};
    struct State : Race::State {
        std::vector<std::vector<int>> Held;
    };
    // Seat 1 holds {1, 11}, for example. The hands differ from one another but are of one size, so
    // that two of them can change places.
    static std::optional<State> Start(const TurnStart& start) {
        State state{*Race::Start(start), {}};
        for (int seat = 0; seat < int(start.Players.size()); ++seat) state.Held.push_back({seat, seat + 10});
        return state;
    }
    // Gives pointers into `Held`, so that a swap changes the state itself. They hold as long as
    // `Held` is not resized.
    static std::vector<OwnedHand<std::vector<int>>> Hands(State& state) {
        std::vector<OwnedHand<std::vector<int>>> hands;
        for (std::size_t seat = 0; seat < state.Held.size(); ++seat)
            hands.push_back({state.Players[seat], &state.Held[seat]});
        return hands;
    }
};

// The held race with a deck that nobody sees beside the hands, where each player may also be shown the deck's top
// number or the next seat's hand: the faults that the harness must find with no leak code of the game's own.
// An idler's step is a whole record, addressed to the room and to him, so that the harness plays it from its rules.
template <bool ShowsNextHand, bool ShowsDeck>
struct DeckRace : HeldRace {
    struct State : HeldRace::State {
        std::vector<int> Deck;
        std::string Room;
    };
    // Braced values are worked out from left to right, so the secrets are drawn before the deck's
    // numbers, and one seed gives one deal.
    static std::optional<State> Start(const TurnStart& start) {
        return State{*HeldRace::Start(start),
                     {start.Chance.Next(50, 60), start.Chance.Next(60, 70), 70, 80},
                     start.Room.room.Roomid};
    }
    static std::optional<Move> IdleMove(const State& state, Random&) { return Move{state.Room, ToMove(state), 1}; }
    // The deck goes under the empty id, which is no player's. Its four numbers make it longer than
    // a hand, which has two.
    static std::vector<OwnedHand<std::vector<int>>> Hands(State& state) {
        std::vector<OwnedHand<std::vector<int>>> hands = HeldRace::Hands(state);
        hands.push_back({"", &state.Deck});
        return hands;
    }
    // The extra numbers go after the viewer's own secret. One who is no player, or who holds no
    // seat, leaves before his index is used. The next seat wraps round: of three, seat 2 is shown
    // the first number of seat 0.
    static RaceView View(const State& state, const Viewer& viewer) {
        RaceView view = Race::View(state, viewer);
        const auto seat = std::ranges::find(state.Players, viewer.UserId) - state.Players.begin();
        if (viewer.What != Viewer::Kind::Player || seat == std::ssize(state.Players)) return view;
        if (ShowsNextHand) view.Secrets.push_back(state.Held[std::size_t(seat + 1) % state.Held.size()].front());
        if (ShowsDeck) view.Secrets.push_back(state.Deck.front());
        return view;
    }
};

// The same race, where a step of two is worked out on the thinking pool, with the mover's clock stopped meanwhile,
// and counted when it comes back.
struct ThinkingRace : Race {
    static constexpr Hooks Optional{Hook::OffQueue};
    using Run = std::function<std::function<MoveOutcome(State&)>()>;
    // Marks and shows the step as `SteppingRace` does, but it is counted when the run comes back
    // and not after a set wait.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move) {
        if (state.Moves < 0) return MoveOutcome::Dropped();
        if (mover.Id != ToMove(state) || move.By != 2) return Race::Apply(state, mover, move);
        state.Moves = -1;
        return MoveOutcome::ShownOnly().StoppingClock().ThenOffQueue("count");
    }
    // The outer function runs on the pool, so it holds a copy of the mover's id and no reference
    // to the state. The function that it returns is handed the state again on the room's queue,
    // and counts the step there. The key goes unread, since "count" is the one run that `Apply`
    // asks for.
    static Run OffQueue(State& state, const std::string&) {
        const std::string mover = ToMove(state);
        return [mover] {
            return std::function<MoveOutcome(State&)>([mover](State& counted) {
                counted.Moves = 0;
                return Race::Apply(counted, {mover, /*OnBehalf=*/true}, Move{.By = 2});
            });
        };
    }
};

// The race with every wait its rules' own step: each turn asks for a hint to the one to move, which he is given
// unless his turn has passed before it is due.
struct StepTimedRace {
    static constexpr Hooks Optional{Hook::Opening, Hook::Advance};
    struct State {
        UserIds Players;
        // How many hints each seat was given, by its index in `Players`.
        std::vector<int> Hints;
        int Turn = 0;
        int Count = 0;
    };
    using Move = RaceStep;

    // These rules have no `ToMove`, `IdleMove` or robot members; their waits are the steps that
    // `Hint` asks for.
    static constexpr bool TimedBySteps = true;
    static constexpr Duration TurnTime = 10s;
    static constexpr Duration HintAfter = 5s;

    static std::optional<State> Start(const TurnStart& start) {
        return State{.Players = start.Players, .Hints = std::vector<int>(start.Players.size())};
    }
    static MoveOutcome Opening(State& state) { return Hint(state, MoveOutcome::Noted()); }
    // The turn moves on before `Hint` is called, so that the key names the next player. No count
    // ends this race.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move) {
        if (mover.Id != state.Players[state.Turn]) return MoveOutcome::Dropped();
        state.Count += move.By;
        state.Turn = (state.Turn + 1) % int(state.Players.size());
        return Hint(state, MoveOutcome::ShownOnly());
    }
    // The seat is found from the key and not from `Turn`, so a hint that came after its turn would
    // be counted for the player it was meant for, where the test would see it.
    static MoveOutcome Advance(State& state, const std::string& key, Random&) {
        for (std::size_t seat = 0; seat < state.Players.size(); ++seat) {
            if (key == "hint " + state.Players[seat]) ++state.Hints[seat];
        }
        return MoveOutcome::ShownOnly();
    }
    // `Turning` has to come before `Then`: it leaves the steps asked for so far to the turn that
    // has passed, and the new hint belongs to the turn that begins. The other way round the hint
    // would count among the old turn's steps.
    static MoveOutcome Hint(const State& state, MoveOutcome outcome) {
        return std::move(outcome).Turning().Then("hint " + state.Players[state.Turn], HintAfter);
    }
    static RaceView View(const State& state, const Viewer&) { return {.Count = state.Count}; }
};

// A show of hands, in which the turn waits on everybody at once: each names 1 or 2 on his own clock, and once all have
// named theirs the highest wins. Nobody is told of another's hand before the end.
struct ShowOfHands {
    struct State {
        UserIds Players;
        // Ordered by id, which settles a draw in `Apply`.
        std::map<std::string, int> Named;
    };
    using Move = RaceStep;

    static constexpr Duration TurnTime = 10s;

    static std::optional<State> Start(const TurnStart& start) { return State{.Players = start.Players}; }
    // Gives a list and not one id, so that the loop waits on everyone in it. The list shrinks with
    // each answer and is empty once all have named theirs.
    static UserIds ToMove(const State& state) {
        UserIds waited;
        for (const std::string& player : state.Players) {
            if (!state.Named.contains(player)) waited.push_back(player);
        }
        return waited;
    }
    // A second answer, or one outside 0 to 2, is dropped, so the first one stands; 0 is let
    // through because it is the idler's move. Until the last answer is in, the outcome is
    // `Answered`, which shows the sender alone his new view. `max_element` keeps the first of
    // equals and the map runs by id, so of two players who both name 2, the one whose id sorts
    // first wins.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move) {
        if (state.Named.contains(mover.Id) || move.By < 0 || move.By > 2) return MoveOutcome::Dropped();
        state.Named[mover.Id] = move.By;
        if (state.Named.size() < state.Players.size()) return MoveOutcome::Answered();
        const auto best = std::ranges::max_element(state.Named, {}, [](const auto& named) { return named.second; });
        return MoveOutcome::Over({best->first});
    }
    static std::optional<Move> IdleMove(const State&, const std::string&, Random&) { return Move{.By = 0}; }
    static std::optional<Duration> RobotDelay(const State&, const std::string&, Random&) { return 1s; }
    static std::optional<Move> RobotMove(const State&, const std::string&, Random&) { return Move{.By = 2}; }
    // `Count` tells how many have answered but not what they named. `Turn` stays empty, as there
    // is no single player to move.
    static RaceView View(const State& state, const Viewer& viewer) {
        RaceView view{.Count = int(state.Named.size())};
        if (viewer.What == Viewer::Kind::Player && state.Named.contains(viewer.UserId))
            view.Secrets = {state.Named.at(viewer.UserId)};
        return view;
    }
};

// The rule sets share one `Key`, so each room is given the entry of just one of them. It takes two
// or three players.
template <class Rules = Race>
GameServerEntry RaceEntry() {
    return MakeServerEntry<TurnGame<Rules>>(
        {.Key = Key, .Name = "مسابقه", .Seats = 3, .FewestPlayers = 2},
        [](RecordRegistry& registry) { registry.Add<RaceStep, RaceView>(); },
        {RouteOf<RaceStep>([](const RaceStep& move) { return MoveAddress{move.Room, move.Player}; })});
}

class TurnGameTest : public testing::Test, public RoomBed {
protected:
    TurnGameTest() : RoomBed({RaceEntry()}) {}

    // The cast is unchecked: the type must be that of the entry which the fixture registered, and
    // a game must have begun, as `GameServer()` is null where none could start.
    RaceServer& Server() { return static_cast<RaceServer&>(*Room().GameServer()); }
    void Step(const std::string& player, int by) { Send(player, RaceStep{RoomId, player, by}); }
    std::size_t Views(const std::string& user) { return GameDataOf<RaceView>(user).size(); }
};

TEST_F(TurnGameTest, PeopleRobotsAndIdlersMoveThroughTheRules) {
    StartGame({.roomType = Key}, {"ana", "robot1", "bob"});
    ASSERT_EQ(Views("ana"), 1u);

    Step("bob", 1);  // Not his turn: nobody hears of it.
    Step("ana", 3);  // Refused: she alone is sent her view again, and her time runs on.
    EXPECT_EQ(Views("ana"), 2u);
    EXPECT_EQ(Views("bob"), 1u);
    Loop.Advance(9s);
    EXPECT_EQ(Server().Truth().Count, 0);

    Loop.Advance(1s);  // Her time is up: the idle move adds one, and the robot adds two a second later.
    EXPECT_EQ(Server().Truth().Count, 1);
    Loop.Advance(1s);
    EXPECT_EQ(Server().Truth().Count, 3);
    EXPECT_EQ(GameDataOf<RaceView>("bob").back().Turn, "bob");

    // The count goes from 3 to 5 and 7, the robot's two make it 9, and a step of one is then
    // enough to win.
    Step("bob", 2);
    Step("ana", 2);
    Loop.Advance(1s);
    EXPECT_EQ(Server().Truth().Count, Goal - 1);
    Step("bob", 1);
    EXPECT_FALSE(Room().IsInGame()) << "the winning move ends the game";
    EXPECT_EQ(GameDataOf<RaceView>("ana").back().Count, Goal);
    ASSERT_EQ(Store.Credits.size(), 1u);
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"bob"});
}

TEST_F(TurnGameTest, EachViewerIsShownHisOwnSecretAlone) {
    StartGame({.roomType = Key}, {"ana", "bob"});
    Watch("eve");
    Step("ana", 1);
    // A reference into the game's own state, good while the game goes on.
    const std::vector<int>& secrets = Server().Truth().Secrets;
    EXPECT_EQ(GameDataOf<RaceView>("ana").back().Secrets, std::vector<int>{secrets[0]});
    EXPECT_EQ(GameDataOf<RaceView>("bob").back().Secrets, std::vector<int>{secrets[1]});
    ASSERT_FALSE(GameDataOf<RaceView>("eve").empty());
    EXPECT_TRUE(GameDataOf<RaceView>("eve").back().Secrets.empty());
    EXPECT_EQ(Server().GetCurrentGameData().As<RaceView>()->Secrets, secrets);
}

TEST_F(TurnGameTest, AGameNeedsTheDescriptorsFewestPlayers) {
    // One player is fewer than the two that the entry asks for, so no game is made and no view is
    // sent.
    StartGame({.roomType = Key}, {"ana"});
    EXPECT_EQ(Room().GameServer(), nullptr);
    EXPECT_EQ(Views("ana"), 0u);
}

TEST_F(TurnGameTest, APlayerWalkingOutEndsTheGameAndNoTimerOutlivesIt) {
    StartGame({.roomType = Key}, {"ana", "bob"});
    Watch("eve");
    Act("eve", RoomActionType::RemoveSpectator);
    ASSERT_TRUE(Room().IsInGame()) << "a spectator's going leaves the game";
    Act("bob", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    // `Race` lists no `OnExit`, and the end that the loop makes by itself credits nobody.
    EXPECT_TRUE(Store.Credits.empty());
    const std::size_t seen = Views("ana");
    // A minute is six turns' time, so a timer left running would show as a further view.
    Loop.Advance(1min);
    EXPECT_EQ(Views("ana"), seen);
}

class PausingTurnGameTest : public testing::Test, public RoomBed {
protected:
    PausingTurnGameTest() : RoomBed({RaceEntry<PausingRace>()}) {}

    const Race::State& Truth() { return static_cast<TurnGame<PausingRace>&>(*Room().GameServer()).Truth(); }
    void Step(const std::string& player, int by) { Send(player, RaceStep{RoomId, player, by}); }
    std::size_t Views(const std::string& user) { return GameDataOf<RaceView>(user).size(); }
};

TEST_F(PausingTurnGameTest, APauseEndsInTheRulesStepUnlessAMoveComesFirst) {
    StartGame({.roomType = Key}, {"ana", "bob"});
    // The first player idles, so the pause begins at 10 s and its step is due at 12 s; the test
    // looks a millisecond before that and again on time.
    Loop.Advance(Race::TurnTime);
    const std::size_t seen = Views("bob");
    Loop.Advance(PausingRace::Pause - 1ms);
    EXPECT_EQ(Truth().Count, 0);
    EXPECT_EQ(Views("bob"), seen) << "a pause that shows nothing sends nothing";
    Loop.Advance(1ms);
    EXPECT_EQ(Truth().Count, 1);
    EXPECT_EQ(GameDataOf<RaceView>("bob").back().Turn, "bob");

    Loop.Advance(Race::TurnTime + 1s);  // Bob steps himself during his pause, which then does nothing.
    Step("bob", 2);
    EXPECT_EQ(Truth().Count, 3);
    // A second of the pause was left when he stepped, so its step would have fallen due by now and
    // made the count 4.
    Loop.Advance(PausingRace::Pause);
    EXPECT_EQ(Truth().Count, 3);
    EXPECT_EQ(GameDataOf<RaceView>("ana").back().Turn, "ana");
}

class SteppingTurnGameTest : public testing::Test, public RoomBed {
protected:
    SteppingTurnGameTest() : RoomBed({RaceEntry<SteppingRace>()}) {}

    const Race::State& Truth() { return static_cast<TurnGame<SteppingRace>&>(*Room().GameServer()).Truth(); }
    void Step(const std::string& player, int by) { Send(player, RaceStep{RoomId, player, by}); }
};

TEST_F(SteppingTurnGameTest, AStepRunsDuringItsTurnAloneAndMayStopTheTurnsClock) {
    StartGame({.roomType = Key}, {"ana", "bob"});
    // A copy, since the hint changes the secrets in the state.
    const std::vector<int> secrets = Truth().Secrets;
    Loop.Advance(2s);
    Step("ana", 1);
    // The turn passed at 2 s. By 5 s the first player's hint would have come, while the second
    // player's, asked for at 2 s, is due at 7 s.
    Loop.Advance(SteppingRace::HintAfter - 2s);
    EXPECT_EQ(Truth().Secrets, secrets) << "the hint of a turn that has passed is dropped";
    Loop.Advance(2s);
    EXPECT_EQ(Truth().Secrets[1], secrets[1] + 1);
    EXPECT_EQ(GameDataOf<RaceView>("bob").back().Secrets, std::vector<int>{secrets[1] + 1});

    Loop.Advance(Race::TurnTime - SteppingRace::HintAfter - 1s);  // A second of Bob's time is left.
    Step("bob", 2);
    // His turn began at 2 s and he steps at 11 s, so his time would end at 12 s and the step is
    // counted at 13 s. The look just before 13 s thus falls after the end of the time that he
    // would have had.
    Loop.Advance(SteppingRace::Counted - 1ms);
    EXPECT_EQ(Truth().Count, 1) << "his stopped clock made no move for him";
    Loop.Advance(1ms);
    EXPECT_EQ(Truth().Count, 3);
    EXPECT_EQ(GameDataOf<RaceView>("bob").back().Turn, "ana");
}

class ThinkingTurnGameTest : public testing::Test, public RoomBed {
protected:
    ThinkingTurnGameTest() : RoomBed({RaceEntry<ThinkingRace>()}, 1, QuietSettings(), &Pool) {}

    const Race::State& Truth() { return static_cast<TurnGame<ThinkingRace>&>(*Room().GameServer()).Truth(); }
    void Step(const std::string& player, int by) { Send(player, RaceStep{RoomId, player, by}); }

    // Keeps the runs waiting until `RunAll`, so that the test decides when the work is done.
    HeldPool Pool;
};

TEST_F(ThinkingTurnGameTest, ARunOffTheQueueComesBackToItsTurnAndIsDroppedWhenTheGameHasEnded) {
    StartGame({.roomType = Key}, {"ana", "bob"});
    Step("ana", 2);
    ASSERT_EQ(Pool.Held.size(), 1u);
    // The run is still held, so even twice the turn's time counts nothing.
    Loop.Advance(Race::TurnTime * 2);
    EXPECT_EQ(Truth().Count, 0) << "nothing is counted before the run comes back";
    Pool.RunAll();
    // Moves the loop on, so that the room's queue can take up what the run gave back.
    Loop.Advance(1ms);
    EXPECT_EQ(Truth().Count, 2);
    EXPECT_EQ(GameDataOf<RaceView>("ana").back().Turn, "bob");

    Step("bob", 2);
    ASSERT_EQ(Pool.Held.size(), 1u);
    // The game ends while the second run is still held; what that run gives back later must reach
    // nobody.
    Act("ana", RoomActionType::ExitGame);
    ASSERT_FALSE(Room().IsInGame());
    const std::size_t seen = GameDataOf<RaceView>("bob").size();
    Pool.RunAll();
    Loop.Advance(1s);
    EXPECT_EQ(GameDataOf<RaceView>("bob").size(), seen);
}

class StepTimedTurnGameTest : public testing::Test, public RoomBed {
protected:
    StepTimedTurnGameTest() : RoomBed({RaceEntry<StepTimedRace>()}) {}

    const StepTimedRace::State& Truth() { return static_cast<TurnGame<StepTimedRace>&>(*Room().GameServer()).Truth(); }
};

TEST_F(StepTimedTurnGameTest, ATurnThatHasPassedDropsTheStepsItAskedFor) {
    StartGame({.roomType = Key}, {"ana", "bob"});
    Loop.Advance(2s);
    Send("ana", RaceStep{RoomId, "ana", 1});
    // This is 5 s, when the first hint would have been due. The second was asked for at 2 s and
    // comes at 7 s.
    Loop.Advance(StepTimedRace::HintAfter - 2s);
    EXPECT_EQ(Truth().Hints, (std::vector<int>{0, 0})) << "the hint of Ana's turn, which has passed, is dropped";
    Loop.Advance(2s);
    EXPECT_EQ(Truth().Hints, (std::vector<int>{0, 1}));
}

class HeldRaceTest : public testing::Test, public RoomBed {
protected:
    HeldRaceTest() : RoomBed({RaceEntry<HeldRace>()}) {}
};

TEST_F(HeldRaceTest, ARedealForAPlayerSwapsTwoOtherHandsAndNeverHisOwn) {
    StartGame({.roomType = Key}, {"ana", "bob", "cid"});
    auto& game = static_cast<TurnGame<HeldRace>&>(*Room().GameServer());
    // A copy, to compare with once the hands have changed places.
    const std::vector<std::vector<int>> dealt = game.Truth().Held;
    Random chance(1);
    int swaps = 0;
    // Just the hands of seats 1 and 2 may change places here, so each swap undoes the one before
    // it: after an even number seat 1 holds its own hand again, after an odd number that of seat
    // 2. The check that `swaps` is above zero keeps the test from passing with nothing swapped.
    for (int draw = 0; draw < 30; ++draw) swaps += game.SwapHandsHiddenFrom(chance, "ana");
    EXPECT_GT(swaps, 0);
    EXPECT_EQ(game.Truth().Held[0], dealt[0]);
    EXPECT_EQ(game.Truth().Held[1], dealt[swaps % 2 == 0 ? 1 : 2]);
}

TEST_F(HeldRaceTest, ARedealForTheSpectatorsSwapsTwoRobotsHandsAlone) {
    StartGame({.roomType = Key}, {"ana", "robot1", "robot2"});
    auto& game = static_cast<TurnGame<HeldRace>&>(*Room().GameServer());
    const std::vector<std::vector<int>> dealt = game.Truth().Held;
    Random chance(1);
    int swaps = 0;
    for (int draw = 0; draw < 30; ++draw) swaps += game.SwapHandsHiddenFromSpectators(chance);
    EXPECT_GT(swaps, 0);
    EXPECT_EQ(game.Truth().Held[0], dealt[0]) << "a person's hand stays his, as his kept view shows it";
    EXPECT_EQ(game.Truth().Held[1], dealt[swaps % 2 == 0 ? 1 : 2]);
}

// What each viewer is shown must not change with what he may not see: the others' hands and the deck.
TEST(HiddenHandsTest, AViewThatShowsWhatItsViewerMayNotSeeIsFoundByDealingItOtherwise) {
    // The first argument is an empty value that serves to choose the rules. Each call has a room
    // of its own, and `dealt` is a copy, so the comparison tells whether `ShownOfHiddenTo` left
    // the hands as they were. An empty answer means that the viewer was shown nothing hidden.
    const auto shownOfHidden = []<class Rules>(Rules, const std::string& viewer, const UserIds& seats) {
        RoomBed bed({RaceEntry<Rules>()});
        bed.StartGame({.roomType = Key}, seats);
        auto& game = static_cast<TurnGame<Rules>&>(*bed.Room().GameServer());
        const auto dealt = game.Truth().Held;
        const std::string found = game.ShownOfHiddenTo(viewer);
        EXPECT_EQ(game.Truth().Held, dealt) << "the look leaves the game alone";
        return found;
    };
    const UserIds three = {"ana", "bob", "cid"};
    EXPECT_EQ(shownOfHidden(DeckRace<false, false>(), "ana", three), "");
    EXPECT_EQ(shownOfHidden(DeckRace<false, false>(), "watcher", three), "");
    // The next seat's first number is 1 as dealt, and would be 2 with the hands of seats 1 and 2
    // exchanged, so this view depends on a hand that its viewer may not see.
    EXPECT_NE(shownOfHidden(DeckRace<true, false>(), "ana", three), "");
    EXPECT_NE(shownOfHidden(DeckRace<false, true>(), "bob", three), "");
    // Of two players the other's hand has no hand of its size to swap with: it changes a number with the deck.
    EXPECT_NE(shownOfHidden(DeckRace<true, false>(), "ana", {"ana", "bob"}), "");
}

TEST(HiddenHandsTest, TheHarnessPlaysAGameFromItsRulesAndFindsASecretThatItSendsAPlayer) {
    const auto problemsOf = []<class Rules>(Rules) {
        std::vector<std::string> problems;
        int moves = 0;
        for (uint64_t seed = 0; seed < 5; ++seed) {
            // A new driver for each seed, so that no game carries over into the next.
            RulesDriver<Rules, &RaceEntry<Rules>> driver;
            const PlayResult result = PlayRandomGame(driver, seed);
            std::ranges::copy(result.Problems, std::back_inserter(problems));
            moves += result.Moves;
        }
        // Where no problem was found, at least one move must have been played, or the empty list
        // would prove nothing.
        if (problems.empty()) EXPECT_GT(moves, 0) << "the people's legal moves come from the rules";
        return problems;
    };
    using testing::Contains, testing::HasSubstr, testing::IsEmpty;
    EXPECT_THAT(problemsOf(DeckRace<false, false>()), IsEmpty());
    EXPECT_THAT(problemsOf(DeckRace<true, false>()), Contains(HasSubstr("was sent a secret")));
    EXPECT_THAT(problemsOf(DeckRace<false, true>()), Contains(HasSubstr("was sent a secret")));
}

class SeveralAtOnceTest : public testing::Test, public RoomBed {
protected:
    SeveralAtOnceTest() : RoomBed({RaceEntry<ShowOfHands>()}) {}

    const ShowOfHands::State& Truth() { return static_cast<TurnGame<ShowOfHands>&>(*Room().GameServer()).Truth(); }
    void Name(const std::string& player, int by) { Send(player, RaceStep{RoomId, player, by}); }
    std::vector<RaceView> Views(const std::string& user) { return GameDataOf<RaceView>(user); }
};

TEST_F(SeveralAtOnceTest, EachWaitedOnHasHisOwnClockAndAnAnswerGoesToItsSenderAlone) {
    StartGame({.roomType = Key}, {"ana", "robot1", "bob"});
    ASSERT_EQ(Views("bob").size(), 1u);

    Name("ana", 1);
    ASSERT_EQ(Views("ana").size(), 2u);
    EXPECT_EQ(Views("ana").back().Secrets, std::vector<int>{1});
    EXPECT_EQ(Views("bob").size(), 1u) << "the others are not told";
    Name("ana", 2);  // Named already: nothing changes.
    EXPECT_EQ(Truth().Named.at("ana"), 1);

    Loop.Advance(1s);
    EXPECT_EQ(Truth().Named.at("robot1"), 2) << "the robot names his after his delay";
    // At 9 s two have answered and the game still waits for the third. At 10 s his idle move names
    // 0, which completes the answers, and the robot's 2 beats 1 and 0.
    Loop.Advance(8s);
    EXPECT_TRUE(Room().IsInGame());
    Loop.Advance(1s);  // Bob's time is up; Ana's clock, which she stopped by naming hers, has nothing to do.
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(Views("bob").back().Secrets, std::vector<int>{0});
    EXPECT_EQ(Views("ana").back().Secrets, std::vector<int>{1});
    // The idler's 0 counts as an answer too, so all three are in.
    EXPECT_EQ(Views("bob").back().Count, 3);
    ASSERT_EQ(Store.Credits.size(), 1u);
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"robot1"});
}

}  // namespace
}  // namespace pelmix
