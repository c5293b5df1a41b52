#include "games/cards/pasur/server.h"

#include <algorithm>

#include "games/cards/pasur/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::pasur {
namespace {

using State = PasurTurns::State;
using Step = PasurTurns::Step;

constexpr Duration AfterDealDelay = 2s;
constexpr Duration AfterMiddleDelay = 1s;
constexpr Duration AfterPlayDelay = 1400ms;
constexpr Duration AfterDealPlayedDelay = 1600ms;
constexpr Duration NextRoundDelay = 4s;

const ServersClient* ClientOf(const State& state, std::string_view id) {
    const Table& table = state.Table;
    return id == table.client1.clientId ? &table.client1 : id == table.client2.clientId ? &table.client2 : nullptr;
}
ServersClient* ClientOf(State& state, std::string_view id) {
    return const_cast<ServersClient*>(ClientOf(std::as_const(state), id));
}

void DealOutCards(State& state, Random& chance) {
    for (int slot = 0; slot < 4; ++slot) {
        for (ServersClient* seat : {&state.Table.client1, &state.Table.client2}) {
            if (state.Deck.empty()) continue;
            const int at = chance.Next(static_cast<int>(state.Deck.size()));
            seat->ClientCards[slot] = state.Deck[at];
            state.Deck.erase(state.Deck.begin() + at);
        }
    }
}

// No jack opens the table.
void AddCardsToMiddle(State& state, Random& chance) {
    for (int laid = 0; laid < 4; ++laid) {
        std::vector<int> candidates;
        for (int i = 0; i < std::ssize(state.Deck); ++i) {
            if (state.Deck[i].CardValue != Jack) candidates.push_back(i);
        }
        if (candidates.empty()) break;
        const int at = chance.Pick(candidates);
        state.Table.Middle.push_back(state.Deck[at]);
        state.Deck.erase(state.Deck.begin() + at);
    }
}

MoveOutcome OpenRound(State& state, bool secondOpens, Random& chance) {
    DealOutCards(state, chance);
    state.SecondMoves = secondOpens;
    return Show(state, {ServerAction::UpdateCardsInHand}, Step::Middle, AfterDealDelay);
}

MoveOutcome GiveTurn(State& state) {
    ServersClient& mover = state.SecondMoves ? state.Table.client2 : state.Table.client1;
    for (ServersClient* seat : {&state.Table.client1, &state.Table.client2}) {
        seat->isClientTurn = seat == &mover;
        seat->hasPlayedTurn = false;
    }
    return NextTurnTelling(state, {ServerAction::SetTurn});
}

MoveOutcome NextRound(State& state, Random& chance) {
    ++state.Round;
    state.Deck = AllCards();
    state.Table.Middle.clear();
    state.PlayedInRound = 0;
    for (ServersClient* seat : {&state.Table.client1, &state.Table.client2}) {
        *seat = {.clientId = seat->clientId, .score = seat->score};
    }
    const bool secondOpens = state.NextRoundOpensWithSecond;
    state.NextRoundOpensWithSecond = !state.NextRoundOpensWithSecond;
    return OpenRound(state, secondOpens, chance);
}

MoveOutcome Finish(const State& state) {
    const ServersClient& one = state.Table.client1;
    const ServersClient& two = state.Table.client2;
    if (one.score == two.score) return MoveOutcome::Over().WithoutViews();
    const bool firstWins = one.score > two.score;
    return MoveOutcome::Over({(firstWins ? one : two).clientId}, {(firstWins ? two : one).clientId}).WithoutViews();
}

ServerData PackCommonData(const State& state, const ServersClient& client) {
    const ServersClient& other = &client == &state.Table.client1 ? state.Table.client2 : state.Table.client1;
    ServerData view{.RoomId = state.RoomId,
                    .ClientId = client.clientId,
                    .ClientName = client.clientId,
                    .OpponentName = other.clientId,
                    .ClientCards = client.ClientCards,
                    .OpponentCards = static_cast<int>(
                        std::ranges::count_if(other.ClientCards, [](const auto& card) { return card.has_value(); })),
                    .MiddleCards = state.Table.Middle,
                    .ClientTurn = client.isClientTurn && !client.hasPlayedTurn,
                    .ClientSours = client.sours,
                    .OpponentSours = other.sours,
                    .ClientScore = client.score,
                    .OpponentScore = other.score,
                    .CurrentRound = state.Round,
                    .TotalRounds = state.TotalRounds};
    for (const std::string& player : state.Seats) {
        Net_Profile profile;
        profile.UserId = player;
        view.PlayerList.push_back(std::move(profile));
    }
    view.TurnUserId = client.isClientTurn  ? Text(client.clientId)
                      : other.isClientTurn ? Text(other.clientId)
                                           : Text("");
    return view;
}

ServerData SpectatorData(const State& state) {
    ServerData view = PackCommonData(state, state.Table.client1);
    view.ClientCards = Slots(4);
    view.OpponentCards = 0;
    view.IsSpectatorData = true;
    view.serverAction = ServerAction::ReSync;
    return view;
}

Net_ComplatePasur4Barg Carrier(const State& state, const std::string& player, ServerData view) {
    return {.RoomId = state.RoomId, .ClientName = player, .Data = std::move(view)};
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<PasurServer>(Descriptor(), RegisterRecords,
                                        {RouteBy(&Net_PlayPasur4Barg::RoomId, &Net_PlayPasur4Barg::ClientName)});
}

std::optional<State> PasurTurns::Start(const TurnStart& start) {
    const RoomRoster& room = start.Room;
    State state{.RoomId = room.room.Roomid, .TotalRounds = Settings::Of(room.room).TotalRounds};
    state.Seats = start.Players;
    state.Table.client1.clientId = state.Seats[0];
    state.Table.client2.clientId = state.Seats[1];
    state.Deck = AllCards();
    OpenRound(state, /*secondOpens=*/false, start.Chance);
    return state;
}

std::string PasurTurns::ToMove(const State& state) {
    for (const ServersClient* seat : {&state.Table.client1, &state.Table.client2}) {
        if (seat->isClientTurn && !seat->hasPlayedTurn) return seat->clientId;
    }
    return "";
}

MoveOutcome PasurTurns::Apply(State& state, const Mover& mover, const Move& move) {
    ServersClient* player = ClientOf(state, mover.Id);
    if (!player) return MoveOutcome::Dropped();
    ServersClient& opponent = player == &state.Table.client1 ? state.Table.client2 : state.Table.client1;
    const std::string& name = move.Card.CardName;
    const auto slot =
        std::ranges::find_if(player->ClientCards, [&](const auto& card) { return card && card->CardName == name; });
    if (!player->isClientTurn || player->hasPlayedTurn || slot == player->ClientCards.end()) {
        return MoveOutcome::Refused();
    }
    player->hasPlayedTurn = true;
    ++state.PlayedInRound;
    const Card card = **slot;
    slot->reset();
    const Capture result = ApplyPlay(state.Table, *player, opponent, card);
    PlayedCardData played{.ClientId = mover.Id, .PlayedCard = card.CardName, .WonSour = result.Sour};
    if (!result.Captured.empty()) {
        std::vector<std::string> names;
        for (const Card& taken : result.Captured) names.push_back(taken.CardName);
        played.OtherCards = std::move(names);
    }
    Event event{result.Captured.empty() ? ServerAction::ClientPlayedCard : ServerAction::ClientPlayedCardAndWon,
                std::move(played)};
    if (state.PlayedInRound < 8) {
        state.SecondMoves = &opponent == &state.Table.client2;
        return Show(state, std::move(event), Step::Turn, AfterPlayDelay);
    }
    state.PlayedInRound = 0;
    // Every later deal opens with the first seat.
    return Show(state, std::move(event), state.Deck.empty() ? Step::ScoreRound : Step::Deal, AfterDealPlayedDelay);
}

AnyRecord PasurTurns::RefusalView(const State& state, const std::string& player) {
    ServerData view = PackCommonData(state, *ClientOf(state, player));
    view.serverAction = ServerAction::ReSync;
    return Carrier(state, player, std::move(view));
}

MoveOutcome PasurTurns::AfterPause(State& state, Step step, Random& chance) {
    switch (step) {
        case Step::Middle:
            AddCardsToMiddle(state, chance);
            return Show(state, {ServerAction::AddMiddleCards}, Step::Turn, AfterMiddleDelay);
        case Step::Turn: return GiveTurn(state);
        case Step::Deal:
            DealOutCards(state, chance);
            state.SecondMoves = false;
            return Show(state, {ServerAction::UpdateCardsInHand}, Step::Turn, AfterDealDelay);
        case Step::ScoreRound: {
            const bool last = state.Round >= state.TotalRounds;
            return Show(state, {ServerAction::ShowRoundScore, std::nullopt, ScoreRound(state.Table)},
                        last ? Step::Finish : Step::NextRound, last ? Duration() : NextRoundDelay);
        }
        case Step::Finish: return Finish(state);
        case Step::NextRound: return NextRound(state, chance);
    }
    return MoveOutcome::Dropped();
}

std::optional<PasurTurns::Move> PasurTurns::IdleMove(const State& state, Random&) {
    const ServersClient& idle = *ClientOf(state, ToMove(state));
    const auto first = std::ranges::find_if(idle.ClientCards, [](const auto& card) { return card.has_value(); });
    if (first == idle.ClientCards.end()) return std::nullopt;
    return Move{.RoomId = state.RoomId, .ClientName = idle.clientId, .Card = {.CardName = (*first)->CardName}};
}

std::optional<Duration> PasurTurns::RobotDelay(const State&, Random& chance) {
    return std::chrono::duration_cast<Duration>(800ms + 700ms * chance.NextDouble());
}

std::optional<PasurTurns::Move> PasurTurns::RobotMove(const State& state, Random&) {
    const ServersClient& robot = *ClientOf(state, ToMove(state));
    const std::optional<int> slot = RobotSlot(robot, state.Table.Middle);
    if (!slot) return std::nullopt;
    return Move{
        .RoomId = state.RoomId, .ClientName = robot.clientId, .Card = {.CardName = robot.ClientCards[*slot]->CardName}};
}

AnyRecord PasurTurns::SeatView(const State& state, std::optional<int> seat) {
    const Event& last = state.Pace.Last;
    const bool second = seat == 1;
    ServerData view =
        seat ? PackCommonData(state, second ? state.Table.client2 : state.Table.client1) : SpectatorData(state);
    view.serverAction = last.What;
    view.PlayedCardData = last.Played;
    if (last.Scored) {
        view.ClientRoundData = second ? last.Scored->second : last.Scored->first;
        view.OpponentRoundData = second ? last.Scored->first : last.Scored->second;
    }
    return Carrier(state, seat ? state.Seats[std::size_t(*seat)] : "", std::move(view));
}

AnyRecord PasurTurns::RecordView(const State& state) {
    Net_ComplatePasur4Barg all = Carrier(state, "", PackCommonData(state, state.Table.client1));
    for (const auto& card : state.Table.client2.ClientCards) all.Data.MC.push_back(card ? card->CardName : "-");
    for (const Card& card : state.Deck) all.Data.CC.push_back(card.CardName);
    return all;
}

std::vector<OwnedHand<Slots>> PasurTurns::Hands(State& state) {
    return {{state.Table.client1.clientId, &state.Table.client1.ClientCards},
            {state.Table.client2.clientId, &state.Table.client2.ClientCards}};
}

AnyRecord PasurTurns::JoinView(const State& state) {
    return Carrier(state, "", SpectatorData(state));
}

}  // namespace pelmix::pasur
