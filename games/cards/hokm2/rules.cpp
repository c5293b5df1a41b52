/*
 * Carries a hand from the deal to its score by changing one Hokm2_Game in place. DealHand opens
 * the trump choice, NameTrump the discard, OfferCards each draw round and BeginPlay the tricks;
 * PlayCard closes the hand with a seventh trick, and NextHand starts over. NameTrump, DiscardTwo
 * and PlayCard check the phase and their input before they touch the state. The other steps check
 * no phase, so the caller must run them in that order.
 */
#include "games/cards/hokm2/rules.h"

#include <algorithm>

#include "games/kit/cards/deck.h"
#include "platform/async/random.h"
#include "protocol/game_descriptor.h"

namespace pelmix::hokm2 {
namespace {

constexpr int BiasedDraws = 50;
constexpr int HighCard = 11;
constexpr int FirstDrawnID = 100;

bool SameCard(const Card& a, const Card& b) {
    return a.Khal == b.Khal && a.Index == b.Index;
}

// Draws without putting back, so no card comes twice in a hand. With `high` only the position is
// drawn again, and the card leaves the deck once, after the loop; if every redraw is low too, the
// low card is dealt. An empty deck gives a default card.
Card DrawCard(Hokm2_Game& game, Random& random, bool high = false) {
    Cards& deck = game.All_Cards;
    if (deck.empty()) return {};
    int position = random.Next(static_cast<int>(deck.size()));
    for (int again = 0; high && deck[position].Index < HighCard && again < BiasedDraws; ++again)
        position = random.Next(static_cast<int>(deck.size()));
    Card card{.Khal = deck[position].Khal, .Index = deck[position].Index};
    deck.erase(deck.begin() + position);
    return card;
}

// The counts do not follow the hands by themselves: DiscardTwo and TakeOffered change a hand and
// leave them stale until OfferCards or BeginPlay calls this.
void CountHands(Hokm2_Game& game) {
    game.player1_count = static_cast<int>(game.Player1_Cards.size());
    game.player2_count = static_cast<int>(game.Player2_Cards.size());
}

// The seat must be 0 or 1: here and in the accessors below, everything but 0 reads as the second
// player.
Card& TableCardOf(Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1_Use_card : game.Player2_Use_card;
}
int& TricksOf(Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1_dast : game.Player2_dast;
}
int& PointsOf(Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1_Rounds : game.Player2_Rounds;
}

// The rank by which a card of the led suit compares under a no-trump code: higher wins.
int NoTrumpStrength(const Card& card, std::string_view hokm) {
    // King against ace of the led suit: under "S" 13 beats -100, under "AS" 100 beats 13, under
    // "N" -13 beats -100, and under "AN" 100 beats -13.
    const bool aceHigh = hokm == "AS" || hokm == "AN";
    const bool lowestWins = hokm == "N" || hokm == "AN";
    // The ace is no rank here: it takes every other card or loses to it.
    if (card.Index == 14) return aceHigh ? 100 : -100;
    return lowestWins ? -card.Index : card.Index;
}

}  // namespace

bool IsSuitCode(std::string_view code) {
    return std::ranges::find(SuitCodes, code) != SuitCodes.end();
}
bool IsNoTrumpCode(std::string_view code) {
    return std::ranges::find(NoTrumpCodes, code) != NoTrumpCodes.end();
}

Settings Settings::Of(const Net_primaryRoom& room) {
    return {.Target = room.numdast < 1 ? DefaultTarget : room.numdast, .NoTrumps = room.boolian};
}

std::optional<Seat> SeatOf(const Hokm2_Game& game, std::string_view userId) {
    if (userId == game.Player1) return 0;
    if (userId == game.Player2) return 1;
    return std::nullopt;
}
const Text& PlayerAt(const Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1 : game.Player2;
}
Cards& HandOf(Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1_Cards : game.Player2_Cards;
}
const Cards& HandOf(const Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1_Cards : game.Player2_Cards;
}
Cards& OfferedTo(Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.cards1 : game.cards2;
}
const Cards& OfferedTo(const Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.cards1 : game.cards2;
}
bool& PickedOf(Hokm2_Game& game, Seat seat) {
    return seat == 0 ? game.Player1_picked : game.Player2_picked;
}

Cards MakeDeck() {
    Cards deck;
    for (int rank = 2; rank <= 14; ++rank)
        for (std::string_view khal : {"P", "G", "D", "K"}) deck.push_back({.Khal = std::string(khal), .Index = rank});
    // The order of the two erasures matters. The first removes the 2 of "P" and moves the rest
    // down by one, so the 5 of "G", built at position 13, is then at 12.
    deck.erase(deck.begin());
    deck.erase(deck.begin() + 12);
    return deck;
}

Hokm2_Game NewGame(const std::string& roomId, const std::string& player1, const std::string& player2,
                   const Settings& settings, Random& random) {
    Hokm2_Game game{.sars_nars = settings.NoTrumps,
                    .Player1 = player1,
                    .Player2 = player2,
                    .RoomID = roomId,
                    .Targe_Round = settings.Target};
    // The hakem must be set before the deal, which looks up his seat to favour his first card and
    // gives him the turn.
    game.Hakem = random.Chance(0.5) ? player1 : player2;
    DealHand(game, random);
    // Nothing is named yet in the first hand.
    game.Hokm = Text();
    game.Khal = Text();
    game.last_nobat = Text();
    return game;
}

void DealHand(Hokm2_Game& game, Random& random) {
    game.All_Cards = MakeDeck();
    game.Player1_Cards.clear();
    game.Player2_Cards.clear();
    game.cards1.clear();
    game.cards2.clear();
    game.CardsOutOfPlay.clear();
    // Throws if the hakem is neither of the two players.
    const Seat hakem = SeatOf(game, game.Hakem).value();
    for (int id = 0; id < CardsBeforeTrump; ++id) {
        for (Seat seat : {0, 1}) {
            Card card = DrawCard(game, random, id == 0 && seat == hakem);
            // Both hands get IDs 0 to 4, so an ID names a card only together with its seat.
            card.ID = id;
            HandOf(game, seat).push_back(card);
        }
    }
    game.Nobat = game.Hakem;
    game.State = ChooseTrump;
    game.Start = true;
    game.Player1_picked = game.Player2_picked = game.IsProcessingNextRound = false;
    game.Player1_dast = game.Player2_dast = 0;
    game.sended_Cards = 0;
    game.Khal = "";
    game.Hokm = "";
    game.Player1_Use_card = game.Player2_Use_card = Card{};
    game.last_nobat = "";
    CountHands(game);
}

bool NameTrump(Hokm2_Game& game, std::string_view code) {
    // No-trump codes pass only in a game whose settings allow them. The turn is left with the
    // hakem through the discard and the draw, although both seats act there.
    if (game.State != ChooseTrump || !(IsSuitCode(code) || (game.sars_nars && IsNoTrumpCode(code)))) return false;
    game.Hokm = std::string(code);
    game.State = Discard;
    game.Start = false;
    return true;
}

bool DiscardTwo(Hokm2_Game& game, Seat seat, const Cards& named) {
    Cards& hand = HandOf(game, seat);
    // The five-card condition also stops a second discard, because the first one leaves three
    // cards.
    if (game.State != Discard || hand.size() != CardsBeforeTrump || named.size() != 2 || SameCard(named[0], named[1]))
        return false;
    // Both cards are looked up before either is removed, so a wrong second card cannot leave the
    // hand one short.
    for (const Card& card : named)
        if (std::ranges::none_of(hand, [&](const Card& held) { return SameCard(held, card); })) return false;
    for (const Card& card : named) {
        const auto held = std::ranges::find_if(hand, [&](const Card& each) { return SameCard(each, card); });
        // Copied out before the erasure, which ends the life of what `held` points to.
        game.CardsOutOfPlay.push_back(*held);
        hand.erase(held);
    }
    return true;
}

bool BothDiscarded(const Hokm2_Game& game) {
    return game.Player1_Cards.size() == CardsKept && game.Player2_Cards.size() == CardsKept;
}

void OfferCards(Hokm2_Game& game, Random& random) {
    game.cards1.clear();
    game.cards2.clear();
    // Ten dealt cards leave 40 of the 50, and each round takes four. Ten rounds therefore empty
    // the deck and bring a hand from three cards to thirteen. With fewer than four left, the
    // offers stay empty.
    if (game.All_Cards.size() > 3) {
        for (Seat seat : {0, 1})
            for (int i = 0; i < 2; ++i) OfferedTo(game, seat).push_back(DrawCard(game, random));
    }
    CountHands(game);
    game.Start = false;
    game.Player1_picked = game.Player2_picked = false;
    game.State = Draw;
    game.IsProcessingNextRound = false;
}

void TakeOffered(Hokm2_Game& game, Seat seat, int vaziat) {
    Cards& offered = OfferedTo(game, seat);
    Cards& hand = HandOf(game, seat);
    // A taken offer is cleared below, so a repeated decision of the same round ends here and adds
    // no card.
    if (offered.empty()) return;
    // The first offered card is the shown one and the second the hidden one. A lone card is taken
    // whatever the decision was.
    const bool second = vaziat == 2 && offered.size() == 2;
    hand.push_back(offered[second ? 1 : 0]);
    if (offered.size() == 2) game.CardsOutOfPlay.push_back(offered[second ? 0 : 1]);
    // The size already counts the new card: seat 0 goes from three cards to four and gets 104, and
    // its last is 113. Seat 1 gets 204 to 213. None of these meets the dealt IDs 0 to 4.
    hand.back().ID = (seat == 0 ? FirstDrawnID : 2 * FirstDrawnID) + static_cast<int>(hand.size());
    offered.clear();
}

// Looks at seat 0 alone, which speaks for both only after each seat has taken its card of the
// round.
bool HandsFull(const Hokm2_Game& game) {
    return game.Player1_Cards.size() >= FullHand;
}

void BeginPlay(Hokm2_Game& game) {
    game.cards1.clear();
    game.cards2.clear();
    game.Nobat = game.Hakem;
    // PlayCard refuses cards in this phase; the state must move on to `Play` before the first lead
    // is accepted.
    game.State = PlayBegins;
    game.Start = false;
    game.Khal = "";
    game.sended_Cards = 0;
    CountHands(game);
}

Cards LegalCards(const Hokm2_Game& game, Seat seat) {
    const Cards& hand = HandOf(game, seat);
    Cards legal;
    std::ranges::copy_if(hand, std::back_inserter(legal), [&](const Card& card) { return card.Khal == game.Khal; });
    // The leader may play anything, and so may a follower without the led suit.
    return game.sended_Cards == 0 || legal.empty() ? hand : legal;
}

std::optional<Card> HeldCard(const Hokm2_Game& game, Seat seat, int id) {
    const Cards& hand = HandOf(game, seat);
    const auto held = std::ranges::find(hand, id, &Card::ID);
    if (held == hand.end()) return std::nullopt;
    return *held;
}

bool PlayCard(Hokm2_Game& game, Seat seat, int id) {
    if (game.State != Play || game.Nobat != PlayerAt(game, seat)) return false;
    const Cards legal = LegalCards(game, seat);
    const auto chosen = std::ranges::find(legal, id, &Card::ID);
    if (chosen == legal.end()) return false;
    // A copy, since the card is erased from the hand before it is laid on the table.
    const Card card = *chosen;

    ++game.sended_Cards;
    game.last_nobat = PlayerAt(game, seat);
    if (game.sended_Cards == 1) {
        // A finished trick stays on the table until this next lead, which lets the clients still
        // show both of its cards.
        game.Player1_Use_card = game.Player2_Use_card = Card{};
        game.Khal = card.Khal;
    }
    std::erase_if(HandOf(game, seat), [&](const Card& held) { return held.ID == id; });
    TableCardOf(game, seat) = card;
    game.Nobat = PlayerAt(game, 1 - seat);
    CountHands(game);
    game.Start = false;
    if (game.sended_Cards < 2) {
        game.Server_time = 10;
        return true;
    }

    game.CardsOutOfPlay.push_back(game.Player1_Use_card);
    game.CardsOutOfPlay.push_back(game.Player2_Use_card);
    // The taker must be found before `Khal` is emptied, as the led suit decides every trick
    // without a trump.
    const Seat taker = TrickTaker(game.Player1_Use_card, game.Player2_Use_card, game.Hokm, game.Khal);
    ++TricksOf(game, taker);
    game.last_dast_Winner = game.Nobat = PlayerAt(game, taker);
    game.Khal = "";
    game.sended_Cards = 0;
    if (!HandIsOver(game)) {
        game.Server_time = 12;
        return true;
    }
    const int rivalTricks = TricksOf(game, 1 - taker);
    const bool rivalWasHakem = game.Hakem == PlayerAt(game, 1 - taker);
    // A 7-3 hand gives 1 point. A 7-0 hand gives 3 if the loser was hakem, and 2 if the hakem won
    // it.
    PointsOf(game, taker) += rivalTricks > 0 ? 1 : rivalWasHakem ? 3 : 2;
    game.State = HandOver;
    return true;
}

bool HandIsOver(const Hokm2_Game& game) {
    // Equality is enough: a count grows by one at a time, and PlayCard leaves the `Play` phase as
    // soon as one reaches seven.
    return game.Player1_dast == TricksToWin || game.Player2_dast == TricksToWin;
}

Seat TrickTaker(const Card& one, const Card& two, std::string_view hokm, std::string_view led) {
    if (IsSuitCode(hokm)) {
        // The trump is tried first and the led suit only if neither card is a trump. With trump
        // "P" and "D" led, the 3 of "P" takes the ace of "D"; two trumps compare by rank.
        for (std::string_view strong : {hokm, led}) {
            const bool first = one.Khal == strong, second = two.Khal == strong;
            if (first != second) return first ? 0 : 1;
            if (first) return one.Index > two.Index ? 0 : 1;
        }
        // Reached only when neither card is of the led suit, which PlayCard rules out by taking
        // that suit from the leader's card.
        return 0;
    }
    const bool first = one.Khal == led, second = two.Khal == led;
    if (first != second) return first ? 0 : 1;
    return NoTrumpStrength(one, hokm) > NoTrumpStrength(two, hokm) ? 0 : 1;
}

std::optional<Seat> GameWinner(const Hokm2_Game& game) {
    if (game.Player1_Rounds >= game.Targe_Round) return 0;
    if (game.Player2_Rounds >= game.Targe_Round) return 1;
    return std::nullopt;
}

void NextHand(Hokm2_Game& game, Random& random) {
    // Read before the deal, which sets both trick counts back to zero.
    game.Hakem = game.Player1_dast > game.Player2_dast ? game.Player1 : game.Player2;
    DealHand(game, random);
}

}  // namespace pelmix::hokm2
