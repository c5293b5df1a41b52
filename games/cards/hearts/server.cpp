#include "games/cards/hearts/server.h"

#include <algorithm>

#include "games/cards/hearts/descriptor.h"
#include "games/cards/hearts/robot.h"
#include "games/kit/server/server_entry.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "protocol/game_types.h"

namespace pelmix::hearts {
namespace {

using State = HeartsTurns::State;
using Step = HeartsTurns::Step;
using Event = HeartsTurns::Event;

constexpr Duration PassingDelay = 5s;
constexpr Duration AfterCardDelay = 100ms;
constexpr Duration TrickDelay = 900ms;
constexpr Duration AfterTrickDelay = 1s;
constexpr Duration NextRoundDelay = 4s;

HeartsServerMessage Message(const State& state, HeartsServerAction action, std::string actionData,
                            std::optional<int> seat) {
    const Game& game = state.Game;
    HeartsServerMessage message{.RoomId = state.RoomId,
                                .ClientId = seat ? Text(game.Seats[*seat].Id) : Text(""),
                                .ClientIndex = seat.value_or(-1),
                                .TrackNumber = state.TrackNumber,
                                .Action = action,
                                .ActionData = std::move(actionData),
                                .IsSpectatorMessage = !seat};
    for (const Seat& each : game.Seats) {
        message.Clients.push_back({.Name = each.Id,
                                   .Index = each.Index,
                                   .CardCount = static_cast<int>(each.Hand.size()),
                                   .RoundScore = each.RoundPoints});
    }
    // Nothing in it is secret, and a returning player's table needs it as much as a spectator's.
    if (!seat || action == HeartsServerAction::Initialize) {
        HeartsSpectatorExtraData extra{.TargetPoints = game.TargetPoints,
                                       .HeartsBroken = game.HeartsBroken,
                                       .TrickCount = game.TrickCount,
                                       .RoundCount = game.RoundCount,
                                       .CurrentTurn = game.CurrentTurn,
                                       .PlayedCards = {game.PlayedCards.begin(), game.PlayedCards.end()}};
        for (const Seat& each : game.Seats) {
            extra.HandCardsCount.push_back(static_cast<int>(each.Hand.size()));
            extra.TotalPoints.push_back(each.TotalPoints);
        }
        message.SpectatorData = std::move(extra);
    }
    return message;
}

server_data::Initialize InitializeData(const State& state, std::optional<int> seat) {
    const Game& game = state.Game;
    server_data::Initialize data{.PlayedCards = {game.PlayedCards.begin(), game.PlayedCards.end()},
                                 .CurrentTurn = game.CurrentTurn,
                                 .TargetPoints = game.TargetPoints};
    data.Clients = Message(state, HeartsServerAction::Initialize, "", std::nullopt).Clients;
    for (const Seat& each : game.Seats) data.HandCardsCount.push_back(static_cast<int>(each.Hand.size()));
    if (seat) data.ClientCards = game.Seats[*seat].Hand;
    return data;
}

MoveOutcome ProceedRound(State& state) {
    Game& game = state.Game;
    ScoreRound(game);
    ++state.TrackNumber;
    server_data::UpdateLeaderboard board;
    for (const int seat : Leaderboard(game)) {
        board.Names.push_back(game.Seats[seat].Id);
        board.Points.push_back(game.Seats[seat].TotalPoints);
    }
    const bool over = GameOver(game);
    return Show(state, Event::Alike(HeartsServerAction::UpdateLeaderboard, PlainPayload(board)),
                over ? Step::Finish : Step::NewRound, over ? Duration() : NextRoundDelay);
}

MoveOutcome NextTurn(State& state) {
    Game& game = state.Game;
    if (TrickComplete(game)) return Hold(state, Step::ResolveTrick, TrickDelay);
    game.CurrentTurn = (game.CurrentTurn + 1) % SeatCount;
    const Seat& seat = game.Seats[game.CurrentTurn];
    game.TurnOpen = true;
    ++state.TrackNumber;
    const server_data::TurnChanged turn{.CurrentTurn = seat.Index,
                                        .LeadingSuit = game.LeadingSuit,
                                        .HeartsBroken = game.HeartsBroken,
                                        .TrickCount = game.TrickCount,
                                        .Time = static_cast<float>(seat.RemainingTurnTime)};
    return NextTurnTelling(state, Event::Alike(HeartsServerAction::TurnChanged, PlainPayload(turn)));
}

MoveOutcome NextTrick(State& state) {
    Game& game = state.Game;
    if (std::ranges::all_of(game.Seats, [](const Seat& seat) { return seat.Hand.empty(); })) {
        return ProceedRound(state);
    }
    game.CurrentTurn = (game.LastTrickWinner + 3) % SeatCount;
    ++game.TrickCount;
    game.PlayedCards = {};
    game.LeadingSuit.reset();
    return NextTurn(state);
}

MoveOutcome ProceedCardPass(State& state) {
    Game& game = state.Game;
    if (game.CardPassProceeded) return MoveOutcome::Dropped();
    state.PassingOpen = false;
    ExchangePassedCards(game);
    ++state.TrackNumber;
    return Show(
        state,
        Event::Each(HeartsServerAction::CardsPassed, SeatCount,
                    [&](std::optional<int> seat) {
                        if (!seat) return PlainPayload(server_data::CardsPassed{.PassDirection = game.Direction});
                        const auto source = CardSourceIndex(*seat, game.Direction);
                        return PlainPayload(server_data::CardsPassed{
                            .PassedCards = game.Seats[*seat].CardsToPass.value_or(Cards()),
                            .ReceivedCards = source ? game.Seats[*source].CardsToPass.value_or(Cards()) : Cards(),
                            .PassDirection = game.Direction});
                    }),
        Step::NextTrick);
}

MoveOutcome OpenPassing(State& state, Random& chance) {
    Game& game = state.Game;
    if (game.Direction == PassDirection::None) return ProceedCardPass(state);
    state.PassingOpen = true;
    const Event asked = Event::Alike(HeartsServerAction::StartCardPassing);
    // Robots pass at once; a pass that fills the table makes the exchange.
    for (const Seat& seat : game.Seats) {
        if (IsRobotId(seat.Id) && !seat.CardsToPass && !game.CardPassProceeded) {
            PassCards(game, seat.Index, RandomPass(seat.Hand, chance));
        }
    }
    if (!AllPassed(game)) return NextTurnTelling(state, asked);
    return Show(state, asked, Step::ProceedPass);
}

MoveOutcome Pass(State& state, int seat, const std::optional<Cards>& cards) {
    if (const auto refusal = PassCards(state.Game, seat, cards)) {
        Log::Info("Hearts Server | {} : {}", state.RoomId, *refusal);
        return MoveOutcome::Dropped();
    }
    return AllPassed(state.Game) ? ProceedCardPass(state) : MoveOutcome::Noted();
}

MoveOutcome PassTimeout(State& state, Random& chance) {
    Game& game = state.Game;
    if (game.CardPassProceeded) return MoveOutcome::Dropped();
    for (Seat& seat : game.Seats) {
        if (!seat.CardsToPass || seat.CardsToPass->size() != 3) seat.CardsToPass = RandomPass(seat.Hand, chance);
    }
    return ProceedCardPass(state);
}

MoveOutcome Play(State& state, int index, const Card& card) {
    Game& game = state.Game;
    if (!PlayCard(game, index, card)) return MoveOutcome::Noted();
    state.Played = server_data::CardPlayed{.Card = card, .PlayerIndex = index};
    if (!game.HeartsBroken && IsPointCard(card)) {
        game.HeartsBroken = true;
        return Show(state, Event::Alike(HeartsServerAction::HeartsBroken), Step::CardPlayed);
    }
    return Hold(state, Step::CardPlayed);
}

HeartsClientMessage Request(const State& state, const std::string& player, HeartsClientAction action,
                            std::string data) {
    return {.RoomId = state.RoomId, .ClientId = player, .Action = action, .ActionData = std::move(data)};
}

}  // namespace

GameServerEntry ServerEntry() {
    // The game is handed the request inside its carrier.
    return MakeServerEntry<HeartsServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_HeartsData::clientActionData, &HeartsClientMessage::RoomId, &HeartsClientMessage::ClientId)});
}

