/*
 * Carries one hand of the card game through its steps, all of them working on a ShelemGameState
 * that the caller owns. Deal resets the hand, then Bid and PassTurn alternate until one player is
 * left; a shelem may add a round of AskToDouble and AnswerShelem. ChooseHakem then settles the
 * widow, Discard opens play unless there was a double, and PlayCard, TakeTrick and ScoreHand
 * finish the hand. Most steps act on the player at ClientTurn and check his TurnState, so the
 * caller must move the turn between them.
 */
#include "games/cards/shelem/rules.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "games/kit/cards/deck.h"
#include "platform/async/random.h"
#include "protocol/game_descriptor.h"

namespace pelmix::shelem {
namespace {

// A joker carries a suit of its own, as in "s15", and must not count as a card of it.
bool IsOfSuit(Card card, CardSuit suit) {
    return !card.IsJoker() && card.Suit == suit;
}

// Yields at least one part, even for empty text, so parts[0] can be read unchecked. The parts are
// views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// ChooseHakem takes the first player who has not passed, so this is how the double phase names the
// hakem.
void MarkAllPassedBut(ShelemGameState& game, int position) {
    for (int seat = 0; seat < SeatCount; ++seat) game.Clients[seat].Passed = seat != position;
}

}  // namespace

std::string_view SuitName(CardSuit suit) {
    switch (suit) {
        case CardSuit::Spades: return "Spear";
        case CardSuit::Hearts: return "Heart";
        case CardSuit::Diamonds: return "Diamond";
        case CardSuit::Clubs: return "Club";
        case CardSuit::None: break;
    }
    return "None";
}

std::optional<CardSuit> ReadSuitName(std::string_view name) {
    // Reading goes through SuitName, so the two directions cannot drift apart. "None" gives null
    // because SuitOrder does not contain it.
    for (CardSuit suit : SuitOrder)
        if (SuitName(suit) == name) return suit;
    return std::nullopt;
}

std::optional<Card> ReadCard(std::string_view name) {
    return cards::ReadLetterName(name);
}

std::string NameOf(Card card) {
    return cards::LetterName(card);
}

std::vector<std::string> NamesOf(const Hand& hand) {
    std::vector<std::string> names;
    for (Card card : hand) names.push_back(NameOf(card));
    return names;
}

Hand AllGameCards(bool jokers) {
    return cards::MakeDeck({.Suits = SuitOrder, .AceFirst = true, .Jokers = jokers});
}

// The plain cards hold 25 points a suit, 100 in all; the jokers bring that to 135.
int Pts(Card card) {
    if (card.Rank == cards::BigJoker) return 20;
    if (card.Rank == cards::SmallJoker) return 15;
    if (card.Rank == cards::Ace || card.Rank == 10) return 10;
    return card.Rank == 5 ? 5 : 0;
}

int CardsScore(const Hand& cards) {
    // The division drops a remainder. With jokers the hakem's team has 6 cards besides its tricks,
    // so with 3 tricks it holds 18 cards and gets 5 * 4 = 20.
    int points = 5 * (static_cast<int>(cards.size()) / 4);
    for (Card card : cards) points += Pts(card);
    return points;
}

// Goes from the strongest class to the weakest and stops at the first that either card belongs to.
// With hearts as hokm and spades led, a low heart beats any plain spade, and a club beats neither.
bool Beats(Card card, Card other, CardSuit led, CardSuit hokm) {
    // The big joker has to be tried first, or a small joker would win against it.
    for (int joker : {cards::BigJoker, cards::SmallJoker}) {
        if (card.Rank == joker) return true;
        if (other.Rank == joker) return false;
    }
    for (CardSuit strong : {hokm, led}) {
        if (strong == CardSuit::None) continue;
        if (IsOfSuit(card, strong)) return !IsOfSuit(other, strong) || card.Rank > other.Rank;
        if (IsOfSuit(other, strong)) return false;
    }
    // Reached only when neither card is a joker, hokm or of the led suit; cards of different suits
    // then do not beat each other.
    return card.Suit == other.Suit && card.Rank > other.Rank;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    Settings settings{.Jokers = SettingAt(room.BoolianList, 0, false),
                      .AllowJokerLead = SettingAt(room.BoolianList, 1, false)};
    const auto& allowed = settings.Jokers ? WinScoresWithJokers : WinScoresWithoutJokers;
    // The list depends on the jokers: 800 is kept with them, but becomes 665 without.
    settings.WinScore = std::ranges::find(allowed, room.numdast) != allowed.end() ? room.numdast : allowed[1];
    return settings;
}

Numbers NumbersOf(bool jokers) {
    // The cards are 4 * 12 dealt plus the widow. The highest bid is all that a hand can score: 100
    // + 5 * 13 = 165, or 135 + 5 * 13 = 200 with jokers. The stake is twice that.
    return jokers ? Numbers{.Cards = 54, .Widow = 6, .LowestBid = 120, .HighestBid = 200, .Stake = 400}
                  : Numbers{.Cards = 52, .Widow = 4, .LowestBid = 100, .HighestBid = 165, .Stake = 330};
}

ShelemGameState NewGame(const std::string& roomId, const Settings& settings, const std::vector<std::string>& players) {
    ShelemGameState game{.RoomId = roomId,
                         .Jokers = settings.Jokers,
                         .WinScore = settings.WinScore,
                         .AllowJokerLead = settings.AllowJokerLead};
    // Seats alternate between the teams, so partners are two seats apart. Fewer than four players
    // makes at() throw.
    for (int seat = 0; seat < SeatCount; ++seat)
        game.Clients.push_back({.ClientId = players.at(seat), .TeamIndex = seat % 2});
    return game;
}

std::optional<int> PositionOf(const ShelemGameState& game, std::string_view userId) {
    const auto found = std::ranges::find(game.Clients, userId, &ShelemClient::ClientId);
    if (found == game.Clients.end()) return std::nullopt;
    return static_cast<int>(found - game.Clients.begin());
}

Hand& WonCardsOf(ShelemGameState& game, int teamIndex) {
    return teamIndex == 0 ? game.Team1WonCards : game.Team2WonCards;
}
const Hand& WonCardsOf(const ShelemGameState& game, int teamIndex) {
    return teamIndex == 0 ? game.Team1WonCards : game.Team2WonCards;
}

// Scores, scoreboard, ClientTurn and RoundStarterIndex outlive the hand and are left alone.
// Everybody ends up Idle, so nobody is asked to bid until PassTurn is called.
void Deal(ShelemGameState& game, Random& random) {
    game.AvailableCards = AllGameCards(game.Jokers);
    game.Discards.clear();
    game.PlayedCards.clear();
    game.PlaySuit = game.Hokm = CardSuit::None;
    game.GameState = Bidding;
    game.HandsPlayed = 0;
    game.Target = -1;
    game.DeclaredShelem = game.DeclaredDouble = game.InDoublePhase = game.AllPlayersPassed = false;
    game.ShelemDeclarerId.clear();
    game.DoublerId.clear();
    game.Hakem.reset();
    game.Team1WonCards.clear();
    game.Team2WonCards.clear();
    for (ShelemClient& client : game.Clients) {
        client.Cards.clear();
        client.TurnState = Idle;
        client.Passed = false;
        cards::DealTo(game.AvailableCards, client.Cards, CardsDealt, random);
    }
}

int CountPassed(const ShelemGameState& game) {
    return static_cast<int>(std::ranges::count(game.Clients, true, &ShelemClient::Passed));
}

Answer Bid(ShelemGameState& game, int value) {
    const Numbers numbers = NumbersOf(game.Jokers);
    ShelemClient& bidder = game.Clients[game.ClientTurn];
    bidder.TurnState = Idle;
    // Over a target of 120, 125 is valid while 120 and 123 pass. Pass itself is -1 and fails here
    // too, so it needs no case of its own.
    const bool valid =
        value % BidStep == 0 && value >= numbers.LowestBid && value <= numbers.HighestBid && value > game.Target;
    if (!valid) {
        bidder.Passed = true;
        return {Pass};
    }
    game.Target = value;
    if (value < numbers.HighestBid) return {value};

    // Only the highest bid gets here, and nothing can be bid over it.
    game.DeclaredShelem = true;
    game.ShelemDeclarerId = bidder.ClientId;
    // With the other three out, nobody is left who could double, so the bid is announced as an
    // ordinary one.
    if (CountPassed(game) == SeatCount - 1) return {value};
    game.InDoublePhase = true;
    return {Double, true};
}

Answer AnswerShelem(ShelemGameState& game, int value) {
    ShelemClient& asked = game.Clients[game.ClientTurn];
    asked.TurnState = Idle;
    // The declarer cannot double his own shelem, nor can anyone who has already passed, in the
    // bidding or in this phase.
    if (value == Double && !asked.Passed && asked.ClientId != game.ShelemDeclarerId) {
        game.DeclaredDouble = true;
        game.DoublerId = asked.ClientId;
        // The declarer is marked as passed as well, which makes the doubler the hakem.
        MarkAllPassedBut(game, game.ClientTurn);
        game.InDoublePhase = false;
        return {Double};
    }
    asked.Passed = true;
    return {Pass};
}

// Starts one seat after ClientTurn and never returns to it: from 3 it tries 0, 1 and 2. A refusal
// sets Passed, so nobody is asked twice.
std::optional<int> NextDoubleSeat(const ShelemGameState& game) {
    for (int step = 1; step < SeatCount; ++step) {
        const int seat = (game.ClientTurn + step) % SeatCount;
        const ShelemClient& client = game.Clients[seat];
        if (!client.Passed && client.ClientId != game.ShelemDeclarerId) return seat;
    }
    return std::nullopt;
}

void EndDoublePhase(ShelemGameState& game) {
    game.InDoublePhase = false;
    const std::string& hakem = game.DeclaredDouble ? game.DoublerId : game.ShelemDeclarerId;
    // The hakem's id must belong to a seated player, since value() throws on null.
    MarkAllPassedBut(game, PositionOf(game, hakem).value());
}

// Needs a player who has not passed; the iterator is used without a test for the end.
void ChooseHakem(ShelemGameState& game) {
    const auto hakem = std::ranges::find(game.Clients, false, &ShelemClient::Passed);
    const int position = static_cast<int>(hakem - game.Clients.begin());
    game.Hakem = position;
    game.ClientTurn = position;
    for (ShelemClient& client : game.Clients) client.TurnState = Idle;
    if (game.DeclaredDouble) {
        // The widow goes straight to the won cards, because the pile must reach the full deck for
        // a shelem to succeed. The doubler's hand stays at twelve.
        std::ranges::copy(game.AvailableCards, std::back_inserter(WonCardsOf(game, hakem->TeamIndex)));
        game.GameState = Playing;
        hakem->TurnState = MustPlay;
    } else {
        // The hand grows to 16 cards, or 18 with jokers. GameState stays at Bidding until Discard
        // changes it.
        std::ranges::copy(game.AvailableCards, std::back_inserter(hakem->Cards));
        hakem->TurnState = MustDiscard;
    }
    game.AvailableCards.clear();
}

bool Discard(ShelemGameState& game, const std::vector<std::string>& names, Random& random) {
    if (!game.Hakem || std::ssize(names) != NumbersOf(game.Jokers).Widow) return false;
    ShelemClient& hakem = game.Clients[*game.Hakem];
    if (hakem.TurnState != MustDiscard) return false;
    for (const std::string& name : names) {
        const std::optional<Card> card = ReadCard(name);
        auto held = card ? std::ranges::find(hakem.Cards, *card) : hakem.Cards.end();
        // Covers unreadable names and repeated ones too: the first mention removes the card, so
        // the second no longer finds it. Exactly as many cards leave the hand as the widow
        // brought.
        if (held == hakem.Cards.end()) held = hakem.Cards.begin() + random.Next(static_cast<int>(hakem.Cards.size()));
        game.Discards.push_back(*held);
        hakem.Cards.erase(held);
    }
    // The discards count for the hakem's team, both in points and towards holding all cards.
    std::ranges::copy(game.Discards, std::back_inserter(WonCardsOf(game, hakem.TeamIndex)));
    // The hakem is not yet asked to lead; PassTurn with stay does that, and relies on GameState
    // being Playing by then.
    hakem.TurnState = Idle;
    game.GameState = Playing;
    return true;
}

std::string IdlePlay(const ShelemGameState& game, Random& random) {
    const Hand& hand = game.Clients[game.ClientTurn].Cards;
    const Card card = random.Pick(LegalCards(game, hand));
    if (!NeedsDeclaredSuit(game, card)) return NameOf(card);
    return NameOf(card) + "," + std::string(SuitName(LongestSuit(hand)));
}

// Jokers count for no suit, so a hand without plain cards gives Spades.
CardSuit LongestSuit(const Hand& hand) {
    return std::ranges::max(SuitOrder, [&](CardSuit a, CardSuit b) {
        const auto count = [&](CardSuit suit) {
            return std::ranges::count_if(hand, [&](Card card) { return IsOfSuit(card, suit); });
        };
        // The first of equal ones is the greatest.
        return count(a) < count(b);
    });
}

std::vector<std::string> AutomaticDiscard(const ShelemGameState& game, const Hand& hand) {
    const CardSuit longest = LongestSuit(hand);
    Hand order = hand;
    // Sorts by group and then by rank. If four cards must go, hearts are longest and only three
    // plain cards lie outside them, those three go first and the lowest heart is the fourth.
    std::ranges::stable_sort(order, {}, [&](Card card) {
        return std::pair(card.IsJoker() ? 2 : IsOfSuit(card, longest) ? 1 : 0, card.Rank);
    });
    // The minimum keeps resize from filling up a short hand with default cards.
    order.resize(std::min<std::size_t>(order.size(), NumbersOf(game.Jokers).Widow));
    return NamesOf(order);
}

CardSuit LedSuit(const ShelemGameState& game) {
    if (game.PlayedCards.empty()) return CardSuit::None;
    const Card first = game.PlayedCards.front().card;
    return first.IsJoker() ? game.Hokm : first.Suit;
}

// A joker counts as a card of the hokm. When hokm is led, a hand whose only hokm is a joker must
// play it; when another suit is led, a joker may be played only by a hand void in that suit.
// Whether the card is in the hand is not checked here.
bool CanPlay(const ShelemGameState& game, const Hand& hand, Card card) {
    if (!game.PlayedCards.empty()) {
        const CardSuit led = LedSuit(game);
        const bool follows = std::ranges::any_of(hand, [&](Card held) {
            return IsOfSuit(held, led) || (held.IsJoker() && led == game.Hokm && led != CardSuit::None);
        });
        if (!card.IsJoker()) return !follows || card.Suit == led;
        if (game.Hokm == CardSuit::None) return false;
        return !follows || led == game.Hokm;
    }
    if (!card.IsJoker() || game.Hokm != CardSuit::None || game.AllowJokerLead) return true;
    // A hand of nothing but jokers may lead one even where that is not allowed, as it would
    // otherwise have no move.
    return std::ranges::all_of(hand, &Card::IsJoker);
}

// Not empty for a hand that has cards, provided the hokm is set once a trick is under way, as
// PlayCard sees to. IdlePlay picks from the result without a test.
Hand LegalCards(const ShelemGameState& game, const Hand& hand) {
    Hand legal;
    std::ranges::copy_if(hand, std::back_inserter(legal), [&](Card card) { return CanPlay(game, hand, card); });
    return legal;
}

bool NeedsDeclaredSuit(const ShelemGameState& game, Card card) {
    return card.IsJoker() && game.PlayedCards.empty() && game.Hokm == CardSuit::None;
}

// All checks come before the first change, so a play that is ignored or refused leaves the game as
// it was, and the robot's version can try again.
CardPlay PlayCard(ShelemGameState& game, std::string_view data) {
    const std::vector<std::string_view> parts = Split(data);
    const std::optional<Card> card = ReadCard(parts[0]);
    ShelemClient& player = game.Clients[game.ClientTurn];
    if (!card || card->Rank == 0 || player.TurnState != MustPlay) return {};
    const auto held = std::ranges::find(player.Cards, *card);
    if (held == player.Cards.end()) return {};

    std::optional<CardSuit> hokm;
    if (NeedsDeclaredSuit(game, *card)) {
        hokm = parts.size() > 1 ? ReadSuitName(parts[1]) : std::nullopt;
        if (!hokm) return {PlayOutcome::Refused};
    }
    if (!CanPlay(game, player.Cards, *card)) return {PlayOutcome::Refused};

    CardPlay result{PlayOutcome::Played};
    if (game.Hokm == CardSuit::None) {
        // A plain card that opens the hand makes its own suit the hokm; a suit sent along with it
        // has no effect. This must come before LedSuit below, which answers with the hokm for a
        // led joker.
        game.Hokm = hokm.value_or(card->Suit);
        result.SetsHokm = true;
    }
    // Removed only after CanPlay, which judges the card against the full hand.
    player.Cards.erase(held);
    player.TurnState = HasPlayed;
    game.PlayedCards.push_back({*card, player.ClientId});
    game.PlaySuit = IsTrickComplete(game) ? CardSuit::None : LedSuit(game);
    return result;
}

bool IsTrickComplete(const ShelemGameState& game) {
    return game.PlayedCards.size() == SeatCount;
}

// Needs at least one card on the table. The leader holds the trick until a later card beats the
// best so far, so a card neither of the led suit nor hokm cannot win unless it is a joker.
int TrickWinnerPosition(const ShelemGameState& game) {
    const CardSuit led = LedSuit(game);
    std::size_t best = 0;
    for (std::size_t i = 1; i < game.PlayedCards.size(); ++i) {
        if (Beats(game.PlayedCards[i].card, game.PlayedCards[best].card, led, game.Hokm)) best = i;
    }
    return PositionOf(game, game.PlayedCards[best].player).value();
}

void TakeTrick(ShelemGameState& game) {
    // Must be found before the table is cleared. The winner's TurnState is not touched; PassTurn
    // with stay asks him to lead.
    const int winner = TrickWinnerPosition(game);
    Hand& won = WonCardsOf(game, game.Clients[winner].TeamIndex);
    for (const PlayedCard& played : game.PlayedCards) won.push_back(played.card);
    game.PlayedCards.clear();
    game.PlaySuit = CardSuit::None;
    ++game.HandsPlayed;
    game.ClientTurn = winner;
}

// To be called once a hand, before Deal clears the piles and the hakem.
void ScoreHand(ShelemGameState& game) {
    const Numbers numbers = NumbersOf(game.Jokers);
    const int hakemTeam = game.Hakem ? game.Clients[*game.Hakem].TeamIndex : 0;
    const Hand& hakemWon = WonCardsOf(game, hakemTeam);
    const int pH = CardsScore(hakemWon);
    const int pO = CardsScore(WonCardsOf(game, 1 - hakemTeam));
    // Widow or discards are in the pile too, so a full count means all twelve tricks: 48 + 4 = 52,
    // or 48 + 6 = 54.
    const bool allCards = std::ssize(hakemWon) == numbers.Cards;
    const int target = game.Target;
    const int stake = numbers.Stake * (game.DeclaredDouble ? 2 : 1);

    int gainH = 0, gainO = 0;
    // All or nothing: the points taken do not help the hakem's team. After a double the hakem is
    // the doubler, so his team is the one that must take everything, for 660 or 800.
    if (game.DeclaredShelem) {
        gainH = allCards ? stake : -stake;
        gainO = allCards ? 0 : pO;
    } else if (allCards) {
        gainH = 2 * target;
    } else if (pH >= target) {
        gainH = pH;
        gainO = pO;
    } else {
        gainH = -target;
        // Having failed a bid of 120 with 70 points to 95, the hakem's team loses 120 and the
        // others get 190. At 90 to 75 under a bid of 100 they get just 75.
        gainO = pO > pH ? 2 * pO : pO;
    }
    const int gain1 = hakemTeam == 0 ? gainH : gainO;
    const int gain2 = hakemTeam == 0 ? gainO : gainH;
    game.Team1Score += gain1;
    game.Team2Score += gain2;

    // Each list gets one entry a hand, so equal indexes mean the same hand. The scores are the
    // card points taken, not the gains: a lost shelem may show 150 there while the total falls by
    // 330.
    Scoreboard& board = game.ScoreboardData;
    board.targets[hakemTeam].data.push_back(target);
    board.targets[1 - hakemTeam].data.push_back(0);
    board.scores[0].data.push_back(hakemTeam == 0 ? pH : pO);
    board.scores[1].data.push_back(hakemTeam == 0 ? pO : pH);
    board.totals[0].data.push_back(game.Team1Score);
    board.totals[1].data.push_back(game.Team2Score);
    board.hakems.push_back(game.Hakem ? game.Clients[*game.Hakem].ClientId : "");
    board.succeeded.push_back(game.DeclaredShelem ? allCards : gainH > 0);
}

bool IsGameOver(const ShelemGameState& game) {
    const int win = game.WinScore;
    // A lead as large as the winning score also ends the game. Totals can be negative: at 665, a
    // standing of 300 to -365 is enough.
    return game.Team1Score >= win || game.Team2Score >= win || std::abs(game.Team1Score - game.Team2Score) >= win;
}

int WinningTeam(const ShelemGameState& game) {
    if (game.Team1Score != game.Team2Score) return game.Team1Score > game.Team2Score ? 0 : 1;
    // A tie goes to the team of the last hand's hakem, who must still be seated under the same id.
    // Without one it goes to team 0.
    const std::vector<std::string>& hakems = game.ScoreboardData.hakems;
    if (hakems.empty() || hakems.back().empty()) return 0;
    return game.Clients[PositionOf(game, hakems.back()).value()].TeamIndex;
}

std::vector<std::string> PlayersOf(const ShelemGameState& game, int teamIndex) {
    std::vector<std::string> players;
    for (const ShelemClient& client : game.Clients)
        if (client.TeamIndex == teamIndex && !client.ClientId.empty()) players.push_back(client.ClientId);
    return players;
}

void PassTurn(ShelemGameState& game, bool stay) {
    for (ShelemClient& client : game.Clients) client.TurnState = Idle;
    // Passed keeps its marks during play, where all but the hakem still have it. Skipping them
    // then would hand every turn to the hakem.
    const bool bidding = game.GameState == Bidding;
    if (!stay) game.ClientTurn = NextInTurn(game.ClientTurn);
    // Whoever passed is out of the bidding; the bidding itself ends before all four have.
    while (bidding && game.Clients[game.ClientTurn].Passed) game.ClientTurn = NextInTurn(game.ClientTurn);
    game.Clients[game.ClientTurn].TurnState = bidding ? MustBid : MustPlay;
}

// ClientTurn moves as well, because AnswerShelem takes the answer from that seat and
// NextDoubleSeat counts on from it.
void AskToDouble(ShelemGameState& game, int position) {
    for (ShelemClient& client : game.Clients) client.TurnState = Idle;
    game.ClientTurn = position;
    game.Clients[position].TurnState = MustBid;
}

std::optional<int> ReadWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "120 " and "+120" give null, as do empty text and
    // values too large for int. "-3" is read, and is Double.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool Discard(ShelemGameState& game, const std::vector<std::string>& names, bool robot, Random& random) {
    if (Discard(game, names, random)) return true;
    const ShelemClient& hakem = game.Clients[game.ClientTurn];
    // The first try fails only without a change, so the second starts from the same hand. It names
    // the right number of cards, all held.
    return robot && hakem.TurnState == MustDiscard && Discard(game, AutomaticDiscard(game, hakem.Cards), random);
}

CardPlay PlayCard(ShelemGameState& game, std::string_view data, bool robot, Random& random) {
    const CardPlay result = PlayCard(game, data);
    // The state is tested so that a robot who has no card due does not play one.
    if (result.Outcome == PlayOutcome::Played || !robot || game.Clients[game.ClientTurn].TurnState != MustPlay) {
        return result;
    }
    return PlayCard(game, IdlePlay(game, random));
}

}  // namespace pelmix::shelem
