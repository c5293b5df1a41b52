#include "games/cards/uno/server.h"

#include <algorithm>

#include "games/cards/uno/descriptor.h"
#include "games/cards/uno/robot.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::uno {
namespace {

constexpr Duration FirstTurnDelay = 1400ms;
constexpr Duration TurnTime = 10s;
constexpr Duration ColorTime = 10s;
constexpr Duration EffectDelay = 200ms;
constexpr Duration AfterColorDelay = 1s;
constexpr Duration AfterPenaltyDelay = 1s;
constexpr Duration NoPlayDrawDelay = 400ms;
constexpr Duration PassDelay = 600ms;

constexpr char TurnTimer[] = "turn";

bool IsNamedColor(CardColor color) {
    return std::ranges::find(NamedColors, color) != std::end(NamedColors);
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<UnoServer>(Descriptor(), RegisterRecords, {RouteOf<Net_UnoPlay>([](auto& move) {
                                          return MoveAddress{move.ClientActionData.RoomId,
                                                             move.ClientActionData.ClientId};
                                      })});
}

void UnoServer::Start() {
    const UserIds players = Host().Room().GetSeatedUserIds();
    if (players.size() < 2) return Cancel();
    _robotChance = Host().GetRandom().Fork();
    _game = {.roomId = Host().Room().room.Roomid, .seats = static_cast<int>(players.size())};
    for (int seat = 0; seat < std::ssize(players); ++seat) _game.clients.push_back({players[seat], seat});
    if (!StartGame(_game, Host().GetRandom())) return Cancel();

    for (Client& client : _game.clients) DrawCards(_game, client, HandSize, Host().GetRandom());
    SendViews(ServerAction::SetInHandCards, _game.clients.front().clientId, [](auto&, auto&) {});
    // The direction is to the lower seat, so the first turn goes to seat 0.
    After("first", FirstTurnDelay, [this] {
        _game.clientTurn = 1 % _game.seats;
        NextClientTurn();
    });
}

// The room hands over only moves in the sender's own name.
void UnoServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* play = data.As<Net_UnoPlay>();
    if (!play || HasEnded()) return;
    ClientActionData action = play->ClientActionData;
    action.ClientId = senderID;
    action.RoomId = _game.roomId;
    OnClientAction(action);
}

AnyRecord UnoServer::GetCurrentGameData() {
    ServerActionData view = SpectatorJoinView(_game, "");
    std::vector<std::string> hands;
    for (const Client& client : _game.clients) {
        for (const Card& card : client.cards) hands.push_back(client.clientId + ":" + card.cardName);
    }
    view.InHandCards = hands;
    return view;
}

void UnoServer::OnClientAction(const ClientActionData& action) {
    Client* player = FindClient(_game, action.ClientId);
    if (HasEnded() || !player) return;
    if (action.ClientAction == ClientAction::SelectColor) {
        if (!player->selectingColor || !IsNamedColor(action.SelectedColor)) return SendResync(*player);
        return HandleSelectColor(*player, action.SelectedColor);
    }
    if (action.ClientAction != ClientAction::PlayCard) return;
    const bool holds = std::ranges::find(player->cards, action.PlayedCard, &Card::cardName) != player->cards.end();
    if (!player->isClientTurn || player->hasPlayedTurn || !holds) return SendResync(*player);
    HandlePlayCard(*player, action.PlayedCard);
}

void UnoServer::NextClientTurn() {
    ++_turnSerial;
    CancelTimer();
    for (const Client& client : _game.clients) {
        if (client.cards.empty()) return HandleWinner(client.clientId);
    }
    for (Client& client : _game.clients) client.isClientTurn = false;
    _game.clientTurn = NextPosition(_game, std::min<int>(_game.clientTurn, std::ssize(_game.clients) - 1));
    Client& player = _game.clients[_game.clientTurn];
    player.isClientTurn = true;
    player.hasPlayedTurn = false;
    _processing = false;

    const std::string id = player.clientId;
    SendViews(ServerAction::SetTurn, id, [&](const Client& client, ServerActionData& view) {
        if (client.isClientTurn) view.PlayableCards = PlayableNames(_game, client);
    });
    StartTimer(TurnTime, [this] { OnTurnTimeout(); });
    if (!CanPlay(_game, player)) return HandleNoPlayableCard();
    if (IsRobotId(id)) RobotPlay();
}

void UnoServer::OnTurnTimeout() {
    Client* player = const_cast<Client*>(AtTurn(_game));
    if (player && !player->hasPlayedTurn) {
        GivePenalty(*player, 1);
        // A penalty left unanswered is drawn whole, on top of the card for the lost time.
        if (_game.penalty > 0) GivePenalty(*player, std::exchange(_game.penalty, 0));
    }
    NextClientTurn();
}