Duration HeartsTurns::TurnTime(const State& state) {
    if (state.PassingOpen || state.Game.Seats.empty()) return PassingTime;
    return std::chrono::seconds(state.Game.Seats[state.Game.CurrentTurn].RemainingTurnTime);
}

std::optional<State> HeartsTurns::Start(const TurnStart& start) {
    const RoomRoster& room = start.Room;
    const UserIds& players = start.Players;
    State state{
        .Game = {.TargetPoints = Settings::Of(room.room).TargetPoints}, .RoomId = room.room.Roomid, .Players = players};
    for (int seat = 0; seat < SeatCount; ++seat) state.Game.Seats.push_back({.Id = players[seat], .Index = seat});
    state.Pace.Last = Event::Each(HeartsServerAction::Initialize, SeatCount, [&](std::optional<int> seat) {
        server_data::Initialize data = InitializeData(state, seat);
        data.PlayedCards = std::vector<Card>(SeatCount);
        if (seat) data.ClientCards = Cards(), data.HandCardsCount = {};
        return PlainPayload(data);
    });
    return state;
}

UserIds HeartsTurns::ToMove(const State& state) {
    const Game& game = state.Game;
    UserIds waited;
    if (state.PassingOpen) {
        for (const Seat& seat : game.Seats) {
            if (!seat.CardsToPass) waited.push_back(seat.Id);
        }
    } else if (game.TurnOpen && !game.Seats.empty()) {
        waited.push_back(game.Seats[game.CurrentTurn].Id);
    }
    return waited;
}

