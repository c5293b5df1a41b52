#include "games/cards/pasur/server.h"

#include <algorithm>

#include "games/cards/pasur/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::pasur {
namespace {

constexpr Duration AfterDealDelay = 2s;
constexpr Duration AfterMiddleDelay = 1s;
constexpr Duration TurnTime = 10s;
constexpr Duration AfterPlayDelay = 1400ms;
constexpr Duration AfterDealPlayedDelay = 1600ms;
constexpr Duration NextRoundDelay = 4s;

constexpr char PhaseTimer[] = "phase";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<PasurServer>(
        Descriptor(), RegisterRecords,
        {RouteOf<Net_PlayPasur4Barg>([](auto& move) { return MoveAddress{move.RoomId, move.ClientName}; })});
}

void PasurServer::Start() {
    const RoomRoster& room = Host().Room();
    _players = room.UserIdsWhere([&](const SessionUser& user) { return room.IsUserSeated(user.Profile.UserId); });
    // A player left alone gets a robot.
    while (_players.size() < 2) {
        const std::string robot = "robot" + std::to_string(Host().GetRandom().Next(1000, 9999));
        if (std::ranges::find(_players, robot) == _players.end()) _players.push_back(robot);
    }
    _table.client1.clientId = _players[0];
    _table.client2.clientId = _players[1];
    _roomId = room.room.Roomid;
    _totalRounds = Settings::Of(room.room).TotalRounds;
    _currentRound = 1;
    _availableCards = AllCards();
    OpenRound(false);
    _nextRoundStartsWithClient2 = true;
}

void PasurServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* play = data.As<Net_PlayPasur4Barg>();
    if (HasEnded() || !play || !Seat(senderID)) return;
    ClientPlayCard(senderID, play->Card.CardName);
}

AnyRecord PasurServer::GetCurrentGameData() {
    Net_ComplatePasur4Barg all{.RoomId = _roomId, .ClientName = "", .Data = PackCommonData(_table.client1)};
    for (const auto& card : _table.client2.ClientCards) all.Data.MC.push_back(card ? card->CardName : "-");
    for (const Card& card : _availableCards) all.Data.CC.push_back(card.CardName);
    return all;
}

AnyRecord PasurServer::SpectatorView() {
    return Net_ComplatePasur4Barg{.RoomId = _roomId, .ClientName = "", .Data = CreateSpectatorView()};
}

ServersClient* PasurServer::Seat(std::string_view id) {
    return id == _table.client1.clientId ? &_table.client1 : id == _table.client2.clientId ? &_table.client2 : nullptr;
}

void PasurServer::OpenRound(bool secondOpens) {
    DealOutCards();
    After(AfterDealDelay, [this, secondOpens] {
        AddCardsToMiddle();
        After(AfterMiddleDelay, [this, secondOpens] { SetClientTurn(secondOpens ? _table.client2 : _table.client1); });
    });
}

void PasurServer::DealOutCards() {
    for (int slot = 0; slot < 4; ++slot) {
        for (ServersClient* seat : {&_table.client1, &_table.client2}) {
            if (_availableCards.empty()) continue;
            const int at = Host().GetRandom().Next(static_cast<int>(_availableCards.size()));
            seat->ClientCards[slot] = _availableCards[at];
            _availableCards.erase(_availableCards.begin() + at);
        }
    }
    BroadcastToAll(ServerAction::UpdateCardsInHand);
}

void PasurServer::AddCardsToMiddle() {
    // No jack opens the table.
    for (int laid = 0; laid < 4; ++laid) {
        std::vector<int> candidates;
        for (int i = 0; i < std::ssize(_availableCards); ++i) {
            if (_availableCards[i].CardValue != Jack) candidates.push_back(i);
        }
        if (candidates.empty()) break;
        const int at = Host().GetRandom().Pick(candidates);
        _table.Middle.push_back(_availableCards[at]);
        _availableCards.erase(_availableCards.begin() + at);
    }
    BroadcastToAll(ServerAction::AddMiddleCards);
}

void PasurServer::SetClientTurn(ServersClient& client) {
    for (ServersClient* seat : {&_table.client1, &_table.client2}) {
        seat->isClientTurn = seat == &client;
        seat->hasPlayedTurn = false;
    }
    BroadcastToAll(ServerAction::SetTurn);
    const std::string id = client.clientId;
    if (IsRobotId(id)) {
        const Duration thinking = std::chrono::duration_cast<Duration>(800ms + 700ms * Host().GetRandom().NextDouble());
        return After(thinking, [this, id] {
            const ServersClient& robot = *Seat(id);
            if (const auto slot = RobotSlot(robot, _table.Middle))
                ClientPlayCard(id, robot.ClientCards[*slot]->CardName);
        });
    }
    After(TurnTime, [this, id] {
        const ServersClient& idle = *Seat(id);
        const auto first = std::ranges::find_if(idle.ClientCards, [](const auto& card) { return card.has_value(); });
        if (first != idle.ClientCards.end()) ClientPlayCard(id, (*first)->CardName);
    });
}

