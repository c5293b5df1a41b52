/*
 * Takes players out of the game and settles how it finishes. Going bankrupt and leaving both give
 * the player's tiles back through ReleaseTiles, which announces the loss and refreshes the rents
 * of the groups touched. The turn flow asks CheckForGameEnd before it hands out a turn, while Exit
 * counts who is left and ends, cancels or moves on by itself. EndGameInternal tells the result,
 * then hands winners and losers to the table.
 */
#include "games/board/monopoly/play.h"

#include <algorithm>
#include <set>

#include "games/board/monopoly/texts.h"
#include "protocol/game_types.h"

namespace pelmix::monopoly {

using namespace serving;

// ---- Leaving and the end

void MonopolyPlay::ReleaseTiles(Client& client) {
    Array<int> lost;
    for (int i : TilesOwnedBy(game.Tiles, client.Id)) {
        game.Tiles[i]->Owner.clear();
        game.Tiles[i]->Level = 0;
        lost.push_back(i);
    }
    // A bankrupt player is announced even when he owned nothing; one who leaves without tiles
    // causes no message.
    if (lost.empty() && !client.Bankrupt) return;
    SendToAll(ServerAction::PlayerBankrupt, client.Index, [&](auto& data) {
        data.strings = {client.Id};
        data.ints = lost;
    });
    // Rents are refreshed only after every lost tile is cleared, so no group is sent half
    // released. UpdateGroupRent covers a whole group, so the set lets each group through once:
    // losing two tiles of one group sends one update.
    std::set<int> groups;
    for (int i : lost) {
        if (game.Tiles[i]->Group >= 0 && groups.insert(game.Tiles[i]->Group).second)
            UpdateGroupRent(GroupOf(game.Tiles, i).front());
    }
}

void MonopolyPlay::CheckForBankruptcy() {
    for (Client& client : game.clients) {
        if (!client.InPlay()) continue;
        // Both conditions must hold to stay: -499 with a positive net worth plays on, while -500
        // is out whatever the tiles are worth.
        if (client.Balance > -500 && GetNetWorth(game.Tiles, client) > 0) continue;
        client.Bankrupt = true;
        client.PawnPosition = -1;
        ReleaseTiles(client);
    }
}

bool MonopolyPlay::DisposeClientInternal(const std::string& clientId) {
    Say(clientId + " has been disposed!");
    Client* client = game.Find(clientId);
    if (!client || client->ExitInGame) return false;
    const Client& current = game.Current();
    const int partner = game.tradeSelectedPlayer;
    const bool partnerAnswering =
        partner >= 0 && partner < int(game.clients.size()) && game.clients[partner].TurnState == TurnState::Answering;
    // Read before anything below changes the trade. It covers a leaver who is trading or answering
    // himself, one who holds the turn while his partner answers, and one picked as partner while
    // the turn's holder still trades.
    const bool inTrade = client->TurnState == TurnState::Trading || client->TurnState == TurnState::Answering ||
                         (client->Index == game.clientTurn && partnerAnswering) ||
                         (client->Index == partner && current.TurnState == TurnState::Trading);
    // Marked as gone before the trade is ended, since ending it passes the turn.
    client->ExitInGame = true;
    client->Balance = LeftBalance;
    if (inTrade) {
        Say("Trade aborted: client " + clientId + " disposed during trade");
        EndTradeInternal(TraderLeft);
    }
    // A bankrupt player's tiles were released when the flag was set.
    if (!client->Bankrupt) ReleaseTiles(*client);
    CheckForBankruptcy();
    return inTrade;
}

void MonopolyPlay::Exit(const std::string& playerID) {
    if (game.clients.empty()) return;
    Log::Info("MonopolyServer: Player {} exited", playerID);
    const Client* client = game.Find(playerID);
    if (!client || client->ExitInGame) return;
    // Kept from before the disposal, which may end a trade and so move the turn on.
    const bool heldTurn = client->Index == game.clientTurn;
    const bool tradeEnded = DisposeClientInternal(playerID);
    if (LeftToRobots()) return _table.Cancel();
    const int inPlay = game.InPlayCount();
    if (inPlay > 1) {
        // His pending step would act for one who is gone: the turn passes now.
        if (heldTurn && !tradeEnded) {
            CancelStep();
            NextClientTurn();
        }
        return;
    }
    if (inPlay == 1) {
        // The count of one guarantees that the search finds a client to dereference.
        const auto last = std::ranges::find_if(game.clients, &Client::InPlay);
        return EndGameInternal(last->Index);
    }
    _table.Cancel();
}

bool MonopolyPlay::LeftToRobots() const {
    const auto person = [](const Client& client) { return client.InPlay() && !IsRobotId(client.Id); };
    return game.InPlayCount() > 1 && std::ranges::none_of(game.clients, person);
}

bool MonopolyPlay::CheckForGameEnd() {
    std::vector<int> inPlay;
    for (const Client& client : game.clients) {
        if (client.InPlay()) inPlay.push_back(client.Index);
    }
    if (inPlay.empty()) {
        Say("Check for game end | no player remaining");
        EndGameInternal(0);
        return true;
    }
    if (inPlay.size() == 1) {
        Say("Check for game end | Only one player remaining");
        EndGameInternal(inPlay.front());
        return true;
    }
    const auto worth = [&](int seat) { return GetNetWorth(game.Tiles, game.clients[seat]); };
    // A limit below 1 means no limit. With 10 rounds the game is open while passedRounds is 0 to 9
    // and closes at 10.
    const bool roundsOpen = game.rounds < 1 || game.passedRounds < game.rounds;
    std::vector<int> ranked = inPlay;
    if (roundsOpen) {
        // While rounds are open only those who reached the target can win; once they are over,
        // everyone in play is ranked.
        std::erase_if(ranked, [&](int seat) { return worth(seat) < game.targetNetWorth; });
        if (ranked.empty()) return false;
    } else {
        Say("Check for game end | Rounds ended");
    }
    std::ranges::stable_sort(ranked, std::greater(), worth);
    // A tie at the top among those in play postpones the end.
    const int top = worth(ranked.front());
    // The leader counts himself, so more than one means a shared top: 5000, 5000 and 4200 gives 2
    // and play goes on. The count runs over all in play, not just the ranked.
    if (std::ranges::count_if(inPlay, [&](int seat) { return worth(seat) == top; }) > 1) return false;
    if (roundsOpen) Say("Check for game end | Winner reached target networth");
    EndGameInternal(ranked.front());
    return true;
}

void MonopolyPlay::EndGameInternal(int winner) {
    if (HasEnded()) return;
    CancelStep();
    const Client& won = game.clients[winner];
    UserIds winners;
    UserIds losers;
    for (const Client& client : game.clients) {
        // Those who left go in neither list; a bankrupt player who stayed is a loser.
        if (client.ExitInGame) continue;
        (client.Id == won.Id ? winners : losers).push_back(client.Id);
    }
    if (winners.empty()) return _table.Cancel();
    Say("Client " + won.Id + " has won! Game ended!");
    // Told before the table's End, because BroadcastToClient sends nothing once the game has
    // ended.
    SendToAll(ServerAction::GameEnded, winner, [&](auto& data) {
        data.strings = {won.Id};
        data.text = P(won.Index) + " برنده بازی شد!";
    });
    _table.End(winners, losers);
}

}  // namespace pelmix::monopoly