MoveOutcome HeartsTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Game& game = state.Game;
    const auto seat = std::ranges::find(game.Seats, mover.Id, &Seat::Id);
    if (seat == game.Seats.end() || (!mover.OnBehalf && move.ClientId != mover.Id)) return MoveOutcome::Dropped();
    const int index = seat->Index;
    switch (move.Action) {
        case HeartsClientAction::RequestUpdate: return MoveOutcome::Answered(/*kept=*/true);
        case HeartsClientAction::PassCards: {
            if (mover.OnBehalf) return PassTimeout(state, chance);
            seat->RemainingTurnTime = TurnSeconds;
            const auto pass = TryReadJson<client_data::PassCards>(move.ActionData, Dialect::Plain);
            return pass ? Pass(state, index, pass->Cards) : MoveOutcome::Noted();
        }
        case HeartsClientAction::PlayCard: {
            if (!mover.OnBehalf) {
                seat->RemainingTurnTime = TurnSeconds;
            } else if (!IsRobotId(mover.Id)) {
                // He keeps his shorter turns until he acts himself.
                seat->RemainingTurnTime = std::max(ShortestTurnSeconds, seat->RemainingTurnTime - 5);
            }
            const auto play = TryReadJson<client_data::PlayCard>(move.ActionData, Dialect::Plain);
            return play ? Play(state, index, play->Card) : MoveOutcome::Noted();
        }
    }
    return MoveOutcome::Dropped();
}

HeartsServerMessage HeartsTurns::Answer(const State& state, const std::string& player, const Move&) {
    return TableView(state, SeatOf(state, player));
}

std::optional<AnyRecord> HeartsTurns::WatcherAnswer(const State& state, const std::string& spectator,
                                                    const Move& move) {
    // A spectator may ask for the table; nothing else is his to ask.
    if (move.ClientId != spectator || move.Action != HeartsClientAction::RequestUpdate) return std::nullopt;
    return TableView(state, std::nullopt);
}