void UnoServer::HandleNoPlayableCard() {
    Client& player = _game.clients[_game.clientTurn];
    if (_game.penalty > 0) GivePenalty(player, std::exchange(_game.penalty, 0));
    // The penalty may have given him a card to play: once he has played one, the draw and the pass are his card's
    // effect's to replace.
    const auto stillWaiting = [this, id = player.clientId] {
        Client* player = FindClient(_game, id);
        return player && player->isClientTurn && !player->hasPlayedTurn ? player : nullptr;
    };
    After("draw", NoPlayDrawDelay, [this, stillWaiting] {
        Client* player = stillWaiting();
        if (!player) return;
        GivePenalty(*player, 1);
        if (IsCardPlayable(_game, player->cards.back())) return;
        After("pass", PassDelay, [this, stillWaiting] {
            if (stillWaiting()) NextClientTurn();
        });
    });
}

void UnoServer::HandlePlayCard(Client& player, const std::string& name) {
    if (_processing) return;
    _processing = true;
    const Card card = StringToCard(name);
    if (!IsCardPlayable(_game, card)) {
        _processing = false;
        return SendResync(player);
    }
    CancelTimer();
    player.cards.erase(std::ranges::find(player.cards, name, &Card::cardName));
    _game.usedCards.push_back(card);
    _game.lastPlayedCard = card;
    player.hasPlayedTurn = true;
    player.selectingColor = card.IsWild();

    const std::string id = player.clientId;
    SendViews(ServerAction::CardPlayed, id, [&](auto&, ServerActionData& view) { view.CardPlayer = id; });
    After("effect", EffectDelay, [this, id, card] { ProcessCardEffect(id, card); });
}

void UnoServer::ProcessCardEffect(const std::string& player, const Card& card) {
    const auto drawsAtOnce = [this](int penalty) {
        _game.penalty += penalty;
        Client& next = _game.clients[NextPosition(_game, _game.clientTurn)];
        if (std::ranges::any_of(next.cards, &Card::IsDraw)) return false;
        GivePenalty(next, std::exchange(_game.penalty, 0));
        _game.clientTurn = NextPosition(_game, _game.clientTurn);
        return true;
    };
    switch (card.cardNumber) {
        case DrawTwo:
            if (!drawsAtOnce(2)) return NextClientTurn();
            return After("next", AfterPenaltyDelay, [this] { NextClientTurn(); });
        case Reverse:
            if (_game.clients.size() == 2)
                _game.clientTurn = NextPosition(_game, _game.clientTurn);
            else
                _game.turnFromRight = !_game.turnFromRight;
            return NextClientTurn();
        case Skip: _game.clientTurn = NextPosition(_game, _game.clientTurn); return NextClientTurn();
        case Wild: return StartColorSelection(player);
        case WildDrawFour: drawsAtOnce(4); return StartColorSelection(player);
        default: return NextClientTurn();
    }
}

void UnoServer::StartColorSelection(const std::string& player) {
    const auto select = [this, player](CardColor color) {
        OnClientAction({.RoomId = _game.roomId,
                        .ClientId = player,
                        .ClientAction = ClientAction::SelectColor,
                        .SelectedColor = color});
    };
    StartTimer(ColorTime, [this, select] { select(Host().GetRandom().Pick(NamedColors)); });
    if (const Client* robot = FindClient(_game, player); robot && IsRobotId(player)) {
        select(SelectBestColor(robot->cards, _robotChance));
    }
}

void UnoServer::HandleSelectColor(Client& player, CardColor color) {
    player.selectingColor = false;
    CancelTimer();
    _game.lastPlayedCard.cardColor = color;
    const std::string id = player.clientId;
    SendViews(ServerAction::ColorChanged, id, [&](auto&, ServerActionData& view) {
        view.CardPlayer = id;
        view.SelectedColor = color;
    });
    After("next", AfterColorDelay, [this] { NextClientTurn(); });
}

void UnoServer::HandleWinner(const std::string& winner) {
    SendViews(ServerAction::GameEnded, winner, [&](auto&, ServerActionData& view) { view.Winner = winner; });
    UserIds losers;
    for (const Client& client : _game.clients) {
        if (client.clientId != winner) losers.push_back(client.clientId);
    }
    CancelTimer();
    EndGame({winner}, losers);
}

void UnoServer::RobotPlay() {
    const Duration wait = std::chrono::duration_cast<Duration>(500ms + 500ms * Host().GetRandom().NextDouble());
    After("robot", wait, [this] {
        const Client* robot = AtTurn(_game);
        if (!robot || !IsRobotId(robot->clientId)) return;
        std::vector<Card> playable;
        for (const Card& card : robot->cards) {
            if (IsCardPlayable(_game, card)) playable.push_back(card);
        }
        if (playable.empty()) return;
        const std::optional<Card> chosen = SelectBestCard(UnoGameState::Of(_game, *robot), playable, _robotChance);
        OnClientAction({.RoomId = _game.roomId,
                        .ClientId = robot->clientId,
                        .ClientAction = ClientAction::PlayCard,
                        .PlayedCard = chosen ? chosen->cardName : Host().GetRandom().Pick(playable).cardName});
    });
}

