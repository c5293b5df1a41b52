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

constexpr int TurnSeconds = 10;
constexpr int ShortestTurnSeconds = 5;
constexpr Duration FirstRoundDelay = 1s;
constexpr Duration PassingDelay = 5s;
constexpr Duration AfterCardDelay = 100ms;
constexpr Duration TrickDelay = 900ms;
constexpr Duration AfterTrickDelay = 1s;
constexpr Duration NextRoundDelay = 4s;

constexpr char PhaseTimer[] = "phase";

template <class T>
std::string Payload(const T& record) {
    return WriteJson(record, Dialect::Plain);
}

// The game is handed the request inside its carrier.
MoveRoute PlayRoute() {
    MoveRoute route = RouteOf<Net_HeartsData>([](const Net_HeartsData& carrier) {
        return carrier.clientActionData
                   ? MoveAddress{carrier.clientActionData->RoomId, carrier.clientActionData->ClientId}
                   : MoveAddress{};
    });
    route.Inner = [](const AnyRecord& record) {
        const auto& message = record.As<Net_HeartsData>()->clientActionData;
        return message ? AnyRecord(*message) : AnyRecord();
    };
    return route;
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<HeartsServer>(Descriptor(), RegisterRecords, {PlayRoute()});
}

void HeartsServer::Start() {
    const RoomRoster& room = Host().Room();
    // Seated in the order in which they joined.
    const UserIds players =
        room.UserIdsWhere([&](const SessionUser& user) { return room.IsUserSeated(user.Profile.UserId); });
    if (std::ssize(players) != SeatCount) {
        Log::Error("Error: Hearts requires exactly 4 players, got {}", players.size());
        return Cancel();
    }
    _game = {.TargetPoints = Settings::Of(room.room).TargetPoints};
    for (int seat = 0; seat < SeatCount; ++seat) _game.Seats.push_back({.Id = players[seat], .Index = seat});

    _trackingNumber = -1;
    SendToAll(HeartsServerAction::Initialize, [&](std::optional<int> seat) {
        server_data::Initialize data = InitializeData(seat);
        data.PlayedCards = std::vector<Card>(SeatCount);
        if (seat) data.ClientCards = Cards(), data.HandCardsCount = {};
        return Payload(data);
    });
    StartTimeout(FirstRoundDelay, [this] { StartNextRound(); });
}

void HeartsServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* message = data.As<HeartsClientMessage>();
    if (!message || message->ClientId != senderID) return;
    const auto seat = std::ranges::find(_game.Seats, senderID, &Seat::Id);
    if (seat == _game.Seats.end()) {
        // A spectator may ask for the table; nothing else is his to ask.
        if (message->Action == HeartsClientAction::RequestUpdate && Host().Room().GetUserById(senderID) &&
            IsListed(Host().Spectators(), senderID)) {
            Host().Send(Message(HeartsServerAction::Initialize, Payload(InitializeData(std::nullopt)), std::nullopt),
                        {senderID});
        }
        return;
    }
    const int index = seat->Index;
    switch (message->Action) {
        case HeartsClientAction::RequestUpdate:
            Host().Send(Message(HeartsServerAction::Initialize, Payload(InitializeData(index)), index), {senderID});
            return;
        case HeartsClientAction::PassCards: {
            seat->RemainingTurnTime = TurnSeconds;
            const auto pass = TryReadJson<client_data::PassCards>(message->ActionData, Dialect::Plain);
            if (pass) OnPassCards(index, pass->Cards);
            return;
        }
        case HeartsClientAction::PlayCard: {
            seat->RemainingTurnTime = TurnSeconds;
            const auto play = TryReadJson<client_data::PlayCard>(message->ActionData, Dialect::Plain);
            if (play) OnPlayCard(index, play->Card);
            return;
        }
    }
}

AnyRecord HeartsServer::GetCurrentGameData() {
    HeartsServerMessage message = Message(HeartsServerAction::Initialize, "", std::nullopt);
    std::vector<Cards> hands;
    for (const Seat& seat : _game.Seats) hands.push_back(seat.Hand);
    message.ActionData = WriteJson(hands, Dialect::Plain) + " turn " + std::to_string(_game.CurrentTurn) +
                         (_game.TurnOpen ? " open" : "");
    return message;
}

AnyRecord HeartsServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    const auto seat = std::ranges::find(_game.Seats, playerID, &Seat::Id);
    if (seat == _game.Seats.end()) return lastState;
    return Message(HeartsServerAction::Initialize, Payload(InitializeData(seat->Index)), seat->Index);
}

void HeartsServer::OnReturned(const std::string& userID) {
    const auto seat = std::ranges::find(_game.Seats, userID, &Seat::Id);
    if (seat == _game.Seats.end() || !_passingOpen || seat->CardsToPass) return;
    Host().Send(Message(HeartsServerAction::StartCardPassing, "", seat->Index), {userID});
}

AnyRecord HeartsServer::SpectatorView() {
    return Message(HeartsServerAction::Initialize, Payload(InitializeData(std::nullopt)), std::nullopt);
}

