#include "games/board/airsoccer/server.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/robot.h"
#include "games/kit/server/robot_thinking.h"
#include "games/kit/server/server_entry.h"
#include "games/kit/server/table_play.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::airsoccer {
namespace {

using namespace std::chrono_literals;
using State = AirSoccerTurns::State;
using PlayOut = AirSoccerTurns::PlayOut;

constexpr auto FormationKey = "formation", TurnKey = "turn", RobotKey = "robot", RobotFormationKey = "robot-formation",
               NextTurnKey = "next-turn";
// What runs off the room's queue.
constexpr auto PlayOutRun = "play-out", ThinkRun = "think";

Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

void LogLine(const std::string& roomId, const std::string& text) {
    Log::Info("ServerLog {} | {}", roomId, text);
}

// What a robot's search works on: its own copy of the field and its own chance, which nobody else touches.
struct RobotView {
    std::shared_ptr<Field> Pitch;
    StrikeQuestion Question;
    std::shared_ptr<Random> Chance;
    int StepAllowance = 0;
};

AirSoccerClientActionData Think(const RobotView& view, const ThinkingBudget& budget) {
    return ChooseStrike(*view.Pitch, view.Question, *view.Chance,
                        [&](int steps) { return budget.IsSpent() || steps >= view.StepAllowance; })
        .Action;
}

// Batches of steps until everything rests, a goal is in or the steps run out; touches nothing but the field.
PlayOut PlayOutOn(Field& field, const std::string& roomId) {
    PlayOut counts;
    try {
        while (field.IsMoving()) {
            for (int step = 0; step < AirSoccerTurns::StepsPerBatch; ++step) {
                field.SimulateStep();
                ++counts.Steps;
            }
            ++counts.Batches;
            if (field.Ball().GoalIndex != -1) break;
            if (counts.Steps > AirSoccerTurns::MostSteps) {
                Log::Warning("[Room: {}] Simulation force-stopped after {} steps to prevent infinite loop.", roomId,
                             AirSoccerTurns::MostSteps);
                break;
            }
        }
    } catch (const std::exception& error) {
        // The strike is given up where the bodies stand, and the game goes on.
        Log::Error("[Room: {}] The play-out failed: {}", roomId, error.what());
    }
    return counts;
}

// One move, step or run's return played out over the state: what it tells the table on the way, and the outcome for
// the kit, with the steps started, called off and run off the queue in the order the play asked.
class AirSoccerPlay {
public:
    AirSoccerPlay(State& state, Random& chance) : _state(state), _match(state.Game), _chance(chance) {}

    MoveOutcome Outcome() && { return std::move(_play).Outcome(); }

    void Open() {
        SendCoinsUpdates(std::nullopt);
        for (Player& player : _match.Clients) {
            player.State = player.Index < 2 ? TurnState::ChoosingFormation : TurnState::Waiting;
        }
        // So that the first turn goes to player 0.
        _match.ClientTurn = static_cast<int>(_match.Clients.size()) - 1;
        _match.Holder().ShootsThisTurn = _match.Rules.ShootsPerTurn;
        AirSoccerServerActionData setTurn = Pack(AirSoccerServerAction::SetTurn);
        setTurn.intData = -1;
        setTurn.floatData = TurnSeconds;
        setTurn.boolData = true;
        Broadcast(setTurn);
        StartStep(FormationKey, Seconds(FormationSeconds));
    }

    void OnClientAction(const AirSoccerClientActionData& action) {
        const int player = PlayerOf(_match, std::string(action.ClientId));
        if (player < 0) return;
        switch (action.ClientAction) {
            case AirSoccerClientAction::Strike:
                if (const std::optional<AcceptedStrike> strike = CheckStrike(_match, action)) StartStrike(*strike);
                return;
            case AirSoccerClientAction::UpdateFormations: return OnFormation(player, action.strikerIndex);
        }
    }

