/*
 * Settles landings and everything players do with tiles. CheckStandingTile runs when the Landing
 * step is due and charges rent, offers the tile, sends to jail, draws a chance card, opens a trade
 * or passes the turn. An offer is answered through BuyPlace, while selling and building belong to
 * the time before the roll. A chance card may move the pawn and start a new Landing, which leads
 * back to CheckStandingTile.
 */
#include "games/board/monopoly/play.h"

#include <algorithm>

#include "games/board/monopoly/texts.h"
#include "platform/async/random.h"
#include "protocol/game_types.h"

namespace pelmix::monopoly {

using namespace serving;

// ---- Property

void MonopolyPlay::BuyPlace(Client& client) {
    if (client.Index != game.clientTurn || client.TurnState != TurnState::Offered || !client.InPlay()) return;
    // Closes the offer, so a repeated purchase is ignored.
    client.TurnState = TurnState::Idle;
    // The tile is taken from the pawn's place, not from the player's message, so nobody can buy a
    // square he is not on.
    const int index = client.PawnPosition;
    if (!HasTile(game.Tiles, index) || !game.Tiles[index]->Owner.empty()) return;
    MonopolyTile& tile = *game.Tiles[index];
    if (client.Balance < tile.Price) {
        // A robot's answer took the place of the offer's timer.
        if (IsRobotId(client.Id)) return StartStep(AfterLandingWait, Next::NextTurn);
        return SendMessage(client, WarningTitle, NoCashToBuy);
    }
    client.Balance -= tile.Price;
    tile.Owner = client.Id;
    const std::string text =
        P(client.Index) + " منطقه " + tile.Name + " را به قیمت " + std::to_string(tile.Price) + "$ خرید.";
    const auto fill = [&](ServerActionDataMonopoly& data) {
        data.ints = {index, tile.Price, tile.Rent};
        data.strings = {client.Id, tile.Name};
        data.text = text;
        data.sfx = "b";
    };
    // Spectators are left out here because they get the same record below, after the new rents;
    // otherwise they would get it twice.
    SendToAll(ServerAction::UpdateTile, client.Index, fill, false);
    UpdateGroupRent(index);
    _table.TellSpectators([&] {
        ServerActionDataMonopoly data = PackCommonData(client, ServerAction::UpdateTile);
        fill(data);
        return data;
    });
    // Takes the place of the offer's timeout, so the buyer is not charged with a missed turn.
    StartStep(AfterBuyWait, Next::NextTurn);
}

void MonopolyPlay::ProceedSellPlace(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index)) return;
    const MonopolyTile& tile = *game.Tiles[index];
    // Only shows the figures and changes nothing; the sale itself comes with SellPlace, which
    // checks the owner.
    SendTo(client, ServerAction::ShowSellPanel, [&](auto& data) {
        data.ints = {index, SellPanelPrice(tile), CalculateRent(game.Tiles, index, 0)};
        data.strings = {tile.Name};
    });
}

// The waiting step is left alone, so a player can sell several tiles in one turn, but the time he
// has does not grow.
void MonopolyPlay::SellPlace(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index) || game.Tiles[index]->Owner != client.Id) return;
    MonopolyTile& tile = *game.Tiles[index];
    // Priced while the tile still has its owner and level, both of which are reset next.
    const int price = SalePrice(tile);
    tile.Owner.clear();
    tile.Level = 0;
    client.Balance += price;
    // Comes after the owner is cleared, so the rents sent are those of the group without him.
    UpdateGroupRent(index);
    const std::string text =
        P(client.Index) + " منطقه " + tile.Name + " را به قیمت " + std::to_string(price) + "$ فروخت.";
    SendToAll(ServerAction::UpdateTile, client.Index, [&](auto& data) {
        data.ints = {index, tile.Price, tile.Rent};
        data.strings = {Text(), tile.Name};
        data.text = text;
        data.sfx = "b";
    });
}

void MonopolyPlay::ProceedBuild(Client& client) {
    if (!InTurn(client)) return;
    const std::vector<int> tiles = GetUpgradableTiles(game.Tiles, client.Id);
    if (tiles.empty()) return SendMessage(client, WarningTitle, NothingToBuild);
    SendTo(client, ServerAction::ProceedBuild, [&](auto& data) { data.ints = tiles; });
}

void MonopolyPlay::Build(Client& client, int index) {
    if (!InTurn(client) || !HasTile(game.Tiles, index) || game.Tiles[index]->Owner != client.Id) return;
    // Used as a membership test: zero means the tile is not among those the player may build on
    // now.
    if (std::ranges::count(GetUpgradableTiles(game.Tiles, client.Id), index) == 0)
        return SendMessage(client, WarningTitle, NotBuildable);
    const MonopolyTile& tile = *game.Tiles[index];
    SendTo(client, ServerAction::BuildAccept, [&](auto& data) {
        data.ints = {index, tile.UpgradeCost, CalculateRent(game.Tiles, index, 1), CalculateRent(game.Tiles, index, 0)};
        data.strings = {tile.Name};
    });
}