void HeartsServer::StartNextRound() {
    StartRound(_game, Host().GetRandom());
    ++_trackingNumber;
    SendToAll(HeartsServerAction::StartRound, [&](std::optional<int> seat) {
        return Payload(server_data::StartRound{seat ? std::optional(_game.Seats[*seat].Hand) : std::nullopt});
    });
    StartTimeout(PassingDelay, [this] { OpenPassing(); });
}

void HeartsServer::OpenPassing() {
    if (_game.Direction == PassDirection::None) return ProceedCardPass();
    _passingOpen = true;
    SendToAll(HeartsServerAction::StartCardPassing);
    // Robots pass at once; a pass that fills the table makes the exchange.
    for (const Seat& seat : _game.Seats) {
        if (IsRobotId(seat.Id) && !seat.CardsToPass && !_game.CardPassProceeded) {
            OnPassCards(seat.Index, RandomPass(seat.Hand, Host().GetRandom()));
        }
    }
    if (!_game.CardPassProceeded) StartTimeout(10s, [this] { OnCardPassTimeout(); });
}

void HeartsServer::OnPassCards(int seat, const std::optional<Cards>& cards) {
    if (const auto refusal = PassCards(_game, seat, cards))
        return Log::Info("Hearts Server | {} : {}", Host().Room().room.Roomid, *refusal);
    if (AllPassed(_game)) ProceedCardPass();
}

void HeartsServer::OnCardPassTimeout() {
    if (_game.CardPassProceeded) return;
    for (Seat& seat : _game.Seats) {
        if (!seat.CardsToPass || seat.CardsToPass->size() != 3)
            seat.CardsToPass = RandomPass(seat.Hand, Host().GetRandom());
    }
    ProceedCardPass();
}

void HeartsServer::ProceedCardPass() {
    if (_game.CardPassProceeded) return;
    CancelTimeout();
    _passingOpen = false;
    ExchangePassedCards(_game);
    ++_trackingNumber;
    SendToAll(HeartsServerAction::CardsPassed, [&](std::optional<int> seat) {
        if (!seat) return Payload(server_data::CardsPassed{.PassDirection = _game.Direction});
        const auto source = CardSourceIndex(*seat, _game.Direction);
        return Payload(server_data::CardsPassed{
            .PassedCards = _game.Seats[*seat].CardsToPass.value_or(Cards()),
            .ReceivedCards = source ? _game.Seats[*source].CardsToPass.value_or(Cards()) : Cards(),
            .PassDirection = _game.Direction});
    });
    StartNextTrick();
}

void HeartsServer::StartNextTrick() {
    CancelTimeout();
    if (std::ranges::all_of(_game.Seats, [](const Seat& seat) { return seat.Hand.empty(); })) return ProceedRound();
    _game.CurrentTurn = (_game.LastTrickWinner + 3) % SeatCount;
    ++_game.TrickCount;
    _game.PlayedCards = {};
    _game.LeadingSuit.reset();
    StartNextTurn();
}

void HeartsServer::StartNextTurn() {
    CancelTimeout();
    if (TrickComplete(_game)) return ProceedTrick();
    _game.CurrentTurn = (_game.CurrentTurn + 1) % SeatCount;
    const Seat& seat = _game.Seats[_game.CurrentTurn];
    const int index = seat.Index;
    _game.TurnOpen = true;
    if (IsRobotId(seat.Id)) {
        const Duration delay = std::chrono::duration_cast<Duration>(
            std::chrono::duration<double>(Host().GetRandom().NextDouble(0.5, 1.5)));
        StartTimeout(delay, [this, index] {
            if (_game.TurnOpen && _game.CurrentTurn == index) {
                OnPlayCard(index, ChooseBestAutoplayCard(_game, index, Host().GetRandom()));
            }
        });
    } else {
        StartTimeout(std::chrono::seconds(seat.RemainingTurnTime), [this, index] { OnTurnTimeout(index); });
    }
    ++_trackingNumber;
    const server_data::TurnChanged turn{.CurrentTurn = index,
                                        .LeadingSuit = _game.LeadingSuit,
                                        .HeartsBroken = _game.HeartsBroken,
                                        .TrickCount = _game.TrickCount,
                                        .Time = static_cast<float>(seat.RemainingTurnTime)};
    SendToAll(HeartsServerAction::TurnChanged, [&](std::optional<int>) { return Payload(turn); });
}

void HeartsServer::OnTurnTimeout(int index) {
    if (!_game.TurnOpen || index != _game.CurrentTurn) return;
    Seat& seat = _game.Seats[index];
    Cards allowed = PlayableCards(_game, index);
    if (allowed.empty()) allowed = seat.Hand;
    // He keeps his shorter turns until he acts himself.
    seat.RemainingTurnTime = std::max(ShortestTurnSeconds, seat.RemainingTurnTime - 5);
    OnPlayCard(index, Host().GetRandom().Pick(allowed));
}

