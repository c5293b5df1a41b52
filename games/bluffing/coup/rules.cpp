/*
 * Changes and checks a CoupGame through free functions that keep nothing between calls: players
 * are looked up by name each time, and chance comes in through the caller's Random. Cards move
 * between the deck in `game.Cards`, the hands, the drawn cards in `ServerSendedCards` and each
 * player's `DestryedCards`. Losing a card does not touch `Alive`; CheckEndGame brings that flag up
 * to date, so it belongs after a loss or an exit and before anything that trusts the flag alone.
 */
#include "games/bluffing/coup/rules.h"

#include <algorithm>

namespace pelmix::coup {

Cards FullDeck() {
    Cards deck;
    for (int i = 0; i < 5; ++i) {
        for (const char* card : {"B", "F", "S", "A", "D"}) deck.emplace_back(card);
    }
    return deck;
}

std::optional<std::string> ProvingCard(std::string_view role) {
    // Four claims rest on the same card: a challenged "NeutralizeBomb" is proven by "D" just as
    // "Tax" is.
    for (const char* r : {"Tax", "HaveD", "NeutralizeBomb", "TransferBomb"}) {
        if (role == r) return "D";
    }
    if (role == "ChangeCard") return "A";
    if (role == "HaveB") return "B";
    for (const char* r : {"Assault", "HaveS", "Bazras"}) {
        if (role == r) return "S";
    }
    if (role == "Ransom" || role == "HaveF") return "F";
    return std::nullopt;
}

const Text& ClaimInForce(const CoupGame& game) {
    // A block replaces the action as the thing to answer: with "Ransom" in `UsedRole1` and "HaveF"
    // in `UsedRole2`, the claim is "HaveF".
    return game.UsedRole2.empty() ? game.UsedRole1 : game.UsedRole2;
}

CoupPlayer* FindPlayer(CoupGame& game, std::string_view name) {
    // The result points into `game.Players`, so it must not be kept across a change to that
    // vector.
    auto it = std::ranges::find_if(game.Players, [&](const CoupPlayer& p) { return p.Name.Str() == name; });
    return it == game.Players.end() ? nullptr : &*it;
}

const CoupPlayer* FindPlayer(const CoupGame& game, std::string_view name) {
    // The cast is harmless because the other overload only reads, and the pointer is const again
    // on return.
    return FindPlayer(const_cast<CoupGame&>(game), name);
}

bool BombIsLive(const CoupGame& game) {
    return game.Anarshist && !game.AnarshistUsedPlayers.empty();
}

Duration WaitTime(const CoupGame& game) {
    // The longer time needs both conditions: while a claim about a live bomb is being challenged,
    // the state is another one and the wait is back to 10 seconds.
    return BombIsLive(game) && game.State == GameState::WaitForConfirm ? BombSeconds : TimerSeconds;
}

namespace {

bool InPlay(const CoupPlayer& player) {
    // The hand is checked beside `Alive` because a player who has just lost his last card keeps
    // the flag until CheckEndGame runs.
    return player.Alive && !player.ExitInGame && !player.Cards.empty();
}

}  // namespace

const TurnActionRule* TurnAction(RequestType request) {
    using enum RequestType;
    // Static, since callers get a pointer into this table and use it after the call returns.
    static constexpr TurnActionRule Rules[] = {
        {Encome},
        {ForeignAid},
        {Tax},
        {Ransom, 0, true},
        {Assault, 3, true},
        {ChangeMyFaction, 1},
        {ChangeOtherFactions, 2, true},
        {Coup, 7, true},
        {ChangeCard},
        {Anarshist, 5, true},
        {Bazras, 0, true},
    };
    const auto found = std::ranges::find(Rules, request, &TurnActionRule::Request);
    return found == std::end(Rules) ? nullptr : found;
}

void Gain(CoupGame& game, int coins) {
    if (CoupPlayer* p = FindPlayer(game, game.Nobat)) p->Coin += coins;
}

void Pay(CoupGame& game, std::string_view from, int coins) {
    // Takes the price with no floor, unlike PayRansom, so whether the player can afford it has to
    // be settled before the call.
    if (CoupPlayer* p = FindPlayer(game, from)) p->Coin -= coins;
}

void PayRansom(CoupGame& game) {
    for (CoupPlayer& p : game.Players) {
        if (p.Name == game.Nobat) p.Coin += 2;
        // A target with 1 coin ends at 0, not -1.
        if (p.Name == game.TargetPlayer) p.Coin = std::max(0, p.Coin - 2);
    }
}

void ResetConfirms(CoupGame& game) {
    for (CoupPlayer& p : game.Players) p.Confirm = false;
}

bool AllPlayerConfirmed(CoupGame& game) {
    const bool all = std::ranges::all_of(game.Players, [&](const CoupPlayer& p) {
        return p.Confirm || p.Name == game.ActivePlayer || !p.Alive || p.ExitInGame || p.Cards.empty();
    });
    // A true answer uses itself up: with the flags cleared, asking again gives false as long as
    // anybody still has to confirm.
    if (all) ResetConfirms(game);
    return all;
}

void LoseFirstCard(CoupPlayer& player) {
    if (player.Cards.empty()) return;
    // Copied to the lost cards before the erase, which destroys the element.
    player.DestryedCards.push_back(player.Cards.front());
    player.Cards.erase(player.Cards.begin());
}

bool IsValidTarget(const CoupGame& game, std::string_view actor, std::string_view target, RequestType request) {
    const CoupPlayer* self = FindPlayer(game, actor);
    const CoupPlayer* other = FindPlayer(game, target);
    // Both names must be seated, and nobody may aim at himself, whatever the request.
    if (!self || !other || actor == target || !InPlay(*other)) return false;
    if (game.Plus && (request == RequestType::Ransom || request == RequestType::Assault) &&
        other->Faction == self->Faction) {
        // Once everybody left is of one faction, anybody may be hit.
        const bool otherFactionLeft = std::ranges::any_of(
            game.Players, [&](const CoupPlayer& p) { return InPlay(p) && p.Faction != self->Faction; });
        if (otherFactionLeft) return false;
    }
    return true;
}

bool IsValidExchange(const Cards& hand, const Cards& drawn, const Cards& kept) {
    if (kept.size() != hand.size()) return false;
    Cards pool = hand;
    // Each kept card is taken out of the pool, so duplicates are counted. From hand D, A and drawn
    // D, S, keeping D, D passes, while A, A fails at the second A.
    pool.insert(pool.end(), drawn.begin(), drawn.end());
    for (const std::string& card : kept) {
        auto it = std::ranges::find(pool, card);
        if (it == pool.end()) return false;
        pool.erase(it);
    }
    return true;
}

void Exchange(CoupGame& game, CoupPlayer& player, const Cards& kept) {
    Cards pool = player.Cards;
    pool.insert(pool.end(), game.ServerSendedCards.begin(), game.ServerSendedCards.end());
    // Marks slots rather than names, so equal cards stay apart. With hand D, A, drawn D, S and
    // kept D, S, slots 0 and 3 are marked, and A then D go to the deck. `kept` must have passed
    // IsValidExchange, or the number of cards in the game would change.
    std::vector<bool> used(pool.size(), false);
    for (const std::string& card : kept) {
        for (size_t i = 0; i < pool.size(); ++i) {
            if (!used[i] && pool[i] == card) {
                used[i] = true;
                break;
            }
        }
    }
    for (size_t i = 0; i < pool.size(); ++i) {
        if (!used[i]) game.Cards.push_back(pool[i]);
    }
    player.Cards = kept;
    game.ServerSendedCards.clear();
}

bool CheckEndGame(CoupGame& game) {
    int alive = 0;
    Text last;
    for (CoupPlayer& player : game.Players) {
        player.Alive = !player.Cards.empty() && !player.ExitInGame;
        if (player.Alive) {
            ++alive;
            last = player.Name;
        }
    }
    if (alive > 1) return false;
    // If nobody is left the game still ends, with an empty winner.
    game.WinnerPlayer = alive == 1 ? last : Text("");
    game.EndGame = true;
    return true;
}

std::string NextTurn(const CoupGame& game) {
    const int n = static_cast<int>(game.Players.size());
    auto it = std::ranges::find_if(game.Players, [&](const CoupPlayer& p) { return p.Name == game.Nobat; });
    // An unknown turn player gives -1, which makes the search start at seat 0.
    const int k = it == game.Players.end() ? -1 : static_cast<int>(it - game.Players.begin());
    // Running up to n brings the search back to the turn player last. With 4 seats and k = 2 the
    // order is 3, 0, 1, 2, so he gets the turn again only if no one else can play.
    for (int i = 1; i <= n; ++i) {
        const CoupPlayer& p = game.Players[((k + i) % n + n) % n];
        if (InPlay(p)) return p.Name;
    }
    return "";
}

std::string DrawCard(Cards& deck, Random& random) {
    if (deck.empty()) return "";
    const int index = random.Next(0, static_cast<int>(deck.size()));
    // Taken from a random place, so the deck need not be shuffled, and the cards left keep their
    // order.
    std::string card = deck[index];
    deck.erase(deck.begin() + index);
    return card;
}

void SeatPlayers(CoupGame& game, const std::vector<std::string>& order, Random& random) {
    for (size_t i = 0; i < order.size(); ++i) {
        CoupPlayer player;
        player.Name = order[i];
        player.Faction = static_cast<int>(i % 2);
        player.Cards.push_back(DrawCard(game.Cards, random));
        player.Cards.push_back(DrawCard(game.Cards, random));
        game.Players.push_back(std::move(player));
    }
    // Needs at least one name in `order`, as there is no front player otherwise.
    game.Nobat = game.Players.front().Name;
}

bool VoteToCancel(CoupGame& game, const std::string& voter) {
    const CoupPlayer* player = FindPlayer(game, voter);
    if (!player || !player->Alive || player->ExitInGame) return false;
    // A repeated vote is not stored again but still returns true.
    if (std::ranges::find(game.laqv, voter) == game.laqv.end()) game.laqv.push_back(voter);
    return true;
}

const char* CardName(std::string_view card, bool inspector) {
    if (card == "D") return "خزانه‌دار";
    if (card == "A") return "دلال";
    if (card == "B") return "نگهبان";
    if (card == "F") return "راهزن";
    if (card == "S") return inspector ? "بازرس" : "آدمکش";
    return "";
}

}  // namespace pelmix::coup
