/*
 * Builds the records that show a game to its players, its spectators and the game record.
 * PlayerData describes the table from one seat, and the other views start from it: SpectatorData
 * blanks the hand, SeatView adds the last event and the round's scores, and RecordView adds the
 * second hand and the deck. Carrier then wraps the result for its receiver.
 */
#include "games/cards/pasur/views.h"

#include <algorithm>

namespace pelmix::pasur {

using State = PasurTurns::State;

// Leaves the action at its default, so a caller that tells of an event must set it afterwards.
ServerData PlayerData(const State& state, const ServersClient& client) {
    const ServersClient& other = OpponentOf(state.Table, client);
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
    // Unlike ClientTurn, this still names a seat that has played its card, for as long as its turn
    // flag stays set.
    view.TurnUserId = client.isClientTurn  ? Text(client.clientId)
                      : other.isClientTurn ? Text(other.clientId)
                                           : Text("");
    return view;
}

ServerData SpectatorData(const State& state) {
    // Names, surs and scores are told from the first seat's side. Its hand comes along too, so it
    // must be overwritten before the view is returned.
    ServerData view = PlayerData(state, state.Table.client1);
    view.ClientCards = Slots(4);
    view.OpponentCards = 0;
    view.IsSpectatorData = true;
    view.serverAction = ServerAction::ReSync;
    return view;
}

Net_ComplatePasur4Barg Carrier(const State& state, const std::string& player, ServerData view) {
    return {.RoomId = state.RoomId, .ClientName = player, .Data = std::move(view)};
}

AnyRecord PasurTurns::SeatView(const State& state, std::optional<int> seat) {
    const Event& last = state.Pace.Last;
    // False for spectators too, so they get the round's scores from the first seat's side, like
    // the rest of their table.
    const bool second = seat == 1;
    ServerData view =
        seat ? PlayerData(state, second ? state.Table.client2 : state.Table.client1) : SpectatorData(state);
    // Replaces the ReSync that SpectatorData has set, since this view tells of an event.
    view.serverAction = last.What;
    view.PlayedCardData = last.Played;
    if (last.Scored) {
        view.ClientRoundData = second ? last.Scored->second : last.Scored->first;
        view.OpponentRoundData = second ? last.Scored->first : last.Scored->second;
    }
    return Carrier(state, seat ? state.Seats[std::size_t(*seat)] : "", std::move(view));
}

AnyRecord PasurTurns::RecordView(const State& state) {
    Net_ComplatePasur4Barg all = Carrier(state, "", PlayerData(state, state.Table.client1));
    // An empty slot is written as a dash, so the names keep their slot positions. The first hand
    // is already in the view.
    for (const auto& card : state.Table.client2.ClientCards) all.Data.MC.push_back(card ? card->CardName : "-");
    for (const Card& card : state.Deck) all.Data.CC.push_back(card.CardName);
    return all;
}

AnyRecord PasurTurns::View(const State& state, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Joining: return Carrier(state, "", SpectatorData(state));
        case Viewer::Kind::Refused: {
            // The refused viewer must hold a seat, as the lookup is used unchecked.
            ServerData view = PlayerData(state, *ClientOf(state.Table, viewer.UserId));
            view.serverAction = ServerAction::ReSync;
            return Carrier(state, viewer.UserId, std::move(view));
        }
        default: return PacedRules::View(state, viewer);
    }
}

std::vector<OwnedHand<Slots>> PasurTurns::Hands(State& state) {
    // These point into the state itself, so they must not outlive it.
    return {{state.Table.client1.clientId, &state.Table.client1.ClientCards},
            {state.Table.client2.clientId, &state.Table.client2.ClientCards}};
}

}  // namespace pelmix::pasur