    void OnFormation(int player, int formation) {
        if (!MayChooseFormation(_match, player, formation)) return;
        const Player& chooser = _match.Clients[player];
        LogLine(_state.RoomId, fmt::format("Client {} selected their formation. index: {}!\n Updated defenders' "
                                           "positions!",
                                           chooser.ClientId, formation));
        const int team = chooser.Team;
        for (Player& member : _match.Clients) {
            if (member.Team != team) continue;
            member.State = TurnState::Waiting;
            member.SelectedFormation = formation;
        }
        ResetAllDefendersPositions();
        SendCoinsUpdates(std::nullopt);

        const auto pending = std::ranges::find(_match.Clients, -1, &Player::SelectedFormation);
        if (pending == _match.Clients.end()) return NextClientTurn(false, std::nullopt);
        // Only the side that chose hears that it waits.
        AirSoccerServerActionData wait = Pack(AirSoccerServerAction::Wait);
        for (const Player& member : _match.Clients) {
            if (member.Team != team) continue;
            wait.ClientId = member.ClientId;
            Tell(member.ClientId, wait);
        }
        if (!IsRobotId(pending->ClientId)) return;
        _state.FormationRobot = pending->Index;
        _state.FormationSeen = formation;
        StartStep(RobotFormationKey, 1s);
    }

    void ForceSelectFormation() {
        std::vector<int> late;
        for (int captain = 0; captain < 2; ++captain) {
            if (_match.Clients[captain].SelectedFormation == -1) late.push_back(captain);
        }
        for (const int captain : late) {
            const Player& player = _match.Clients[captain];
            int formation = 0;
            if (IsRobotId(player.ClientId)) {
                std::optional<int> opponent;
                for (const Player& other : _match.Clients) {
                    if (other.Team != player.Team && other.SelectedFormation != -1) {
                        opponent = other.SelectedFormation;
                        break;
                    }
                }
                formation = ChooseFormation(opponent);
            } else {
                formation = _chance.Next(FormationCount);
            }
            OnFormation(captain, formation);
            if (_play.HasEnded()) return;
        }
    }

    void NextClientTurn(bool keepTurn, std::optional<int> receiver) {
        if (CountGoal(_match, *_state.Pitch)) ResetAllDefendersPositions();
        if (const std::optional<int> winner = Winner(_match)) return EndWith(*winner);

        for (Player& player : _match.Clients) player.State = TurnState::Waiting;
        Player& holder = _match.Holder();
        if (holder.ShootsThisTurn >= _match.Rules.ShootsPerTurn && !keepTurn) {
            for (Player& player : _match.Clients) player.ShootsThisTurn = 0;
            _match.PassesThisTurn = 0;
            _match.ClientTurn = (_match.ClientTurn + 1) % static_cast<int>(_match.Clients.size());
        }
        _match.Holder().State = TurnState::MayStrike;
        _play.NewTurn();
        SendCoinsUpdates(receiver);

        CancelTurnTimers();
        StartStep(TurnKey, Seconds(TurnSeconds));
        _state.TurnDue = _state.Time->Now() + Seconds(TurnSeconds);
        LogLine(_state.RoomId, fmt::format("It's {}'s turn.", _match.Holder().ClientId));
        AirSoccerServerActionData setTurn = Pack(AirSoccerServerAction::SetTurn);
        setTurn.intData = _match.EveryoneHasAFormation() ? 0 : -1;
        setTurn.floatData = TurnSeconds;
        setTurn.boolData = _match.CanPass();
        Broadcast(setTurn);
        if (IsRobotId(_match.Holder().ClientId) && _match.EveryoneHasAFormation()) ScheduleRobotStrike();
    }

    void OnTurnTimeout() {
        _match.Holder().ShootsThisTurn = _match.Rules.ShootsPerTurn;
        NextClientTurn(false, std::nullopt);
    }

