// A game in turns, made of its rules: the kit starts it, waits on the player to move, or on several at once, plays
// for robots and idlers through the same `Apply` as for people, sends the views and ends it.
#pragma once

#include <algorithm>
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/kit/server/rules_game.h"
#include "games/kit/server/turn_clock.h"
#include "platform/async/task.h"
#include "platform/async/wait.h"
#include "server/rooms/room_actor.h"

namespace pelmix {

// The rules of a turn game are those of every game made of its rules (`PlayedRules`), and:
//   `TurnTime`, the time of a person's turn, or `TurnTime(state)` where it depends on the turn;
//   `ToMove(state)`, the player whom the game waits on, or nobody; or the players, each on a clock of his own, whom
//   it waits on at once, such as those who are still to answer a question;
//   `IdleMove(state, chance)`, the move made for a person whose time runs out, if any;
//   `RobotDelay(state)`, how long a robot to move thinks, or nothing when he waits his turn's time like a person and
//   is then moved for as an idler, with `chance` as a second argument where the delay is drawn; `RobotMove(state,
//   chance)`, his choice.
// Where the game waits on several at once, `IdleMove`, `RobotDelay` and `RobotMove` take the player after the state.
// Or, where the players answer each other as at a table, the robots answer once the table has been still a while and
// the people's time is the rules' own steps: `Awaited(state)`, those whose word the game waits on now (the one to move,
// or all who may answer a claim); `RobotsWait`, how long no view may have been sent before the robots are asked, which
// every view sent starts again; `RobotTimes(state, robots, chance)`, when each of the awaited robots that is not
// thinking already answers, from then on; `RobotMove(state, robot, chance)`, his answer to the state as it stands when
// his time comes, if he still has one.
// Or, where the rules time every wait with their own steps, robots' thoughts among them, `TimedBySteps` (true): the
// kit waits on nobody, and the rules' `Opening` starts the first step.
// A move that leaves the turn running (`Shown`, `Answered`) leaves the clocks of those still waited on running too;
// the clock of one who is no longer waited on has nothing left to do.
// Optional:
//   `Opening(state)`, what the start comes to, such as a pause over the deal, in place of the first turn, with `chance`
//   as a second argument where it draws lots;
//   `OnTurn(state)`, called as each turn starts, before its views are sent;
//   `Notices(state, viewer)`, what a spectator who joins (`Viewer::Kind::Joining`) or a player who returns
//   (`Returning`) is sent after his view, in order, each kept or not (`Notice`): the time left of the turn that he
//   comes into (`viewer.Left`), the open turn, what he is asked again, such as the cards still owed, or told again,
//   such as whose microphone is open;
//   `TurnShown(state, chance)`, what a turn comes to once its clock runs and its views are sent, such as a robot's
//   thought or a draw for one who has nothing to play;
//   `Advance(state, key, chance)`, what a step comes to that an outcome asked for with `Then(key)` or
//   `Then(key, after)`, the same step function as a pause's end (`PlayedRules`).
//   A step runs during the turn that asked for it, at once or on a timer while the turn's clock runs on, and is
//   dropped when that turn has passed before it is due (rules `TimedBySteps` begin each turn with `Turning()`);
//   an outcome that leaves the turn running may also stop the turn's clock, or start it again for the one now to
//   move (`StoppingClock`, `RestartingClock`);
//   `OffQueue(state, key)`, the run that an outcome asked for with `ThenOffQueue(key)`, with `chance` as a third
//   argument where it draws lots: a callable that owns what it works on, called on the thinking pool, whose result
//   is called back on the room with the state (and the chance, where it takes it) and says what the run comes to,
//   unless the turn has passed meanwhile.
template <class Rules>
concept OneAtATime = requires(const typename Rules::State& seen, Random& chance) {
    { Rules::ToMove(seen) } -> std::convertible_to<std::string>;
    { Rules::IdleMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    requires requires {
        { Rules::RobotDelay(seen) } -> std::same_as<std::optional<Duration>>;
    } || requires {
        { Rules::RobotDelay(seen, chance) } -> std::same_as<std::optional<Duration>>;
    };
    { Rules::RobotMove(seen, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
};

template <class Rules>
concept SeveralAtOnce = requires(const typename Rules::State& seen, const std::string& player, Random& chance) {
    { Rules::ToMove(seen) } -> std::convertible_to<UserIds>;
    { Rules::IdleMove(seen, player, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    { Rules::RobotDelay(seen, player, chance) } -> std::same_as<std::optional<Duration>>;
    { Rules::RobotMove(seen, player, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
};

template <class Rules>
concept AnswerWhenStill =
    requires(const typename Rules::State& seen, const UserIds& robots, const std::string& player, Random& chance) {
        { Rules::Awaited(seen) } -> std::convertible_to<UserIds>;
        { Rules::RobotsWait } -> std::convertible_to<Duration>;
        { Rules::RobotTimes(seen, robots, chance) } -> std::same_as<std::vector<Duration>>;
        { Rules::RobotMove(seen, player, chance) } -> std::same_as<std::optional<typename Rules::Move>>;
    };

template <class Rules>
concept TimedBySteps = requires { requires Rules::TimedBySteps; };

template <class Rules>
concept TurnRules = PlayedRules<Rules> &&
                    (OneAtATime<Rules> || SeveralAtOnce<Rules> || AnswerWhenStill<Rules> || TimedBySteps<Rules>) &&
                    requires(const typename Rules::State& seen) {
                        requires requires {
                            { Rules::TurnTime } -> std::convertible_to<Duration>;
                        } || requires {
                            { Rules::TurnTime(seen) } -> std::convertible_to<Duration>;
                        };
                    };

// The optional members that a turn game's rules may name in their `Optional` list, and the members of its ways of
// waiting that need no naming.
inline constexpr Hooks TurnHooks =
    PlayedHooks | Hooks{Hook::Opening, Hook::OnTurn, Hook::Notices, Hook::TurnShown, Hook::Advance, Hook::OffQueue};
inline constexpr Hooks TurnRequired{Hook::ToMove, Hook::RobotDelay, Hook::RobotMove};

template <TurnRules Rules>
class TurnGame final : public RulesGame<Rules> {
    static_assert(CheckHooks<Rules, TurnHooks, TurnRequired>::Checked);
    using Base = RulesGame<Rules>;
    using Move = typename Base::Move;
    static constexpr bool One = OneAtATime<Rules>;
    static constexpr bool Several = SeveralAtOnce<Rules>;
    static constexpr bool Still = AnswerWhenStill<Rules> && !One && !Several;

public:
    using Base::Base;

    void OnSpectatorJoined(const std::string& spectatorID) override { SendNotices(Viewer::Joining(spectatorID)); }
    void OnReturned(const std::string& userID) override { SendNotices(Viewer::Returning(userID)); }

private:
    void Start() override {
        if (!this->Deal()) return;
        _clock.emplace(this->Timers(), "turn", TurnTime(), Duration{});
        _robotsPlay = std::ranges::any_of(this->_players, [](const std::string& id) { return IsRobotId(id); });
        if constexpr (requires { Rules::Opening(this->_state); }) {
            this->Conclude(Rules::Opening(this->_state));
        } else if constexpr (requires { Rules::Opening(this->_state, this->Host().GetRandom()); }) {
            this->Conclude(Rules::Opening(this->_state, this->Host().GetRandom()));
        } else {
            NextTurn();
        }
    }

    void GoOn() override {
        Stop();
        NextTurn();
    }
    void Stop() override {
        _clock->Stop();
        for (auto& [player, clock] : _waitedOn) clock.Stop();
        _waitedOn.clear();
        if constexpr (Still) {
            _still.Stop();
            for (const std::string& robot : _thinking) _robotClocks.at(robot).Stop();
            _thinking.clear();
        }
    }

    Duration TurnTime() const {
        if constexpr (requires { Rules::TurnTime(this->_state); }) {
            return Rules::TurnTime(this->_state);
        } else {
            return Rules::TurnTime;
        }
    }

    // A robot moves after his delay, a person by the end of his time at the latest.
    void NextTurn() {
        auto& state = this->_state;
        if constexpr (requires { Rules::OnTurn(state); }) Rules::OnTurn(state);
        _turnStarted = this->Host().GetClock().Now();
        ++_turn;
        if constexpr (Several) {
            for (const std::string& player : UserIds(Rules::ToMove(state))) Wait(player);
        } else if constexpr (One) {
            RunClock();
        }
        this->SendViews();
        if constexpr (requires { Rules::TurnShown(state, this->Host().GetRandom()); }) {
            this->Conclude(Rules::TurnShown(state, this->Host().GetRandom()));
        }
    }

    // The clock of the one to move, if anybody.
    void RunClock()
        requires One
    {
        const std::string player = Rules::ToMove(this->_state);
        if (player.empty()) return;
        const std::optional<Duration> thought = IsRobotId(player) ? RobotDelay() : std::nullopt;
        _clock->Start(player, thought.value_or(TurnTime()), Action([this, player, robot = thought.has_value()] {
                          auto& state = this->_state;
                          // A turn that has passed, or a game that has ended, leaves a late timer nothing to do.
                          if (this->HasEnded() || Rules::ToMove(state) != player) return;
                          Random& chance = this->Host().GetRandom();
                          // A robot who waited like a person has let his turn run out.
                          if (!robot && IsRobotId(player)) ++this->_robotLapses;
                          const std::optional<Move> move =
                              robot ? Rules::RobotMove(state, chance) : Rules::IdleMove(state, chance);
                          if (move) this->Play({player, /*OnBehalf=*/true}, *move);
                      }));
    }

    void Follow(const MoveOutcome& outcome) override {
        using Kind = MoveOutcome::Kind;
        if (outcome.What != Kind::Shown && outcome.What != Kind::Noted) return;
        if constexpr (One) {
            if (outcome.Clock != MoveOutcome::ClockChange::Keeps) _clock->Stop();
            if (outcome.Clock == MoveOutcome::ClockChange::Restarts) RunClock();
        }
        int turn = _turn;
        for (const MoveOutcome::Step& step : outcome.Steps) {
            // A step at once may have ended the turn, and with it those after it.
            if (this->HasEnded() || _turn != turn) return;
            if (step.NewTurn) {
                turn = ++_turn;
                _turnStarted = this->Host().GetClock().Now();
                continue;
            }
            if (step.CalledOff) {
                StepOf(step.Key).Stop();
                continue;
            }
            if (step.OffQueue) {
                RunOffQueue(step.Key, turn);
                continue;
            }
            if (!step.After) {
                RunStep(step.Key);
                continue;
            }
            StepOf(step.Key).After(*step.After, turn);
        }
    }

    // The clock of the rules' steps of a key, each waiting with the turn that asked for it, which it is dropped
    // without once that turn has passed.
    StepClock<int>& StepOf(const std::string& key) {
        auto found = _steps.find(key);
        if (found == _steps.end()) {
            found = _steps
                        .try_emplace(
                            key, [this]() -> KeyedTimers& { return this->Timers(); }, "step " + key,
                            [this, key](int turn) {
                                if (!this->HasEnded() && _turn == turn) RunStep(key);
                            })
                        .first;
        }
        return found->second;
    }

    void RunOffQueue(const std::string& key, int turn) {
        auto& state = this->_state;
        Random& chance = this->Host().GetRandom();
        if constexpr (requires { Rules::OffQueue(state, key, chance); }) {
            StartOff(Rules::OffQueue(state, key, chance), turn);
        } else if constexpr (requires { Rules::OffQueue(state, key); }) {
            StartOff(Rules::OffQueue(state, key), turn);
        }
    }

    // A task beside the room's phases, which it leaves alone.
    template <class Run>
    void StartOff(Run made, int turn) {
        // Shared, so that a run that owns what cannot be copied, such as a board, can still be handed over.
        auto run = std::make_shared<Run>(std::move(made));
        this->Host().Phases().StartTask([this, run, turn] { return PlayOff(run, turn); });
    }

    template <class Run>
    Task<> PlayOff(std::shared_ptr<Run> run, int turn) {
        auto back = co_await RunOn(this->Host().ThinkingPool(), [run] { return (*run)(); });
        // A game that has ended, or a turn that has passed, drops what comes back.
        if (this->HasEnded() || _turn != turn) co_return;
        if constexpr (requires { back(this->_state, this->Host().GetRandom()); }) {
            this->Conclude(back(this->_state, this->Host().GetRandom()));
        } else {
            this->Conclude(back(this->_state));
        }
    }

    void RunStep(const std::string& key) {
        if constexpr (requires { Rules::Advance(this->_state, key, this->Host().GetRandom()); }) {
            this->Conclude(Rules::Advance(this->_state, key, this->Host().GetRandom()));
        }
    }

    // Every view sent starts the robots' wait for a still table again.
    void Sent() override {
        if constexpr (Still) {
            if (!_robotsPlay || this->HasEnded()) return;
            _still.After(Rules::RobotsWait, StillTable::Ask);
        }
    }

    void StillTableSeen() {
        if constexpr (Still) {
            if (!this->HasEnded()) AskRobots();
        }
    }

    // Each awaited robot that is not thinking yet answers on his own clock, to the state as it then stands.
    void AskRobots()
        requires Still
    {
        UserIds robots;
        for (const std::string& player : UserIds(Rules::Awaited(this->_state))) {
            if (IsRobotId(player) && !_thinking.contains(player)) robots.push_back(player);
        }
        const std::vector<Duration> times = Rules::RobotTimes(this->_state, robots, this->Host().GetRandom());
        for (std::size_t i = 0; i < robots.size() && i < times.size(); ++i) {
            const std::string& robot = robots[i];
            _thinking.insert(robot);
            TurnClock& clock =
                _robotClocks.try_emplace(robot, this->Timers(), "robot " + robot, TurnTime(), Duration{}).first->second;
            clock.Start(robot, times[i], Action([this, robot] {
                            _thinking.erase(robot);
                            if (this->HasEnded()) return;
                            const std::optional<Move> move =
                                Rules::RobotMove(this->_state, robot, this->Host().GetRandom());
                            if (move) this->Play({robot, /*OnBehalf=*/true}, *move);
                        }));
        }
    }

    // The clock of one of several whom the turn waits on.
    void Wait(const std::string& player) {
        auto& state = this->_state;
        Random& chance = this->Host().GetRandom();
        const std::optional<Duration> thought =
            IsRobotId(player) ? Rules::RobotDelay(state, player, chance) : std::nullopt;
        TurnClock& clock =
            _waitedOn.try_emplace(player, this->Timers(), "turn " + player, TurnTime(), Duration{}).first->second;
        clock.Start(player, thought.value_or(TurnTime()), Action([this, player, robot = thought.has_value()] {
                        auto& state = this->_state;
                        if (this->HasEnded() || !IsWaitedOn(player)) return;
                        _waitedOn.erase(player);
                        Random& chance = this->Host().GetRandom();
                        if (!robot && IsRobotId(player)) ++this->_robotLapses;
                        const std::optional<Move> move =
                            robot ? Rules::RobotMove(state, player, chance) : Rules::IdleMove(state, player, chance);
                        if (move) this->Play({player, /*OnBehalf=*/true}, *move);
                    }));
    }

    bool IsWaitedOn(const std::string& player) const {
        if constexpr (Several) {
            const UserIds waited = Rules::ToMove(this->_state);
            return std::ranges::find(waited, player) != waited.end();
        }
        return false;
    }

    std::optional<Duration> RobotDelay() {
        if constexpr (requires { Rules::RobotDelay(this->_state, this->Host().GetRandom()); }) {
            return Rules::RobotDelay(this->_state, this->Host().GetRandom());
        } else {
            return Rules::RobotDelay(this->_state);
        }
    }

    // Every viewer's clock counts a person's whole turn from the state that began it.
    void SendNotices(Viewer viewer) {
        if constexpr (requires { Rules::Notices(this->_state, viewer); }) {
            if (this->HasEnded() || IsRobotId(viewer.UserId)) return;
            const Duration passed = this->Host().GetClock().Now() - _turnStarted;
            viewer.Left = std::max(Duration(), TurnTime() - passed);
            for (const Notice& notice : Rules::Notices(this->_state, viewer)) {
                this->Host().Send(notice.Record, {viewer.UserId}, notice.Kept);
            }
        }
    }

    std::optional<TurnClock> _clock;
    // Of rules whose robots answer a still table: the wait for the table to be still, whether any plays, each one's
    // clock, and those whose clocks run.
    enum class StillTable { Ask };
    StepClock<StillTable> _still{[this]() -> KeyedTimers& { return this->Timers(); }, "robots",
                                 [this](StillTable) { StillTableSeen(); }};
    bool _robotsPlay = false;
    std::map<std::string, TurnClock> _robotClocks;
    std::set<std::string> _thinking;
    // The clock of each one whom the turn waits on at once with others.
    std::map<std::string, TurnClock> _waitedOn;
    Duration _turnStarted{};
    // Counts the turns, so that a step of one that has passed is dropped.
    int _turn = 0;
    // The rules' steps by their keys.
    std::map<std::string, StepClock<int>> _steps;
};

}  // namespace pelmix