void HeartsServer::OnPlayCard(int index, const Card& card) {
    if (!PlayCard(_game, index, card)) return;
    CancelTimeout();
    if (!_game.HeartsBroken && IsPointCard(card)) {
        _game.HeartsBroken = true;
        SendToAll(HeartsServerAction::HeartsBroken);
    }
    const server_data::CardPlayed played{.Card = card, .PlayerIndex = index};
    SendToAll(HeartsServerAction::CardPlayed, [&](std::optional<int>) { return Payload(played); });
    StartTimeout(AfterCardDelay, [this] { StartNextTurn(); });
}

void HeartsServer::ProceedTrick() {
    StartTimeout(TrickDelay, [this] {
        const auto [winner, points] = ResolveTrick(_game);
        ++_trackingNumber;
        const server_data::TrickWon won{
            .WinnerIndex = winner, .Points = points, .TotalPoints = _game.Seats[winner].RoundPoints};
        SendToAll(HeartsServerAction::TrickWon, [&](std::optional<int>) { return Payload(won); });
        StartTimeout(AfterTrickDelay, [this] { StartNextTrick(); });
    });
}

void HeartsServer::ProceedRound() {
    ScoreRound(_game);
    ++_trackingNumber;
    server_data::UpdateLeaderboard board;
    for (const int seat : Leaderboard(_game)) {
        board.Names.push_back(_game.Seats[seat].Id);
        board.Points.push_back(_game.Seats[seat].TotalPoints);
    }
    SendToAll(HeartsServerAction::UpdateLeaderboard, [&](std::optional<int>) { return Payload(board); });
    if (GameOver(_game)) return FinishGame();
    StartTimeout(NextRoundDelay, [this] { StartNextRound(); });
}

void HeartsServer::FinishGame() {
    const std::vector<int> winners = Winners(_game);
    SendToAll(HeartsServerAction::GameEnded,
              [&](std::optional<int>) { return Payload(server_data::GameEnded{winners.front()}); });
    CancelTimeout();
    UserIds won, lost;
    for (const Seat& seat : _game.Seats) {
        (std::ranges::find(winners, seat.Index) != winners.end() ? won : lost).push_back(seat.Id);
    }
    EndGame(won, lost);
}

void HeartsServer::StartTimeout(Duration delay, Action onTimeout) {
    Timers().StartTimer(PhaseTimer, delay, std::move(onTimeout));
}

void HeartsServer::CancelTimeout() {
    Timers().CancelTimer(PhaseTimer);
}

server_data::Initialize HeartsServer::InitializeData(std::optional<int> seat) const {
    server_data::Initialize data{.PlayedCards = {_game.PlayedCards.begin(), _game.PlayedCards.end()},
                                 .CurrentTurn = _game.CurrentTurn,
                                 .TargetPoints = _game.TargetPoints};
    data.Clients = Message(HeartsServerAction::Initialize, "", std::nullopt).Clients;
    for (const Seat& each : _game.Seats) data.HandCardsCount.push_back(static_cast<int>(each.Hand.size()));
    if (seat) data.ClientCards = _game.Seats[*seat].Hand;
    return data;
}

HeartsServerMessage HeartsServer::Message(HeartsServerAction action, std::string actionData,
                                          std::optional<int> seat) const {
    HeartsServerMessage message{.RoomId = Host().Room().room.Roomid,
                                .ClientId = seat ? Text(_game.Seats[*seat].Id) : Text(""),
                                .ClientIndex = seat.value_or(-1),
                                .TrackNumber = _trackingNumber,
                                .Action = action,
                                .ActionData = std::move(actionData),
                                .IsSpectatorMessage = !seat};
    for (const Seat& each : _game.Seats) {
        message.Clients.push_back({.Name = each.Id,
                                   .Index = each.Index,
                                   .CardCount = static_cast<int>(each.Hand.size()),
                                   .RoundScore = each.RoundPoints});
    }
    // Nothing in it is secret, and a returning player's table needs it as much as a spectator's.
    if (!seat || action == HeartsServerAction::Initialize) {
        HeartsSpectatorExtraData extra{.TargetPoints = _game.TargetPoints,
                                       .HeartsBroken = _game.HeartsBroken,
                                       .TrickCount = _game.TrickCount,
                                       .RoundCount = _game.RoundCount,
                                       .CurrentTurn = _game.CurrentTurn,
                                       .PlayedCards = {_game.PlayedCards.begin(), _game.PlayedCards.end()}};
        for (const Seat& each : _game.Seats) {
            extra.HandCardsCount.push_back(static_cast<int>(each.Hand.size()));
            extra.TotalPoints.push_back(each.TotalPoints);
        }
        message.SpectatorData = std::move(extra);
    }
    return message;
}

template <class Payload>
void HeartsServer::SendToAll(HeartsServerAction action, Payload payload) {
    for (const Seat& seat : _game.Seats) {
        if (seat.Id.empty() || IsRobotId(seat.Id)) continue;
        SendToEachPlayer({seat.Id},
                         [&](const std::string&) { return Message(action, payload(seat.Index), seat.Index); });
    }
    SendToSpectators([&] { return Message(action, payload(std::nullopt), std::nullopt); });
}

void HeartsServer::SendToAll(HeartsServerAction action) {
    SendToAll(action, [](std::optional<int>) { return std::string(); });
}

}  // namespace pelmix::hearts