    void FinishPlayOut() {
        const PlayOut playOut = *_state.Playing;
        _state.Playing.reset();
        Field& field = *_state.Pitch;
        field.StopCoins();
        std::optional<int> receiver;
        try {
            const std::optional<int> candidate = PassReceiver(field, _match);
            if (candidate && field.StrikerHitBall() && _match.CanPass()) {
                receiver = candidate;
                ++_match.PassesThisTurn;
                if (_match.Clients.size() > 2) _match.ClientTurn = (_match.ClientTurn + 2) % 4;
                SwingReceiver(field, *receiver, _match.Holder().Team);
            }
            if (!field.RepositionOutOfBounds()) {
                Log::Warning(
                    "[Room: {}] Could not find an empty space for an out-of-bounds defender. Placing at "
                    "default position.",
                    _state.RoomId);
            }
        } catch (const std::exception& error) {
            Log::Error("[Room: {}] Settling after a strike failed: {}", _state.RoomId, error.what());
            field.StopCoins();
        }
        const float wait = ReplayWait(playOut.Steps, playOut.Batches, receiver.has_value());
        _state.Receiver = receiver;
        StartStep(NextTurnKey, Seconds(wait));
    }

    // The robot is still the one to strike.
    bool RobotStillOnTurn(int robot) const {
        return _match.ClientTurn == robot && _match.Clients[robot].State == TurnState::MayStrike;
    }

    void RobotThinks() {
        if (!RobotStillOnTurn(_match.ClientTurn)) return;
        _play.RunOff(ThinkRun);
    }

    AirSoccerClientActionData RandomStrike(const Player& robot) {
        const double u1 = _chance.NextDouble();
        const int disc = _chance.Next(DiscsPerTeam) + (robot.Team == 1 ? DiscsPerTeam : 0);
        const double u2 = _chance.NextDouble();
        return {.RoomId = _state.RoomId,
                .ClientId = robot.ClientId,
                .ClientAction = AirSoccerClientAction::Strike,
                .StrikeAngle = static_cast<float>(u1 * 174 - 87),
                .StrikePower = static_cast<float>(u2 * 0.3 + 0.7) * 0.2f,
                .strikerIndex = disc};
    }

private:
    void StartStep(const char* key, Duration after) { _play.After(key, after); }
    void CancelTurnTimers() {
        for (const char* key : {FormationKey, TurnKey, RobotKey}) _play.CallOff(key);
    }

    void ResetAllDefendersPositions() {
        _state.Pitch->ResetAllPositions(_match.Clients[0].SelectedFormation, _match.Clients[1].SelectedFormation);
    }

    void StartStrike(const AcceptedStrike& strike) {
        Player& holder = _match.Holder();
        holder.State = TurnState::Struck;
        LogLine(_state.RoomId, fmt::format("Client {} struck!\nIndex:{}\nAngle:{}\nPower{}", holder.ClientId,
                                           strike.Disc, strike.WorldAngle, strike.Power));
        ++holder.ShootsThisTurn;
        _match.StrikerIndex = strike.Disc;
        _state.Playing = PlayOut{};
        try {
            _state.Pitch->StrikeDefender(strike.Disc, strike.WorldAngle, strike.Power);
        } catch (const std::exception& error) {
            Log::Error("[Room: {}] A strike could not be played: {}", _state.RoomId, error.what());
            _state.Pitch->StopCoins();
        }
        _play.RunOff(PlayOutRun);
        AirSoccerServerActionData record = Pack(AirSoccerServerAction::Strike);
        record.StrikeAngle = strike.WorldAngle;
        record.StrikePower = strike.Power;
        record.strikerIndex = strike.Disc;
        Broadcast(record);
        CancelTurnTimers();
    }