void UnoServer::GivePenalty(Client& player, int count) {
    if (HasEnded() || count < 1) return;
    const std::vector<Card> drawn = DrawCards(_game, player, count, Host().GetRandom());
    Names names;
    for (const Card& card : drawn) names.push_back(card.cardName);
    const std::string id = player.clientId;
    const bool mayPlay = player.isClientTurn && !player.hasPlayedTurn;
    SendViews(ServerAction::AddPenaltyCards, id, [&](const Client& client, ServerActionData& view) {
        view.PenaltyReceiver = id;
        view.PenaltyCardsCount = count;
        if (client.clientId != id) return;
        view.PenaltyCards = names;
        if (mayPlay) view.PlayableCards = PlayableNames(_game, client);
    });
    if (mayPlay && IsRobotId(id)) RobotPlay();
}

void UnoServer::OnPlayerExited(const std::string& playerID) {
    const auto found = std::ranges::find(_game.clients, playerID, &Client::clientId);
    if (HasEnded() || found == _game.clients.end()) return;
    const int position = static_cast<int>(found - _game.clients.begin());
    const bool wasAtTurn = found->isClientTurn;
    _game.clients.erase(found);

    if (_game.clients.size() == 1) {
        _game.clientTurn = 0;
        return HandleWinner(_game.clients.front().clientId);
    }
    if (_game.clients.empty()) return Cancel();

    const auto announce = [&] {
        const std::string first = _game.clients.front().clientId;
        SendViews(ServerAction::DisposePlayer, first, [&](auto&, ServerActionData& view) { view.Turn = playerID; });
    };
    if (!wasAtTurn) {
        if (const Client* atTurn = AtTurn(_game)) {
            _game.clientTurn = static_cast<int>(atTurn - _game.clients.data());
        } else if (_game.clientTurn > position) {
            --_game.clientTurn;
        }
        return announce();
    }

    // His turn is over, and with it whatever was still due in it.
    ++_turnSerial;
    CancelTimer();
    _game.penalty = 0;
    if (_game.lastPlayedCard.IsWild() && _game.lastPlayedCard.cardColor == CardColor::None) {
        const CardColor color = Host().GetRandom().Pick(NamedColors);
        _game.lastPlayedCard.cardColor = color;
        SendToEachPlayer(UserIdsOf(), [&](const std::string& player) {
            ServerActionData view = PlayerView(_game, player, ServerAction::ColorChanged);
            view.CardPlayer = playerID;
            view.SelectedColor = color;
            return view;
        });
        SendToSpectators([&] {
            return ServerActionData{.ServerAction = ServerAction::ColorChanged,
                                    .LastPlayedCard = _game.lastPlayedCard.cardName,
                                    .CardPlayer = playerID,
                                    .SelectedColor = color};
        });
    }
    const int count = static_cast<int>(_game.clients.size());
    _game.clientTurn = _game.turnFromRight ? (position - 1 < 0 ? count - 1 : position - 1) : position % count;
    announce();
    NextClientTurn();
}

void UnoServer::After(const char* key, Duration delay, Action step) {
    Timers().StartTimer(key, delay, [this, serial = _turnSerial, step = std::move(step)] {
        if (!HasEnded() && serial == _turnSerial) step();
    });
}

void UnoServer::StartTimer(Duration delay, Action step) {
    Timers().StartTimer(TurnTimer, delay, [this, step = std::move(step)] {
        if (!HasEnded()) step();
    });
}

void UnoServer::CancelTimer() {
    Timers().CancelTimer(TurnTimer);
}

void UnoServer::SendResync(const Client& player) {
    if (IsRobotId(player.clientId)) return;
    ServerActionData view = PlayerView(_game, player.clientId, ServerAction::Resync);
    if (player.isClientTurn) view.PlayableCards = PlayableNames(_game, player);
    Host().Send(view, {player.clientId});
}

UserIds UnoServer::UserIdsOf() const {
    UserIds ids;
    for (const Client& client : _game.clients) ids.push_back(client.clientId);
    return ids;
}

template <class Fill>
void UnoServer::SendViews(ServerAction action, const std::string& spectatorsFrom, Fill fill) {
    SendToEachPlayer(UserIdsOf(), [&](const std::string& player) {
        ServerActionData view = PlayerView(_game, player, action);
        fill(*FindClient(_game, player), view);
        return view;
    });
    SendToSpectators([&] {
        ServerActionData view = PlayerView(_game, spectatorsFrom, action);
        if (const Client* from = FindClient(_game, spectatorsFrom)) fill(*from, view);
        return SpectatorCopy(_game, std::move(view));
    });
}

}  // namespace pelmix::uno