void MonopolyPlay::BuildAccept(Client& client, int index) {
    // Build only showed the price. Everything is checked again here, since this action can arrive
    // without it and the balance may have changed meanwhile.
    if (!InTurn(client) || !HasTile(game.Tiles, index) || game.Tiles[index]->Owner != client.Id) return;
    MonopolyTile& tile = *game.Tiles[index];
    const bool robot = IsRobotId(client.Id);
    // Whether the tile can be built on is judged before the money; a null refusal means the
    // building goes ahead.
    const char* refusal = std::ranges::count(GetUpgradableTiles(game.Tiles, client.Id), index) == 0 ? NotBuildable
                          : client.Balance < tile.UpgradeCost                                       ? NoCashToBuild
                                                                                                    : nullptr;
    if (refusal) {
        // A refused robot gives up its turn rather than choosing again, which could bring the same
        // refusal over and over.
        if (robot) return StartStep(RobotTurnWait, Next::NextTurn);
        return SendMessage(client, WarningTitle, refusal);
    }
    client.Balance -= tile.UpgradeCost;
    ++tile.Level;
    UpdateGroupRent(index, P(client.Index) + " در منطقه " + tile.Name + " خانه ساخت.");
    // After building, a robot chooses again and may build more, sell or roll. A person's running
    // timeout simply goes on.
    if (robot) {
        const int seat = client.Index;
        StartStep(RobotTurnWait, Next::RobotTurn, seat);
    }
}

void MonopolyPlay::PayFine(Client& client) {
    // The state matters as much as the count: a jailed player can pay only while the fine is on
    // offer.
    if (client.Index != game.clientTurn || client.PunishmentTurns < 1 || client.TurnState != TurnState::FineOffered ||
        client.Balance < JailFine || !client.InPlay())
        return;
    client.Balance -= JailFine;
    client.PunishmentTurns = 0;
    SendToAll(ServerAction::Temporary, client.Index, [&](auto& data) {
        data.text = P(client.Index) + " برای آزادی از زندان 150$ پرداخت.";
        data.sfx = "f";
    });
    CancelStep();
    // The payer keeps the turn. With his count at zero he goes straight to choosing instead of
    // waiting for the next round.
    NextClientTurnInternal(true);
}

// ---- Landing and chance

void MonopolyPlay::CheckStandingTile(int seat) {
    if (HasEnded() || seat < 0 || seat >= int(game.clients.size())) return;
    Client& client = game.clients[seat];
    if (client.PawnPosition < 0) return;
    // One who left, or went bankrupt, meanwhile lands nowhere.
    if (!client.InPlay() || seat != game.clientTurn) return NextClientTurn();
    const int index = client.PawnPosition;
    if (HasTile(game.Tiles, index)) {
        MonopolyTile& tile = *game.Tiles[index];
        if (!tile.Owner.empty() && tile.Owner != client.Id) {
            Client* owner = game.Find(tile.Owner);
            const int rent = CalculateRent(game.Tiles, index, 0);
            // The balance may fall below zero here: 50 less a rent of 200 leaves -150. Whether
            // that means bankruptcy is decided when the turn passes.
            client.Balance -= rent;
            if (owner) owner->Balance += rent;
            const int ownerSeat = owner ? owner->Index : 0;
            SendToAll(ServerAction::Temporary, seat, [&](auto& data) {
                data.text = P(seat) + " برای اجاره " + std::to_string(rent) + "$ به " + P(ownerSeat) + " پرداخت کرد.";
                data.sfx = "r";
            });
            return StartStep(AfterLandingWait, Next::NextTurn);
        }
        if (tile.Owner == client.Id) return StartStep(AfterLandingWait, Next::NextTurn);
        // A tile he cannot afford is never offered; the turn passes at once.
        if (client.Balance < tile.Price) return NextClientTurn();
        // This timeout is for a person. For a robot it is replaced a few lines down by RobotBuy,
        // which carries the tile's index.
        StartStep(OfferWait, Next::TurnTimeout);
        // Set before the offer is sent, so that an answer finds the state BuyPlace and Skip ask
        // for.
        client.TurnState = TurnState::Offered;
        SendToAll(ServerAction::OfferTile, seat, [&](auto& data) {
            data.strings = {tile.Name};
            data.ints = {index, tile.Price, tile.Rent};
        });
        if (IsRobotId(client.Id)) {
            StartStep(RandomSeconds(2, 3), Next::RobotBuy, seat, index);
        }
        return;
    }
    if (index == JailTile) return SendToJail(client, false);
    if (index == ChanceTile) return HandleChanceCard(client);
    // Trading needs a tile of one's own; without one the square does nothing and the turn passes.
    if (index == TradeTile && !TilesOwnedBy(game.Tiles, client.Id).empty()) return OpenTrade(client);
    NextClientTurn();
}