    void EndWith(int winnerTeam) {
        UserIds winners, losers;
        for (const Player& player : _match.Clients)
            (player.Team == winnerTeam ? winners : losers).push_back(player.ClientId);
        LogLine(_state.RoomId, fmt::format("Clients {} has won! Game ended!", fmt::join(winners, ",")));
        AirSoccerServerActionData ended = Pack(AirSoccerServerAction::GameEnded);
        ended.intData = winnerTeam;
        Broadcast(ended);
        LogLine(_state.RoomId, "Server has been disposed");
        _state.Playing.reset();
        _play.End(MoveOutcome::Over(winners, losers).WithoutViews());
    }

    void ScheduleRobotStrike() {
        const Player& robot = _match.Holder();
        const bool isFirstShot = robot.ShootsThisTurn == 0;
        const bool isLastShot = robot.ShootsThisTurn + 1 >= _match.Rules.ShootsPerTurn && !_match.CanPass();
        StartStep(RobotKey, Seconds(HumanLikeDelay(_match.Rules.Difficulty, isFirstShot, isLastShot, _chance)));
    }

    AirSoccerServerActionData Pack(AirSoccerServerAction action) const;
    void Tell(const std::string& player, const AirSoccerServerActionData& record) {
        _play.Told();
        _state.Table->Tell(player, Net_AirSoccerData{.serverData = record});
    }
    // One copy for each person among the players, with his id, and one for the spectators without.
    void Broadcast(AirSoccerServerActionData record) {
        for (const Player& player : _match.Clients) {
            record.ClientId = player.ClientId;
            Tell(player.ClientId, record);
        }
        record.ClientId = "";
        _state.Table->TellSpectators([&] { return AnyRecord(Net_AirSoccerData{.serverData = record}); });
    }
    void SendCoinsUpdates(std::optional<int> receiver);

    State& _state;
    Match& _match;
    Random& _chance;
    TablePlay _play;
};

AirSoccerServerActionData Packed(const State& state, AirSoccerServerAction action) {
    AirSoccerServerActionData record{.RoomId = state.RoomId, .ServerAction = action};
    const Match& match = state.Game;
    if (!match.Clients.empty()) record.Turn = match.Holder().ClientId;
    for (const Player& player : match.Clients) {
        record.Clients.push_back({.id = player.ClientId,
                                  .name = player.ClientName,
                                  .team = player.Team,
                                  .score = match.Scores[player.Team],
                                  .rotation = static_cast<float>(player.Rotation)});
    }
    return record;
}

void FillPositions(const Field& field, AirSoccerServerActionData& record) {
    std::vector<AirSoccerCoinData> discs;
    for (const Coin& disc : field.Defenders()) {
        discs.push_back({.position = {disc.Body->Position.X, disc.Body->Position.Y}});
    }
    record.Defenders = std::move(discs);
    const Vector2 ball = field.Ball().Body->Position;
    record.Ball = {.position = {ball.X, ball.Y}};
}

AirSoccerServerActionData AirSoccerPlay::Pack(AirSoccerServerAction action) const {
    return Packed(_state, action);
}

void AirSoccerPlay::SendCoinsUpdates(std::optional<int> receiver) {
    AirSoccerServerActionData record = Pack(AirSoccerServerAction::UpdateDefenders);
    FillPositions(*_state.Pitch, record);
    record.intData = receiver.value_or(-1);
    Broadcast(record);
}

AirSoccerServerActionData Snapshot(const State& state, const std::string& userId) {
    AirSoccerServerActionData snapshot = Packed(state, AirSoccerServerAction::UpdateDefenders);
    snapshot.ClientId = userId;
    if (state.Pitch) FillPositions(*state.Pitch, snapshot);
    snapshot.intData = -1;
    snapshot.floatData = TurnSeconds;
    snapshot.boolData = state.Game.CanPass();
    return snapshot;
}

}  // namespace

GameServerEntry ServerEntry() {
    return ServerEntry(ServerOptions{});
}