MoveOutcome HeartsTurns::AfterPause(State& state, Step step, Random& chance) {
    Game& game = state.Game;
    switch (step) {
        case Step::NewRound:
            StartRound(game, chance);
            ++state.TrackNumber;
            return Show(state,
                        Event::Each(HeartsServerAction::StartRound, SeatCount,
                                    [&](std::optional<int> seat) {
                                        return PlainPayload(server_data::StartRound{
                                            seat ? std::optional(game.Seats[*seat].Hand) : std::nullopt});
                                    }),
                        Step::OpenPassing, PassingDelay);
        case Step::OpenPassing: return OpenPassing(state, chance);
        case Step::ProceedPass: return ProceedCardPass(state);
        case Step::NextTrick: return NextTrick(state);
        case Step::NextTurn: return NextTurn(state);
        case Step::CardPlayed: {
            const server_data::CardPlayed played = *state.Played;
            return Show(state, Event::Alike(HeartsServerAction::CardPlayed, PlainPayload(played)), Step::NextTurn,
                        AfterCardDelay);
        }
        case Step::ResolveTrick: {
            const auto [winner, points] = ResolveTrick(game);
            ++state.TrackNumber;
            const server_data::TrickWon won{
                .WinnerIndex = winner, .Points = points, .TotalPoints = game.Seats[winner].RoundPoints};
            return Show(state, Event::Alike(HeartsServerAction::TrickWon, PlainPayload(won)), Step::NextTrick,
                        AfterTrickDelay);
        }
        case Step::Finish: {
            const std::vector<int> winners = Winners(game);
            state.Pace.Last =
                Event::Alike(HeartsServerAction::GameEnded, PlainPayload(server_data::GameEnded{winners.front()}));
            UserIds won;
            for (const int seat : winners) won.push_back(game.Seats[seat].Id);
            return MoveOutcome::WonBy(won, state.Players);
        }
    }
    return MoveOutcome::Dropped();
}

std::optional<HeartsTurns::Move> HeartsTurns::IdleMove(const State& state, const std::string& player, Random& chance) {
    if (state.PassingOpen) return Request(state, player, HeartsClientAction::PassCards, "");
    const Game& game = state.Game;
    const int index = game.CurrentTurn;
    Cards allowed = PlayableCards(game, index);
    if (allowed.empty()) allowed = game.Seats[index].Hand;
    return Request(state, player, HeartsClientAction::PlayCard,
                   PlainPayload(client_data::PlayCard{.Card = chance.Pick(allowed)}));
}

std::optional<Duration> HeartsTurns::RobotDelay(const State&, const std::string&, Random& chance) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(chance.NextDouble(0.5, 1.5)));
}

std::optional<HeartsTurns::Move> HeartsTurns::RobotMove(const State& state, const std::string& player, Random& chance) {
    const Game& game = state.Game;
    if (!game.TurnOpen) return std::nullopt;
    const Card card = ChooseBestAutoplayCard(game, game.CurrentTurn, chance);
    return Request(state, player, HeartsClientAction::PlayCard, PlainPayload(client_data::PlayCard{.Card = card}));
}

std::vector<OwnedHand<Cards>> HeartsTurns::Hands(State& state) {
    return HandsOf(state.Game.Seats, &Seat::Id, &Seat::Hand);
}

bool HeartsTurns::Redealable(const State& state, const std::string&) {
    constexpr int TricksInRound = 13;
    const Game& game = state.Game;
    const bool passing = game.Direction != PassDirection::None && !game.CardPassProceeded;
    return !passing && game.TrickCount + 1 < TricksInRound;
}

HeartsServerMessage HeartsTurns::SeatView(const State& state, std::optional<int> seat) {
    return Message(state, state.Pace.Last.What, state.Pace.Last.For(seat), seat);
}

HeartsServerMessage HeartsTurns::RecordView(const State& state) {
    HeartsServerMessage message = Message(state, HeartsServerAction::Initialize, "", std::nullopt);
    std::vector<Cards> hands;
    for (const Seat& seat : state.Game.Seats) hands.push_back(seat.Hand);
    message.ActionData = WriteJson(hands, Dialect::Plain) + " turn " + std::to_string(state.Game.CurrentTurn) +
                         (state.Game.TurnOpen ? " open" : "");
    return message;
}

HeartsServerMessage HeartsTurns::TableView(const State& state, std::optional<int> seat) {
    return Message(state, HeartsServerAction::Initialize, PlainPayload(InitializeData(state, seat)), seat);
}

std::optional<AnyRecord> HeartsTurns::ReturnNotice(const State& state, const std::string& player) {
    const Seat* seat = FindBy(state.Game.Seats, player, &Seat::Id);
    if (!seat || !state.PassingOpen || seat->CardsToPass) return std::nullopt;
    return Message(state, HeartsServerAction::StartCardPassing, "", seat->Index);
}

}  // namespace pelmix::hearts