void MonopolyPlay::SendToJail(Client& client, bool byCard) {
    client.PunishmentTurns = JailTurns;
    // A player who landed on the jail square is there already; only a card has to move the pawn.
    if (byCard) client.PawnPosition = JailTile;
    SendTo(client, ServerAction::Jailed, [](auto&) {});
    if (byCard) {
        SendToAll(ServerAction::MoveImmediately, client.Index,
                  [&](auto& data) { data.text = "کارت شانس " + P(client.Index) + " را به زندان فرستاد."; });
    } else {
        SendToAll(ServerAction::Temporary, client.Index, [&](auto& data) {
            data.text = P(client.Index) + " به زندان رفت.";
            data.sfx = "r";
        });
    }
    NextClientTurn();
}

// `index` must be a square that holds a tile, as its name is read without a check.
// HandleChanceCard picks only from such squares.
void MonopolyPlay::MoveCard(Client& client, int index) {
    client.PawnPosition = index;
    SendToAll(ServerAction::MoveImmediately, client.Index, [&](auto& data) {
        data.ints = {index};
        data.text = "کارت شانس " + P(client.Index) + " را به " + game.Tiles[index]->Name + " فرستاد.";
    });
    const int seat = client.Index;
    // The new square is settled like any landing, so the card can lead to rent or an offer.
    StartStep(MoveCardWait, Next::Landing, seat);
}

void MonopolyPlay::HandleChanceCard(Client& client) {
    Random& random = _chance;
    const std::vector<int> ranked = RankByNetWorth(game);
    const int n = int(ranked.size());
    const int rank = GetPlayerRank(game, client);
    if (rank < 0) return NextClientTurn();
    const int seat = client.Index;
    // Squares without a tile are left out, so the filters can take a tile by reference and never
    // meet a null.
    const auto tiles = [&](auto keep) {
        std::vector<int> found;
        for (int i = 0; i < BoardSize; ++i) {
            if (game.Tiles[i] && keep(*game.Tiles[i])) found.push_back(i);
        }
        return found;
    };
    const auto say = [&](const std::string& text) {
        SendToAll(ServerAction::Temporary, seat, [&](auto& data) { data.text = text; });
    };
    // The cards depend on rank: the leader loses money, goes to jail or is moved to another's
    // tile, the last two gain, and those between get a mix. With five players rank 0 is the
    // leader, 1 and 2 are between, and 3 and 4 are last.
    if (rank == 0 && n >= 2) {
        switch (random.Next(0, 3)) {
            case 0: {
                const int amount = 10 * random.Next(15, 35);
                // Never more than the others in the game, so the leader is not paid from his own
                // card: two players give a share of 1, four give 2.
                const int share = std::min(2, n - 1);
                client.Balance -= amount;
                // Amounts run from 150 to 340 in tens, so halving loses nothing: 250 gives 125 to
                // each of the last two.
                for (int i = n - share; i < n; ++i) game.clients[ranked[i]].Balance += amount / share;
                say("کارت شانس " + std::to_string(amount) + "$ از " + P(seat) + " گرفت و به بازیکنان عقب تر داد.");
                return NextClientTurn();
            }
            case 1: return SendToJail(client, true);
            default: {
                const std::vector<int> others =
                    tiles([&](const MonopolyTile& t) { return !t.Owner.empty() && t.Owner != client.Id; });
                // With nothing to pick from, the card has no effect and the turn passes.
                if (others.empty()) return NextClientTurn();
                return MoveCard(client, random.Pick(others));
            }
        }
    }
    if (rank < n - 2) {
        switch (random.Next(0, 3)) {
            // Any tile will do, even his own, where the landing costs nothing.
            case 0: return MoveCard(client, random.Pick(tiles([](const MonopolyTile&) { return true; })));
            case 1: return SendToJail(client, true);
            default: {
                const int amount = 10 * random.Next(5, 20);
                client.Balance += amount;
                say("کارت شانس " + std::to_string(amount) + "$ به " + P(seat) + " داد.");
                return NextClientTurn();
            }
        }
    }
    // An even chance for the last two: a move to an unowned tile, which may be offered to them, or
    // a cash gift of 150 to 340.
    if (random.Next(0, 2) == 1) {
        const std::vector<int> unowned = tiles([](const MonopolyTile& t) { return t.Owner.empty(); });
        if (unowned.empty()) return NextClientTurn();
        return MoveCard(client, random.Pick(unowned));
    }
    const int amount = 10 * random.Next(15, 35);
    client.Balance += amount;
    say("کارت شانس " + std::to_string(amount) + "$ به " + P(seat) + " پاداش داد.");
    NextClientTurn();
}

}  // namespace pelmix::monopoly