GameServerEntry ServerEntry(ServerOptions options) {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteBy(&Net_AirSoccerData::clientData, &AirSoccerClientActionData::RoomId,
                          &AirSoccerClientActionData::ClientId)},
        // The server's options are the content that every game of the entry is handed.
        .Create =
            [options](const GameContent&) {
                return std::make_unique<AirSoccerServer>(std::make_shared<const ServerOptions>(options));
            },
    };
}

std::optional<State> AirSoccerTurns::Start(const TurnStart& start) {
    if (start.Players.size() != 2 && start.Players.size() != 4) {
        Log::Error("Invalid number of players for AirSoccer game.");
        return std::nullopt;
    }
    State state{.RoomId = start.Room.room.Roomid, .Time = &start.Time};
    if (const auto options = ContentAs<ServerOptions>(start.Content)) state.Options = *options;
    std::vector<std::pair<std::string, std::string>> idsAndNames;
    for (const std::string& id : start.Players) {
        const SessionUser* user = start.Room.GetUserById(id);
        const std::string name = user ? std::string(user->Profile.Name) : std::string();
        idsAndNames.emplace_back(id, name.empty() ? id : name);
    }
    state.Game = NewMatch(idsAndNames, Settings::Of(start.Room.room));
    state.Pitch = std::make_unique<Field>();
    LogLine(state.RoomId, "Game Started");
    return state;
}

MoveOutcome AirSoccerTurns::Opening(State& state, Random& chance) {
    return Played<AirSoccerPlay>(state, chance, &AirSoccerPlay::Open);
}

MoveOutcome AirSoccerTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    // A player acts only for himself; the route has already dropped a move made in another's name.
    if (std::string_view(move.clientData.ClientId) != mover.Id) return MoveOutcome::Dropped();
    if (IsRobotId(mover.Id) && !mover.OnBehalf) return MoveOutcome::Dropped();
    return Played<AirSoccerPlay>(state, chance, &AirSoccerPlay::OnClientAction, move.clientData);
}

MoveOutcome AirSoccerTurns::Step(State& state, const std::string& key, Random& chance) {
    AirSoccerPlay play(state, chance);
    if (key == FormationKey) {
        play.ForceSelectFormation();
    } else if (key == TurnKey) {
        play.OnTurnTimeout();
    } else if (key == RobotFormationKey) {
        play.OnFormation(state.FormationRobot, ChooseFormation(state.FormationSeen));
    } else if (key == NextTurnKey) {
        play.NextClientTurn(state.Receiver.has_value(), state.Receiver);
    } else if (key == RobotKey) {
        play.RobotThinks();
    }
    return std::move(play).Outcome();
}

