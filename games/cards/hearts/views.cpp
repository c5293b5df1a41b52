/*
 * Turns the state of a game into the messages and events that seats, spectators and the record
 * receive. Events are built when something happens, with one payload alike for everyone or one per
 * seat; SeatView later picks the viewer's payload from the last event and wraps it with Message.
 * TableView instead builds the whole table afresh from the state. An empty seat stands for the
 * spectators throughout, and what a viewer may see of the hands hangs on that argument.
 */
#include "games/cards/hearts/views.h"

#include "platform/json/json.h"
#include "platform/text/strings.h"

namespace pelmix::hearts {

using State = HeartsTurns::State;
using Event = HeartsTurns::Event;

HeartsServerMessage Message(const State& state, HeartsServerAction action, std::string actionData,
                            std::optional<int> seat) {
    const Game& game = state.Game;
    // Spectators get an empty ClientId and the index -1. A given seat indexes Seats directly, so
    // it must be a valid position.
    HeartsServerMessage message{.RoomId = state.RoomId,
                                .ClientId = seat ? Text(game.Seats[*seat].Id) : Text(""),
                                .ClientIndex = seat.value_or(-1),
                                .TrackNumber = state.TrackNumber,
                                .Action = action,
                                .ActionData = std::move(actionData),
                                .IsSpectatorMessage = !seat};
    // These entries go to every receiver, so they hold the size of a hand and never its cards.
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
        // Both lists are filled in seat order, so position i in either belongs to seat i.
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
    // A message is built just for its client list, so that the list here and the one around it
    // come from the same code.
    data.Clients = Message(state, HeartsServerAction::Initialize, "", std::nullopt).Clients;
    for (const Seat& each : game.Seats) data.HandCardsCount.push_back(static_cast<int>(each.Hand.size()));
    // Spectators have no hand of their own, so ClientCards stays unset for them. This condition is
    // what keeps other hands out of the table's data.
    if (seat) data.ClientCards = game.Seats[*seat].Hand;
    return data;
}

Event OpeningEvent(const State& state) {
    return Event::Each(HeartsServerAction::Initialize, SeatCount, [&](std::optional<int> seat) {
        server_data::Initialize data = InitializeData(state, seat);
        // The table opens with one default card for each seat in place of the game's played cards.
        data.PlayedCards = std::vector<Card>(SeatCount);
        // The comma puts both assignments under the condition: a seat gets an empty hand and no
        // counts, as its cards come with the deal event, while spectators keep the counts.
        if (seat) data.ClientCards = Cards(), data.HandCardsCount = {};
        return PlainPayload(data);
    });
}

Event DealEvent(const Game& game) {
    return Event::Each(HeartsServerAction::StartRound, SeatCount, [&](std::optional<int> seat) {
        // A seat is sent its own hand, and spectators get the start of the round without cards.
        return PlainPayload(server_data::StartRound{seat ? std::optional(game.Seats[*seat].Hand) : std::nullopt});
    });
}

Event PassedEvent(const Game& game) {
    return Event::Each(HeartsServerAction::CardsPassed, SeatCount, [&](std::optional<int> seat) {
        // Spectators learn the direction alone, not which cards moved.
        if (!seat) return PlainPayload(server_data::CardsPassed{.PassDirection = game.Direction});
        // The source is the seat whose passed cards came to this one. ProceedCardPass builds the
        // event after the exchange, so CardsToPass must still hold the passed cards then; a seat
        // without any gives an empty list.
        const auto source = CardSourceIndex(*seat, game.Direction);
        return PlainPayload(server_data::CardsPassed{
            .PassedCards = game.Seats[*seat].CardsToPass.value_or(Cards()),
            .ReceivedCards = source ? game.Seats[*source].CardsToPass.value_or(Cards()) : Cards(),
            .PassDirection = game.Direction});
    });
}

namespace {

// The turn of the seat to play, with `seconds` to play it.
server_data::TurnChanged TurnOf(const Game& game, float seconds) {
    return {.CurrentTurn = game.Seats[game.CurrentTurn].Index,
            .LeadingSuit = game.LeadingSuit,
            .HeartsBroken = game.HeartsBroken,
            .TrickCount = game.TrickCount,
            .Time = seconds};
}

}  // namespace

Event TurnEvent(const Game& game) {
    // A turn that has just opened is announced with the seat's whole allowance. Notices uses the
    // time left instead, through the same TurnOf.
    const float seconds = static_cast<float>(game.Seats[game.CurrentTurn].RemainingTurnTime);
    return Event::Alike(HeartsServerAction::TurnChanged, PlainPayload(TurnOf(game, seconds)));
}

Event TrickWonEvent(const Game& game, int winner, int points) {
    // The field TotalPoints carries the winner's points in this round; the points of the whole
    // game travel in the leaderboard.
    const server_data::TrickWon won{
        .WinnerIndex = winner, .Points = points, .TotalPoints = game.Seats[winner].RoundPoints};
    return Event::Alike(HeartsServerAction::TrickWon, PlainPayload(won));
}

Event LeaderboardEvent(const Game& game) {
    server_data::UpdateLeaderboard board;
    // Names and points are pushed together in the order that Leaderboard gives, so a place in one
    // list matches the same place in the other.
    for (const int seat : Leaderboard(game)) {
        board.Names.push_back(game.Seats[seat].Id);
        board.Points.push_back(game.Seats[seat].TotalPoints);
    }
    return Event::Alike(HeartsServerAction::UpdateLeaderboard, PlainPayload(board));
}

AnyRecord HeartsTurns::View(const State& state, const Viewer& viewer) {
    // A player whose request is answered needs the whole table; the last event alone, which
    // SeatView gives, would not restore it.
    if (viewer.What == Viewer::Kind::Answered) return TableView(state, SeatOf(state, viewer.UserId));
    return PacedRules::View(state, viewer);
}

HeartsServerMessage HeartsTurns::SeatView(const State& state, std::optional<int> seat) {
    // The payload and the envelope must be made for the same seat, or one seat's cards would go
    // out under another's id.
    return Message(state, state.Pace.Last.What, state.Pace.Last.For(seat), seat);
}

HeartsServerMessage HeartsTurns::RecordView(const State& state) {
    HeartsServerMessage message = Message(state, HeartsServerAction::Initialize, "", std::nullopt);
    std::vector<Cards> hands;
    for (const Seat& seat : state.Game.Seats) hands.push_back(seat.Hand);
    // The spectators' message is the frame, and its payload is replaced by every hand in seat
    // order and the turn, ending for example in " turn 2 open". This text shows all cards and
    // belongs in the record, not in a player's view.
    message.ActionData = WriteJson(hands, Dialect::Plain) + " turn " + std::to_string(state.Game.CurrentTurn) +
                         (state.Game.TurnOpen ? " open" : "");
    return message;
}

HeartsServerMessage HeartsTurns::TableView(const State& state, std::optional<int> seat) {
    return Message(state, HeartsServerAction::Initialize, PlainPayload(InitializeData(state, seat)), seat);
}

std::vector<Notice> HeartsTurns::Notices(const State& state, const Viewer& viewer) {
    std::vector<Notice> notices;
    // The open turn with the time that is left of it, for one who comes in during it.
    if (!state.PassingOpen && state.Game.TurnOpen) {
        // The time left becomes fractional seconds, so 2500 ms is sent as 2.5.
        const float seconds = std::chrono::duration<float>(viewer.Left).count();
        notices.push_back({Message(state, HeartsServerAction::TurnChanged, PlainPayload(TurnOf(state.Game, seconds)),
                                   SeatOf(state, viewer.UserId)),
                           /*Kept=*/false});
    }
    const Seat* seat = FindBy(state.Game.Seats, viewer.UserId, &Seat::Id);
    // He is asked again only if his own pass is missing; a player who has already passed, or a
    // spectator, gets no such notice.
    if (viewer.What == Viewer::Kind::Returning && seat && state.PassingOpen && !seat->CardsToPass) {
        notices.push_back({Message(state, HeartsServerAction::StartCardPassing, "", seat->Index)});
    }
    return notices;
}

std::vector<OwnedHand<Cards>> HeartsTurns::Hands(State& state) {
    return HandsOf(state.Game.Seats, &Seat::Id, &Seat::Hand);
}

bool HeartsTurns::Redealable(const State& state, const std::string&) {
    constexpr int TricksInRound = 13;
    const Game& game = state.Game;
    // A round without a direction does not count as passing, even before its exchange is marked as
    // made.
    const bool passing = game.Direction != PassDirection::None && !game.CardPassProceeded;
    // A TrickCount of 11 gives 12 < 13 and still allows a new deal; 12 gives 13 < 13 and refuses
    // it.
    return !passing && game.TrickCount + 1 < TricksInRound;
}

}  // namespace pelmix::hearts