void PasurServer::ClientPlayCard(const std::string& clientId, const std::string& cardName) {
    ServersClient& player = *Seat(clientId);
    ServersClient& opponent = Other(player);
    const auto slot =
        std::ranges::find_if(player.ClientCards, [&](const auto& card) { return card && card->CardName == cardName; });
    if (!player.isClientTurn || player.hasPlayedTurn || slot == player.ClientCards.end()) {
        ServerData view = PackCommonData(player);
        view.serverAction = ServerAction::ReSync;
        return SendTo(player, std::move(view));
    }
    Timers().CancelTimer(PhaseTimer);
    player.hasPlayedTurn = true;
    ++_playedCardsInRound;
    const Card card = **slot;
    slot->reset();
    const Capture result = ApplyPlay(_table, player, opponent, card);
    PlayedCardData played{.ClientId = clientId, .PlayedCard = card.CardName, .WonSour = result.Sour};
    if (!result.Captured.empty()) {
        std::vector<std::string> names;
        for (const Card& taken : result.Captured) names.push_back(taken.CardName);
        played.OtherCards = std::move(names);
    }
    BroadcastToAll(result.Captured.empty() ? ServerAction::ClientPlayedCard : ServerAction::ClientPlayedCardAndWon,
                   played);

    if (_playedCardsInRound < 8) {
        return After(AfterPlayDelay, [this, &opponent] { SetClientTurn(opponent); });
    }
    _playedCardsInRound = 0;
    if (_availableCards.empty()) return After(AfterDealPlayedDelay, [this] { RoundFinished(); });
    // Every later deal opens with the first seat.
    After(AfterDealPlayedDelay, [this] {
        DealOutCards();
        After(AfterDealDelay, [this] { SetClientTurn(_table.client1); });
    });
}

void PasurServer::RoundFinished() {
    const auto round = ScoreRound(_table);
    BroadcastToAll(ServerAction::ShowRoundScore, std::nullopt, round);
    if (_currentRound >= _totalRounds) return FinishGame();
    After(NextRoundDelay, [this] { StartNextRound(); });
}

void PasurServer::StartNextRound() {
    ++_currentRound;
    _availableCards = AllCards();
    _table.Middle.clear();
    _playedCardsInRound = 0;
    for (ServersClient* seat : {&_table.client1, &_table.client2}) {
        *seat = {.clientId = seat->clientId, .score = seat->score};
    }
    OpenRound(_nextRoundStartsWithClient2);
    _nextRoundStartsWithClient2 = !_nextRoundStartsWithClient2;
}

void PasurServer::FinishGame() {
    Timers().CancelTimer(PhaseTimer);
    const ServersClient& one = _table.client1;
    const ServersClient& two = _table.client2;
    if (one.score == two.score) return EndGame({}, {});
    const bool firstWins = one.score > two.score;
    EndGame({(firstWins ? one : two).clientId}, {(firstWins ? two : one).clientId});
}

void PasurServer::After(Duration delay, Action step) {
    Timers().StartTimer(PhaseTimer, delay, [this, step = std::move(step)] {
        if (!HasEnded()) step();
    });
}

ServerData PasurServer::PackCommonData(const ServersClient& client) const {
    const ServersClient& other = &client == &_table.client1 ? _table.client2 : _table.client1;
    ServerData view{.RoomId = _roomId,
                    .ClientId = client.clientId,
                    .ClientName = client.clientId,
                    .OpponentName = other.clientId,
                    .ClientCards = client.ClientCards,
                    .OpponentCards = static_cast<int>(
                        std::ranges::count_if(other.ClientCards, [](const auto& card) { return card.has_value(); })),
                    .MiddleCards = _table.Middle,
                    .ClientTurn = client.isClientTurn && !client.hasPlayedTurn,
                    .ClientSours = client.sours,
                    .OpponentSours = other.sours,
                    .ClientScore = client.score,
                    .OpponentScore = other.score,
                    .CurrentRound = _currentRound,
                    .TotalRounds = _totalRounds};
    for (const std::string& player : _players) {
        Net_Profile profile;
        profile.UserId = player;
        view.PlayerList.push_back(std::move(profile));
    }
    view.TurnUserId = client.isClientTurn  ? Text(client.clientId)
                      : other.isClientTurn ? Text(other.clientId)
                                           : Text("");
    return view;
}

ServerData PasurServer::CreateSpectatorView() const {
    ServerData view = PackCommonData(_table.client1);
    view.ClientCards = Slots(4);
    view.OpponentCards = 0;
    view.IsSpectatorData = true;
    view.serverAction = ServerAction::ReSync;
    return view;
}

void PasurServer::BroadcastToAll(ServerAction action, const std::optional<PlayedCardData>& played,
                                 const std::optional<std::pair<ClientRoundData, ClientRoundData>>& round) {
    for (const ServersClient* seat : {&_table.client1, &_table.client2}) {
        ServerData view = PackCommonData(*seat);
        view.serverAction = action;
        view.PlayedCardData = played;
        if (round) {
            const bool first = seat == &_table.client1;
            view.ClientRoundData = first ? round->first : round->second;
            view.OpponentRoundData = first ? round->second : round->first;
        }
        SendTo(*seat, std::move(view));
    }
    SendToSpectators([&] {
        ServerData view = CreateSpectatorView();
        view.serverAction = action;
        view.PlayedCardData = played;
        if (round) view.ClientRoundData = round->first, view.OpponentRoundData = round->second;
        return Net_ComplatePasur4Barg{.RoomId = _roomId, .ClientName = "", .Data = std::move(view)};
    });
}

void PasurServer::SendTo(const ServersClient& client, ServerData view) {
    if (client.clientId.empty() || IsRobotId(client.clientId)) return;
    const std::string id = client.clientId;
    SendToEachPlayer({id}, [&](const std::string&) {
        return Net_ComplatePasur4Barg{.RoomId = _roomId, .ClientName = id, .Data = std::move(view)};
    });
}

}  // namespace pelmix::pasur
