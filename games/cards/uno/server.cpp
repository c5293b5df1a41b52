#include "games/cards/uno/server.h"

#include <algorithm>

#include "games/cards/uno/descriptor.h"
#include "games/cards/uno/robot.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::uno {
namespace {

using State = UnoTurns::State;

constexpr Duration FirstTurnDelay = 1400ms;
constexpr Duration EffectDelay = 200ms;
constexpr Duration AfterColorDelay = 1s;
constexpr Duration AfterPenaltyDelay = 1s;
constexpr Duration NoPlayDrawDelay = 400ms;
constexpr Duration PassDelay = 600ms;

// The steps of a turn.
constexpr char FirstTurn[] = "first";
constexpr char Effect[] = "effect";
constexpr char NextTurn[] = "next";
constexpr char Draw[] = "draw";
constexpr char Pass[] = "pass";
constexpr char RobotPlay[] = "robot";
constexpr char RobotColour[] = "robot colour";
constexpr char LostTimePenalty[] = "lost time penalty";
constexpr char Disposed[] = "disposed";

bool IsNamedColor(CardColor color) {
    return std::ranges::find(NamedColors, color) != std::end(NamedColors);
}

// The one at turn who has not played yet.
Client* StillToPlay(State& state) {
    Client* player = const_cast<Client*>(AtTurn(state.Game));
    return player && !player->hasPlayedTurn ? player : nullptr;
}

// A robot to play looks at his hand a little later.
MoveOutcome RobotLooks(MoveOutcome outcome, const std::string& id, Random& chance) {
    if (!IsRobotId(id)) return outcome;
    const Duration wait = std::chrono::duration_cast<Duration>(500ms + 500ms * chance.NextDouble());
    return std::move(outcome).Then(RobotPlay, wait);
}

MoveOutcome GivePenalty(State& state, Client& player, int count, Random& chance) {
    if (count < 1) return MoveOutcome::Noted();
    const std::vector<Card> drawn = DrawCards(state.Game, player, count, chance);
    Names names;
    for (const Card& card : drawn) names.push_back(card.cardName);
    const std::string id = player.clientId;
    const bool mayPlay = player.isClientTurn && !player.hasPlayedTurn;
    MoveOutcome shown =
        ShowNow(state, {ServerAction::AddPenaltyCards, id,
                        [id, count, names, mayPlay](const Game& game, const Client& client, ServerActionData& view) {
                            view.PenaltyReceiver = id;
                            view.PenaltyCardsCount = count;
                            if (client.clientId != id) return;
                            view.PenaltyCards = names;
                            if (mayPlay) view.PlayableCards = PlayableNames(game, client);
                        }});
    return mayPlay ? RobotLooks(std::move(shown), id, chance) : shown;
}

MoveOutcome Winner(State& state, const std::string& winner) {
    ShowNow(state, {ServerAction::GameEnded, winner,
                    [winner](const Game&, const Client&, ServerActionData& view) { view.Winner = winner; }});
    return MoveOutcome::WonBy({winner}, state.Players);
}

// The turn passes on, unless somebody has played his last card.
MoveOutcome PassTurn(State& state) {
    Game& game = state.Game;
    for (const Client& client : game.clients) {
        if (client.cards.empty()) return Winner(state, client.clientId);
    }
    for (Client& client : game.clients) client.isClientTurn = false;
    game.clientTurn = NextPosition(game, std::min<int>(game.clientTurn, std::ssize(game.clients) - 1));
    Client& player = game.clients[game.clientTurn];
    player.isClientTurn = true;
    player.hasPlayedTurn = false;
    ShowNow(state, {ServerAction::SetTurn, player.clientId, [](const Game& game, const Client& client, auto& view) {
                        if (client.isClientTurn) view.PlayableCards = PlayableNames(game, client);
                    }});
    return MoveOutcome::Moved();
}

// A colour is named by the one who played a wild card, within the turn's time.
MoveOutcome AskColour(MoveOutcome outcome, const State& state) {
    MoveOutcome asked = std::move(outcome).RestartingClock();
    return IsRobotId(state.PlayedBy) ? std::move(asked).Then(RobotColour) : asked;
}

MoveOutcome CardEffect(State& state, Random& chance) {
    Game& game = state.Game;
    // The next player draws at once unless he holds a draw card to answer with.
    const auto drawsAtOnce = [&](int penalty) -> std::optional<MoveOutcome> {
        game.penalty += penalty;
        Client& next = game.clients[NextPosition(game, game.clientTurn)];
        if (std::ranges::any_of(next.cards, &Card::IsDraw)) return std::nullopt;
        MoveOutcome drawn = GivePenalty(state, next, std::exchange(game.penalty, 0), chance);
        game.clientTurn = NextPosition(game, game.clientTurn);
        return drawn;
    };
    switch (state.Played.cardNumber) {
        case DrawTwo: {
            std::optional<MoveOutcome> drawn = drawsAtOnce(2);
            if (!drawn) return PassTurn(state);
            return std::move(*drawn).Then(NextTurn, AfterPenaltyDelay);
        }
        case Reverse:
            if (game.clients.size() == 2)
                game.clientTurn = NextPosition(game, game.clientTurn);
            else
                game.turnFromRight = !game.turnFromRight;
            return PassTurn(state);
        case Skip: game.clientTurn = NextPosition(game, game.clientTurn); return PassTurn(state);
        case Wild: return AskColour(MoveOutcome::Noted(), state);
        case WildDrawFour: return AskColour(drawsAtOnce(4).value_or(MoveOutcome::Noted()), state);
        default: return PassTurn(state);
    }
}

MoveOutcome PlayCard(State& state, Client& player, const std::string& name) {
    const Card card = StringToCard(name);
    if (!IsCardPlayable(state.Game, card)) return MoveOutcome::Refused();
    player.cards.erase(std::ranges::find(player.cards, name, &Card::cardName));
    state.Game.usedCards.push_back(card);
    state.Game.lastPlayedCard = card;
    player.hasPlayedTurn = true;
    player.selectingColor = card.IsWild();
    state.Played = card;
    state.PlayedBy = player.clientId;
    const std::string id = player.clientId;
    return ShowNow(state, {ServerAction::CardPlayed, id,
                           [id](const Game&, const Client&, ServerActionData& view) { view.CardPlayer = id; }})
        .StoppingClock()
        .Then(Effect, EffectDelay);
}

MoveOutcome SelectColour(State& state, Client& player, CardColor color) {
    player.selectingColor = false;
    state.Game.lastPlayedCard.cardColor = color;
    const std::string id = player.clientId;
    return ShowNow(state, {ServerAction::ColorChanged, id,
                           [id, color](const Game&, const Client&, ServerActionData& view) {
                               view.CardPlayer = id;
                               view.SelectedColor = color;
                           }})
        .StoppingClock()
        .Then(NextTurn, AfterColorDelay);
}

// His time is up: a card for the lost time, and a penalty left unanswered is drawn whole on top of it.
MoveOutcome LostTime(State& state, Random& chance) {
    Client* player = StillToPlay(state);
    if (!player) return PassTurn(state);
    MoveOutcome drawn = GivePenalty(state, *player, 1, chance);
    if (state.Game.penalty > 0) drawn = std::move(drawn).Then(LostTimePenalty);
    return std::move(drawn).Then(NextTurn);
}

// One who cannot play draws what he owes, then one card, and passes unless he can play that.
MoveOutcome NothingToPlay(State& state, Random& chance) {
    Client& player = state.Game.clients[state.Game.clientTurn];
    MoveOutcome owed = GivePenalty(state, player, std::exchange(state.Game.penalty, 0), chance);
    return std::move(owed).Then(Draw, NoPlayDrawDelay);
}

// Everybody is told who has left.
MoveOutcome Disposal(State& state) {
    return ShowNow(
        state, {ServerAction::DisposePlayer, state.Game.clients.front().clientId,
                [leaver = state.Leaver](const Game&, const Client&, ServerActionData& view) { view.Turn = leaver; }});
}

int IndexOf(const Game& game, const std::string& id) {
    const auto found = std::ranges::find(game.clients, id, &Client::clientId);
    return found == game.clients.end() ? -1 : static_cast<int>(found - game.clients.begin());
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<UnoServer>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_UnoPlay::ClientActionData, &ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<State> UnoTurns::Start(const TurnStart& start) {
    State state{.RobotChance = start.Chance.Fork()};
    Game& game = state.Game;
    game = {.roomId = start.Room.room.Roomid, .seats = static_cast<int>(start.Players.size())};
    for (int seat = 0; seat < std::ssize(start.Players); ++seat) game.clients.push_back({start.Players[seat], seat});
    state.Players = start.Players;
    if (!StartGame(game, start.Chance)) return std::nullopt;
    for (Client& client : game.clients) DrawCards(game, client, HandSize, start.Chance);
    return state;
}

MoveOutcome UnoTurns::Opening(State& state) {
    return ShowNow(state, {ServerAction::SetInHandCards, state.Game.clients.front().clientId})
        .Then(FirstTurn, FirstTurnDelay);
}

std::string UnoTurns::ToMove(const State& state) {
    const Client* player = AtTurn(state.Game);
    return player && (!player->hasPlayedTurn || player->selectingColor) ? player->clientId : "";
}

MoveOutcome UnoTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    Client* player = FindClient(state.Game, mover.Id);
    if (!player) return MoveOutcome::Dropped();
    if (move.ClientAction == ClientAction::SelectColor) {
        if (!player->selectingColor || !IsNamedColor(move.SelectedColor)) return MoveOutcome::Refused();
        return SelectColour(state, *player, move.SelectedColor);
    }
    if (move.ClientAction != ClientAction::PlayCard) return MoveOutcome::Dropped();
    // The move made for one whose time is up names no card.
    if (mover.OnBehalf && move.PlayedCard.empty()) return LostTime(state, chance);
    const bool holds = std::ranges::find(player->cards, move.PlayedCard, &Card::cardName) != player->cards.end();
    if (!player->isClientTurn || player->hasPlayedTurn || !holds) return MoveOutcome::Refused();
    return PlayCard(state, *player, move.PlayedCard);
}

MoveOutcome UnoTurns::TurnShown(State& state, Random& chance) {
    const Client& player = state.Game.clients[state.Game.clientTurn];
    if (!CanPlay(state.Game, player)) return NothingToPlay(state, chance);
    return RobotLooks(MoveOutcome::Noted(), player.clientId, chance);
}

MoveOutcome UnoTurns::Step(State& state, const std::string& key, Random& chance) {
    Game& game = state.Game;
    if (key == FirstTurn) {
        // The direction is to the lower seat, so the first turn goes to seat 0.
        game.clientTurn = 1 % game.seats;
        return PassTurn(state);
    }
    if (key == Effect) return CardEffect(state, chance);
    if (key == NextTurn) return PassTurn(state);
    if (key == LostTimePenalty) {
        Client* player = StillToPlay(state);
        if (!player) return MoveOutcome::Noted();
        return GivePenalty(state, *player, std::exchange(game.penalty, 0), chance);
    }
    if (key == Draw || key == Pass) {
        // A card to play from the penalty leaves the draw and the pass to his card's effect.
        Client* player = StillToPlay(state);
        if (!player) return MoveOutcome::Noted();
        if (key == Pass) return PassTurn(state);
        MoveOutcome drawn = GivePenalty(state, *player, 1, chance);
        if (IsCardPlayable(game, player->cards.back())) return drawn;
        return std::move(drawn).Then(Pass, PassDelay);
    }
    if (key == RobotColour) {
        const Client* robot = FindClient(game, state.PlayedBy);
        if (!robot) return MoveOutcome::Noted();
        return Apply(state, {robot->clientId, /*OnBehalf=*/true},
                     {.ClientAction = ClientAction::SelectColor,
                      .SelectedColor = SelectBestColor(robot->cards, state.RobotChance)},
                     chance);
    }
    if (key == RobotPlay) {
        const Client* robot = AtTurn(game);
        if (!robot || !IsRobotId(robot->clientId)) return MoveOutcome::Noted();
        std::vector<Card> playable;
        for (const Card& card : robot->cards) {
            if (IsCardPlayable(game, card)) playable.push_back(card);
        }
        if (playable.empty()) return MoveOutcome::Noted();
        const std::optional<Card> chosen = SelectBestCard(UnoGameState::Of(game, *robot), playable, state.RobotChance);
        return Apply(state, {robot->clientId, /*OnBehalf=*/true},
                     {.ClientAction = ClientAction::PlayCard,
                      .PlayedCard = chosen ? chosen->cardName : chance.Pick(playable).cardName},
                     chance);
    }
    if (key == Disposed) return Disposal(state).Then(NextTurn);
    return MoveOutcome::Noted();
}

std::optional<UnoTurns::Move> UnoTurns::IdleMove(const State& state, Random& chance) {
    const Client* player = AtTurn(state.Game);
    if (player && player->selectingColor) {
        return Move{.ClientAction = ClientAction::SelectColor, .SelectedColor = chance.Pick(NamedColors)};
    }
    return Move{.ClientAction = ClientAction::PlayCard};
}

MoveOutcome UnoTurns::OnExit(State& state, const std::string& playerID, Random& chance) {
    Game& game = state.Game;
    const int position = IndexOf(game, playerID);
    if (position < 0) return MoveOutcome::Dropped();
    const bool wasAtTurn = game.clients[position].isClientTurn;
    game.clients.erase(game.clients.begin() + position);
    std::erase(state.Players, playerID);

    if (game.clients.size() == 1) {
        game.clientTurn = 0;
        return Winner(state, game.clients.front().clientId);
    }
    if (game.clients.empty()) return MoveOutcome::Cancelled();

    state.Leaver = playerID;
    if (!wasAtTurn) {
        if (const Client* atTurn = AtTurn(game)) {
            game.clientTurn = static_cast<int>(atTurn - game.clients.data());
        } else if (game.clientTurn > position) {
            --game.clientTurn;
        }
        return Disposal(state);
    }

    // His turn is over, and with it whatever was still due in it.
    game.penalty = 0;
    const int count = static_cast<int>(game.clients.size());
    std::optional<MoveOutcome> named;
    if (game.lastPlayedCard.IsWild() && game.lastPlayedCard.cardColor == CardColor::None) {
        const CardColor color = chance.Pick(NamedColors);
        game.lastPlayedCard.cardColor = color;
        named = ShowNow(state, {ServerAction::ColorChanged, "",
                                [playerID, color](const Game&, const Client&, ServerActionData& view) {
                                    view.CardPlayer = playerID;
                                    view.SelectedColor = color;
                                },
                                /*BareColour=*/true});
    }
    game.clientTurn = game.turnFromRight ? (position - 1 < 0 ? count - 1 : position - 1) : position % count;
    if (named) return std::move(*named).Then(Disposed);
    return Disposal(state).Then(NextTurn);
}

std::vector<OwnedHand<std::vector<Card>>> UnoTurns::Hands(State& state) {
    return HandsOf(state.Game.clients, &Client::clientId, &Client::cards);
}

AnyRecord UnoTurns::View(const State& state, const Viewer& viewer) {
    const Game& game = state.Game;
    const Event& last = state.Pace.Last;
    switch (viewer.What) {
        case Viewer::Kind::Player: {
            ServerActionData view = PlayerView(game, viewer.UserId, last.What);
            const Client* client = FindClient(game, viewer.UserId);
            if (last.Fill && client) last.Fill(game, *client, view);
            return view;
        }
        case Viewer::Kind::Spectator: {
            if (last.BareColour) {
                ServerActionData view{.ServerAction = ServerAction::ColorChanged,
                                      .LastPlayedCard = game.lastPlayedCard.cardName};
                if (last.Fill && !game.clients.empty()) last.Fill(game, game.clients.front(), view);
                return view;
            }
            ServerActionData view = PlayerView(game, last.SpectatorsFrom, last.What);
            if (const Client* from = FindClient(game, last.SpectatorsFrom); from && last.Fill) {
                last.Fill(game, *from, view);
            }
            return SpectatorCopy(game, std::move(view));
        }
        case Viewer::Kind::Record: break;
    }
    ServerActionData view = SpectatorJoinView(game, "");
    std::vector<std::string> hands;
    for (const Client& client : game.clients) {
        for (const Card& card : client.cards) hands.push_back(client.clientId + ":" + card.cardName);
    }
    view.InHandCards = hands;
    return view;
}

AnyRecord UnoTurns::RefusalView(const State& state, const std::string& player) {
    ServerActionData view = PlayerView(state.Game, player, ServerAction::Resync);
    if (const Client* client = FindClient(state.Game, player); client && client->isClientTurn) {
        view.PlayableCards = PlayableNames(state.Game, *client);
    }
    return view;
}

}  // namespace pelmix::uno