OffQueueRun<AirSoccerTurns::State> AirSoccerTurns::OffQueue(State& state, const std::string& key, Random& chance) {
    if (key == PlayOutRun) {
        // A strike's play-out costs tens of milliseconds, so the field runs on the thinking pool while the room shows
        // a copy of where it stood; the field comes back to the room, which drops it if the game has moved on.
        auto field = std::make_shared<std::unique_ptr<Field>>(std::exchange(state.Pitch, state.Pitch->Copy()));
        return [field, roomId = state.RoomId]() -> OffQueueBack<State> {
            const PlayOut found = PlayOutOn(**field, roomId);
            return [field, found](State& state, Random& chance) {
                if (!state.Playing) return MoveOutcome::Dropped();
                state.Pitch = std::move(*field);
                *state.Playing = found;
                return Played<AirSoccerPlay>(state, chance, &AirSoccerPlay::FinishPlayOut);
            };
        };
    }
    // The robot thinks over its own copy of the field and its own chance, within its budget.
    const Match& match = state.Game;
    const int robot = match.ClientTurn;
    const Player& bot = match.Clients[robot];
    const int players = static_cast<int>(match.Clients.size());
    const bool teammateIsBot = players > 2 && IsRobotId(match.Clients[(robot + 2) % players].ClientId);
    auto view = std::make_shared<const RobotView>(RobotView{.Pitch = state.Pitch->Copy(),
                                                            .Question = {.BotTeam = bot.Team,
                                                                         .BotIndex = bot.Index,
                                                                         .BotClientId = bot.ClientId,
                                                                         .RoomId = state.RoomId,
                                                                         .PassesThisTurn = match.PassesThisTurn,
                                                                         .MaxPasses = match.Rules.MaxPasses,
                                                                         .ShootsPerTurn = match.Rules.ShootsPerTurn,
                                                                         .ShootsThisTurn = bot.ShootsThisTurn,
                                                                         .TotalClients = players,
                                                                         .TeammateIsBot = teammateIsBot,
                                                                         .Difficulty = match.Rules.Difficulty},
                                                            .Chance = std::make_shared<Random>(chance.Fork()),
                                                            .StepAllowance = state.Options.RobotStepAllowance});
    const ThinkingBudget budget(*state.Time, state.Options.RobotBudget);
    return [view, budget, robot]() -> OffQueueBack<State> {
        std::optional<AirSoccerClientActionData> strike;
        std::string failure;
        try {
            strike = Think(*view, budget);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        return [strike, failure, robot](State& state, Random& chance) {
            AirSoccerPlay play(state, chance);
            AirSoccerClientActionData chosen;
            if (strike) {
                chosen = *strike;
            } else {
                Log::Error("ServerLog {} | Bot AI خطا: {} — fallback به random", state.RoomId, failure);
                chosen = play.RandomStrike(state.Game.Clients[robot]);
            }
            if (!play.RobotStillOnTurn(robot)) return MoveOutcome::Dropped();
            const std::string id = state.Game.Clients[robot].ClientId;
            return Apply(state, {id, /*OnBehalf=*/true}, Move{.clientData = chosen}, chance);
        };
    };
}

AnyRecord AirSoccerTurns::View(const State& state, const Viewer& viewer) {
    return Snapshot(state, viewer.UserId);
}

std::optional<AnyRecord> AirSoccerTurns::ReturnView(const State& state, const std::string& player) {
    if (!state.Pitch || PlayerOf(state.Game, player) < 0) return std::nullopt;
    return AnyRecord(Snapshot(state, player));
}

std::optional<AnyRecord> AirSoccerTurns::ReturnNotice(const State& state, const std::string& userId) {
    const Match& match = state.Game;
    if (match.Clients.empty() || IsRobotId(userId)) return std::nullopt;
    const int player = PlayerOf(match, userId);
    const bool choosing = !match.EveryoneHasAFormation();
    AirSoccerServerActionData record = Packed(state, AirSoccerServerAction::SetTurn);
    record.ClientId = player < 0 ? "" : userId;
    if (choosing) {
        // A captain whose side has chosen waits; one who has not chooses again.
        if (player >= 0 && match.Clients[player].SelectedFormation != -1)
            record.ServerAction = AirSoccerServerAction::Wait;
        record.intData = -1;
        record.floatData = TurnSeconds;
        record.boolData = true;
    } else {
        // Nothing to tell during a play-out: the next turn comes when it ends.
        if (match.Holder().State != TurnState::MayStrike) return std::nullopt;
        record.intData = 0;
        record.floatData =
            std::chrono::duration<float>(std::max(state.TurnDue - state.Time->Now(), Duration::zero())).count();
        record.boolData = match.CanPass();
    }
    return AnyRecord(Net_AirSoccerData{.serverData = record});
}

std::vector<AnyRecord> AirSoccerTurns::JoinNotices(const State& state, const std::string& spectator) {
    std::vector<AnyRecord> notices{Net_AirSoccerData{.serverData = Snapshot(state, spectator)}};
    if (std::optional<AnyRecord> turn = ReturnNotice(state, spectator)) notices.push_back(*std::move(turn));
    return notices;
}

}  // namespace pelmix::airsoccer
