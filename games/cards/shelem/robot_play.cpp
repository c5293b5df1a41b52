/*
 * Chooses the card a robot plays and builds the complete move for the player whose turn it is,
 * with a plainer variant that does without this reasoning. A ShelemAI is built afresh for each
 * choice: its constructor works out which cards are unseen, who is void where and how hard to
 * press, and Decide then picks a set of rules by the number of cards on the table. Between choices
 * only the caller's RoundMemory persists, and it gathers voids from the trick lying on the table
 * at each call. A rule only proposes a card; Decide checks it against the legal ones.
 */
#include "games/cards/shelem/robot_play.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "games/cards/shelem/robot.h"
#include "platform/text/strings.h"

namespace pelmix::shelem {
namespace {

using MaybeCard = std::optional<Card>;

bool Has(const Hand& cards, Card card) {
    return std::ranges::find(cards, card) != cards.end();
}
Card LowestOf(const Hand& cards) {
    return *std::ranges::min_element(cards, {}, &Card::Rank);
}
Card HighestOf(const Hand& cards) {
    // The last of equal ones, as a stable sort would put it.
    Card best = cards.front();
    for (Card card : cards)
        if (card.Rank >= best.Rank) best = card;
    return best;
}
Hand Where(const Hand& cards, const std::function<bool(Card)>& keep) {
    Hand found;
    std::ranges::copy_if(cards, std::back_inserter(found), keep);
    return found;
}
MaybeCard LowestWhere(const Hand& cards, const std::function<bool(Card)>& keep) {
    const Hand found = Where(cards, keep);
    return found.empty() ? MaybeCard() : LowestOf(found);
}
bool IsPlain(Card card, CardSuit suit) {
    return !card.IsJoker() && card.Suit == suit;
}

// Learns the voids that the trick on the table shows, after forgetting a past hand.
std::array<std::set<CardSuit>, SeatCount> SyncMemory(const ShelemGameState& game, RoundMemory& memory) {
    const int pile = static_cast<int>(game.Team1WonCards.size() + game.Team2WonCards.size());
    // Both counts are taken to grow within a hand, so a drop in either means a new hand, whose
    // voids must start empty.
    if (game.HandsPlayed < memory.LastHandsPlayed || pile < memory.LastPileTotal) memory.Reset();
    const auto& trick = game.PlayedCards;
    if (trick.size() >= 2 && game.Hokm != CardSuit::None) {
        const CardSuit led = trick.front().card.IsJoker() ? game.Hokm : trick.front().card.Suit;
        for (std::size_t i = 1; i < trick.size() && led != CardSuit::None; ++i) {
            const Card card = trick[i].card;
            const std::optional<int> seat = PositionOf(game, trick[i].player);
            // Jokers belong to hokm. When hokm is led, a joker follows suit and shows nothing,
            // while a plain card of another suit shows a void. When a side suit is led, both a
            // joker and another suit show one.
            const bool shows =
                led == game.Hokm ? !card.IsJoker() && card.Suit != game.Hokm : card.IsJoker() || card.Suit != led;
            if (seat && shows) memory.Voids[*seat].insert(led);
        }
    }
    memory.LastHandsPlayed = game.HandsPlayed;
    memory.LastPileTotal = pile;
    return memory.Voids;
}

class ShelemAI {
public:
    // The order matters: `_seen` must be complete before `_unseen` is drawn from the deck, and the
    // contract arithmetic below sums `_unseen`. SyncMemory also runs here, so building the object
    // updates the caller's memory whatever card is played later.
    ShelemAI(const ShelemGameState& game, int position, RoundMemory& memory)
        : _game(game),
          _hand(game.Clients[position].Cards),
          _hokm(game.Hokm),
          _handsPlayed(game.HandsPlayed),
          _me(position),
          _partner((position + 2) % 4),
          _opp1((position + 1) % 4),
          _opp2((position + 3) % 4) {
        const int team = game.Clients[position].TeamIndex;
        _isHakemTeam = game.Hakem && game.Clients[*game.Hakem].TeamIndex == team;
        for (const Hand* pile : {&game.Team1WonCards, &game.Team2WonCards})
            _seen.insert(_seen.end(), pile->begin(), pile->end());
        for (const PlayedCard& played : game.PlayedCards) _seen.push_back(played.card);
        for (Card card : AllGameCards(game.Jokers))
            if (!Has(_seen, card) && !Has(_hand, card)) _unseen.push_back(card);
        _voids = SyncMemory(game, memory);
        _myPts = CardsScore(WonCardsOf(game, team));
        _oppPts = CardsScore(WonCardsOf(game, 1 - team));

        const int target = game.Target;
        const int left = 12 - _handsPlayed;
        if (target >= 1 && game.Hakem) {
            if (_isHakemTeam) {
                int f = 0, g = 0;
                for (Card card : _unseen) f += Pts(card);
                for (Card card : _hand) g += Pts(card);
                const int need = target - _myPts;
                // Desperate means that the points still open barely, if at all, cover the need.
                // With 3 tricks left and 30 card points open, the limit is 30 + 15 - 10 = 35, so a
                // need of 40 sets the flag and a need of 35 does not.
                _desperate = need > 0 && need > f + g + TrickPts() + 5 * left - 10;
                // The hakem's team presses when it needs more than 9 points per trick left, for
                // instance 40 with 4 left, when the rivals have collected much, or in the last
                // three tricks.
                _aggressive = need > 9 * left || _oppPts >= (game.Jokers ? 90 : 70) || _handsPlayed > 8;
            } else {
                _aggressive = _myPts >= (game.Jokers ? 85 : 65) || _oppPts >= target - 15 || _handsPlayed > 8;
            }
        } else {
            _aggressive = _handsPlayed > 8;
        }
    }

    // A rule may propose nothing, and its card is checked against the legal ones; the lowest legal
    // card covers both cases. A forced card skips the rules. With no legal card the first of the
    // hand is returned, so the hand must not be empty.
    RobotPlay Decide() {
        const Hand p = LegalCards(_game, _hand);
        if (p.empty()) return {_hand.front()};
        if (p.size() == 1) return Named(p.front());
        MaybeCard chosen;
        switch (_game.PlayedCards.size()) {
            case 0: chosen = Lead(p); break;
            case 1: chosen = Second(p); break;
            case 2: chosen = Third(p); break;
            default: chosen = Fourth(p); break;
        }
        return Named(chosen && Has(p, *chosen) ? *chosen : LowestOf(p));
    }

private:
    // OpeningLeadAsHakem leaves its suit in `_preferredHokm`. When a single legal card made Decide
    // skip the rules, that is still None and the suit is chosen here.
    RobotPlay Named(Card card) const {
        RobotPlay play{card};
        if (NeedsDeclaredSuit(_game, card))
            play.Hokm = _preferredHokm != CardSuit::None ? _preferredHokm : ChooseBestHokm(_hand);
        return play;
    }

    // Knowledge.
    int TrickPts() const {
        int points = 0;
        for (const PlayedCard& played : _game.PlayedCards) points += Pts(played.card);
        return points;
    }
    bool IsTrump(Card card) const { return card.IsJoker() || (_hokm != CardSuit::None && card.Suit == _hokm); }
    bool IsSide(Card card) const { return !card.IsJoker() && !IsTrump(card); }
    // A joker counts as a hokm card, so a hand with only a joker there is not void in hokm.
    bool IsVoid(CardSuit suit) const {
        if (suit == _hokm)
            return std::ranges::none_of(_hand, [&](Card card) { return IsPlain(card, suit) || card.IsJoker(); });
        return std::ranges::none_of(_hand, [&](Card card) { return IsPlain(card, suit); });
    }
    bool IsPartner(const std::string& player) const { return PositionOf(_game, player) == _partner; }
    int OthersHold(CardSuit suit) const {
        return static_cast<int>(std::ranges::count_if(_unseen, [&](Card card) { return IsPlain(card, suit); }));
    }
    int TrumpsOutstanding() const {
        if (_hokm == CardSuit::None) return 0;
        return static_cast<int>(std::ranges::count_if(_unseen, [&](Card card) { return IsTrump(card); }));
    }
    bool UnseenJoker() const { return std::ranges::any_of(_unseen, &Card::IsJoker); }
    // Asks only about cards not yet seen. A higher card on the table does not count, so Second and
    // Third look for masters among cards that already beat the trick. A side card can be a master
    // and still be ruffed, and a hokm card is no master while a joker is unseen.
    bool IsMaster(Card card) const {
        if (card.Rank == cards::BigJoker) return true;
        if (card.Rank == cards::SmallJoker)
            return std::ranges::none_of(_unseen, [](Card c) { return c.Rank == cards::BigJoker; });
        if (card.Suit == _hokm && _hokm != CardSuit::None) {
            return !UnseenJoker() &&
                   std::ranges::none_of(_unseen, [&](Card c) { return IsPlain(c, _hokm) && c.Rank > card.Rank; });
        }
        return std::ranges::none_of(_unseen, [&](Card c) { return IsPlain(c, card.Suit) && c.Rank > card.Rank; });
    }
    bool IsPlayerVoid(int seat, CardSuit suit) const { return seat >= 0 && seat < 4 && _voids[seat].contains(suit); }
    bool IsSafeMasterLead(Card card) const {
        if (!IsMaster(card)) return false;
        if (card.IsJoker() || card.Suit == _hokm || TrumpsOutstanding() == 0) return true;
        for (int seat = 0; seat < 4; ++seat)
            if (seat != _me && IsPlayerVoid(seat, card.Suit)) return false;
        // With no known void, the number of cards others still hold stands in for the risk of a
        // ruff: three are required in the first five tricks, one later.
        return OthersHold(card.Suit) >= (_handsPlayed < 5 ? 3 : 1);
    }
    bool IsGone(CardSuit suit, int rank) const {
        return std::ranges::any_of(_seen, [&](Card c) { return IsPlain(c, suit) && c.Rank == rank; });
    }
    bool InMyHand(CardSuit suit, int rank) const {
        return std::ranges::any_of(_hand, [&](Card c) { return IsPlain(c, suit) && c.Rank == rank; });
    }
    // Sorted rising, with jokers included when the suit is hokm. SuitCards sorts falling and
    // leaves jokers out, so the two are not interchangeable.
    Hand SuitPlayable(const Hand& p, CardSuit suit) const {
        Hand found = Where(p, [&](Card c) { return IsPlain(c, suit) || (suit == _hokm && c.IsJoker()); });
        std::ranges::stable_sort(found, {}, &Card::Rank);
        return found;
    }
    static MaybeCard LowestNonPts(const Hand& cards) {
        return LowestWhere(cards, [](Card c) { return !c.IsJoker() && Pts(c) == 0; });
    }
    static Hand SuitCards(const Hand& cards, CardSuit suit) {
        Hand found = Where(cards, [&](Card c) { return IsPlain(c, suit); });
        std::ranges::stable_sort(found, std::greater{}, &Card::Rank);
        return found;
    }
    CardSuit LedSuit() const {
        const Card first = _game.PlayedCards.front().card;
        return first.IsJoker() ? _hokm : first.Suit;
    }
    bool Beats(Card card, Card other) const { return shelem::Beats(card, other, LedSuit(), _hokm); }

    // Leading.
    MaybeCard Lead(const Hand& p) {
        if (_hokm == CardSuit::None) return OpeningLeadAsHakem(p);
        const Hand side = Where(p, [&](Card c) { return IsSide(c); });
        const Hand pointMasters = Where(side, [&](Card c) { return Pts(c) > 0 && IsSafeMasterLead(c); });
        if (!pointMasters.empty())
            return *std::ranges::max_element(pointMasters, {}, [](Card c) { return std::pair(Pts(c), c.Rank); });
        const Hand plainMasters = Where(side, [&](Card c) { return Pts(c) == 0 && IsSafeMasterLead(c); });
        if (!plainMasters.empty()) return HighestOf(plainMasters);
        if (_isHakemTeam && ShouldDrawTrumps())
            if (MaybeCard card = TrumpLead(p)) return card;
        if (!_isHakemTeam)
            if (MaybeCard card = LeadToPartnerRuff(p)) return card;
        if (_isHakemTeam && TrumpsOutstanding() > 0)
            if (MaybeCard card = LowestWhere(p, [&](Card c) { return IsTrump(c) && IsMaster(c); })) return card;
        // A short suit is worth emptying only with trumps left to ruff, hence more than one. If
        // the proposed suit is dangerous the whole rule is dropped, without trying the next short
        // suit.
        if (std::ranges::count_if(_hand, [&](Card c) { return IsTrump(c); }) > 1)
            if (MaybeCard card = ShortSuitLead(p); card && !DangerousLead(card->Suit)) return card;
        if (MaybeCard card = LongSuitLowLead(p)) return card;
        return SafeLead(p);
    }

    // The suit chosen here is remembered because Named must declare the same one when a joker is
    // led. Without the ace, king and queen together lead the king, a suit under five cards leads
    // its top, and a longer one leads its lowest card without points.
    MaybeCard OpeningLeadAsHakem(const Hand& p) {
        const CardSuit a = _preferredHokm = ChooseBestHokm(_hand);
        if (_game.Jokers && _game.AllowJokerLead) {
            const Hand jokers = Where(p, &Card::IsJoker);
            if (!jokers.empty()) return HighestOf(jokers);
        }
        const Hand t = SuitCards(p, a);
        if (t.empty()) {
            const Hand plain = Where(p, [](Card c) { return !c.IsJoker(); });
            return plain.empty() ? p.front() : HighestOf(plain);
        }
        const int jo = _game.Jokers ? static_cast<int>(std::ranges::count_if(_unseen, &Card::IsJoker)) : 0;
        const auto holds = [&](int rank) { return std::ranges::any_of(t, [&](Card c) { return c.Rank == rank; }); };
        if (!holds(cards::Ace)) {
            if (holds(cards::King) && holds(cards::Queen)) return *std::ranges::find(t, cards::King, &Card::Rank);
            if (t.size() < 5) return t.front();
            const MaybeCard low = LowestWhere(t, [](Card c) { return Pts(c) == 0; });
            return low ? low : t.front();
        }
        if (jo > 0 && holds(cards::King) && t.size() > 4)
            if (MaybeCard low = LowestWhere(t, [](Card c) { return c.Rank < 10 && Pts(c) == 0; })) return low;
        return *std::ranges::find(t, cards::Ace, &Card::Rank);
    }

    // Drawing needs at least three trumps in hand and some outstanding. It then pays when the
    // robot holds more than all others together, such as five against four, or has two cards among
    // the jokers and the queen or higher.
    bool ShouldDrawTrumps() const {
        if (_hokm == CardSuit::None) return false;
        const Hand mine = Where(_hand, [&](Card c) { return IsTrump(c); });
        const int out = TrumpsOutstanding();
        if (mine.size() < 3 || out == 0) return false;
        if (std::ssize(mine) >= out + 1) return true;
        if (std::ranges::count_if(mine, [](Card c) { return c.IsJoker() || c.Rank >= cards::Queen; }) > 1) return true;
        if (std::ranges::none_of(mine, &Card::IsJoker)) return false;
        return InMyHand(_hokm, cards::Ace);
    }

    MaybeCard TrumpLead(const Hand& p) const {
        if (_hokm == CardSuit::None) return std::nullopt;
        const Hand t = SuitCards(p, _hokm);
        const bool jo = UnseenJoker();
        const auto find = [&](const Hand& cards, int rank) {
            const auto found = std::ranges::find(cards, rank, &Card::Rank);
            return found == cards.end() ? MaybeCard() : *found;
        };
        if (!jo)
            if (MaybeCard ace = find(t, cards::Ace)) return ace;
        if (_handsPlayed > 6 || TrumpsOutstanding() < 4)
            if (MaybeCard big = find(p, cards::BigJoker)) return big;
        const bool bigUnseen = std::ranges::any_of(_unseen, [](Card c) { return c.Rank == cards::BigJoker; });
        if (!bigUnseen && _handsPlayed > 5)
            if (MaybeCard small = find(p, cards::SmallJoker)) return small;
        // Here `Out` means out of the others' hands: played already or held by the robot.
        const bool aceOut = IsGone(_hokm, cards::Ace) || InMyHand(_hokm, cards::Ace);
        const bool kingOut = IsGone(_hokm, cards::King) || InMyHand(_hokm, cards::King);
        if (!jo && aceOut)
            if (MaybeCard king = find(t, cards::King)) return king;
        if (aceOut && !jo && kingOut)
            if (MaybeCard queen = find(t, cards::Queen)) return queen;
        // Low trumps are led only from at least four, or from three while a joker is still unseen.
        if (t.size() < 3 || (t.size() == 3 && !jo)) return std::nullopt;
        return LowestWhere(t, [](Card c) { return c.Rank < 10 && Pts(c) == 0; });
    }

    MaybeCard LeadToPartnerRuff(const Hand& p) const {
        if (_hokm == CardSuit::None || TrumpsOutstanding() == 0) return std::nullopt;
        for (CardSuit suit : SuitOrder) {
            // The partner must be known void so that he can ruff, and `_opp2`, the rival who plays
            // next, must not be, since he could ruff first. Point cards and masters are kept out
            // of this lead, as the trick may still be lost.
            if (suit == _hokm || !IsPlayerVoid(_partner, suit) || IsPlayerVoid(_opp2, suit)) continue;
            if (MaybeCard card =
                    LowestWhere(p, [&](Card c) { return IsPlain(c, suit) && Pts(c) == 0 && !IsMaster(c); }))
                return card;
        }
        return std::nullopt;
    }

    bool DangerousLead(CardSuit suit) const {
        if (suit == _hokm || TrumpsOutstanding() == 0) return false;
        return IsPlayerVoid(_opp1, suit) || IsPlayerVoid(_opp2, suit);
    }

    // The side suits of p by first appearance, with their cards.
    std::vector<Hand> SideGroups(const Hand& p) const {
        std::vector<Hand> groups;
        for (Card card : p) {
            if (!IsSide(card)) continue;
            const auto group = std::ranges::find_if(groups, [&](const Hand& g) { return g.front().Suit == card.Suit; });
            if (group == groups.end())
                groups.push_back({card});
            else
                group->push_back(card);
        }
        return groups;
    }

    MaybeCard ShortSuitLead(const Hand& p) const {
        std::vector<Hand> groups = SideGroups(p);
        std::erase_if(groups, [](const Hand& g) { return g.size() >= 3; });
        std::ranges::stable_sort(groups, {}, &Hand::size);
        for (const Hand& group : groups)
            if (MaybeCard card = LowestWhere(group, [](Card c) { return Pts(c) == 0 && c.Rank < cards::King; }))
                return card;
        return std::nullopt;
    }

    MaybeCard LongSuitLowLead(const Hand& p) const {
        std::vector<Hand> groups = SideGroups(p);
        // Groups need three cards and a top rank above 11, so that a low lead keeps the high card
        // for later. Unlike the short suit rule, a dangerous suit is skipped on its own and the
        // next one tried.
        std::erase_if(groups, [](const Hand& g) { return g.size() < 3 || HighestOf(g).Rank <= 11; });
        std::ranges::stable_sort(groups, std::greater{}, &Hand::size);
        for (const Hand& group : groups) {
            if (DangerousLead(group.front().Suit)) continue;
            if (MaybeCard card = LowestWhere(group, [](Card c) { return Pts(c) == 0 && c.Rank < 10; })) return card;
        }
        return std::nullopt;
    }

    MaybeCard SafeLead(const Hand& p) const {
        const Hand side = Where(p, [&](Card c) { return IsSide(c); });
        if (side.empty()) {
            const MaybeCard plain = LowestWhere(p, [](Card c) { return !c.IsJoker(); });
            return plain ? plain : p.front();
        }
        // Filters go from strict to loose, and the first that leaves a card decides. If all side
        // cards are masters with points, none does and the lowest of them is led.
        for (const auto& keep : std::initializer_list<std::function<bool(Card)>>{
                 [&](Card c) { return Pts(c) == 0 && !IsMaster(c) && !DangerousLead(c.Suit); },
                 [&](Card c) { return Pts(c) == 0 && !IsMaster(c); }, [](Card c) { return Pts(c) == 0; },
                 [&](Card c) { return !IsMaster(c); }}) {
            if (MaybeCard card = LowestWhere(side, keep)) return card;
        }
        return LowestOf(side);
    }

    // Following.
    MaybeCard Second(const Hand& p) const {
        const Card lc = _game.PlayedCards.front().card;
        const CardSuit es = LedSuit();
        const int pts = TrickPts();
        if (IsVoid(es)) return VoidPlay(p, lc, es, pts, 2);
        const Hand s = SuitPlayable(p, es);
        const Hand w = Where(s, [&](Card c) { return Beats(c, lc); });
        if (!w.empty()) {
            const MaybeCard m = LowestWhere(w, [&](Card c) { return IsMaster(c); });
            // The lowest winning master is held back only when the trick has no points, the robot
            // is not pressing and the partner may still take it.
            if (m && (pts > 0 || _aggressive || !PartnerCanWinAsLast(es, lc))) return m;
            // Without a master a win can be overtaken, so it is tried only for 10 points or more
            // that the partner is not expected to get, or for 5 when desperate.
            if (!m && ((pts >= 10 && !PartnerCanWinAsLast(es, lc)) || (_desperate && pts >= 5))) return LowestOf(w);
        }
        if (MaybeCard low = LowestNonPts(s)) return low;
        return s.empty() ? MaybeCard() : LowestOf(s);
    }

    MaybeCard Third(const Hand& p) const {
        const CardSuit es = LedSuit();
        const int pts = TrickPts();
        PlayedCard wc = _game.PlayedCards[0];
        if (Beats(_game.PlayedCards[1].card, wc.card)) wc = _game.PlayedCards[1];
        const Hand s = SuitPlayable(p, es);
        const Hand w = Where(s, [&](Card c) { return Beats(c, wc.card); });
        const auto lowestOfSuit = [&]() -> MaybeCard {
            if (MaybeCard low = LowestNonPts(s)) return low;
            return s.empty() ? MaybeCard() : LowestOf(s);
        };
        if (IsPartner(wc.player)) {
            // Only `_opp2` still has to play. He may ruff a side suit when trumps are outstanding
            // and he is known void, or when no one else holds the led suit.
            const bool needHigh =
                es != _hokm && TrumpsOutstanding() >= 1 && (IsPlayerVoid(_opp2, es) || OthersHold(es) == 0);
            // A partner's master with no ruff in sight gets points. Otherwise a robot that is void
            // may ruff over its own partner to secure more than 4 points.
            if (IsMaster(wc.card) && (es == _hokm || !needHigh)) return FeedPoints(p, es);
            if (IsVoid(es)) {
                if (pts > 4 || _aggressive)
                    if (MaybeCard ruff = RuffCard(p, wc.card, needHigh)) return ruff;
                return DiscardSmart(p);
            }
            if (MaybeCard m = LowestWhere(w, [&](Card c) { return IsMaster(c); })) return m;
            if (!w.empty() && (pts > 9 || _aggressive)) return HighestOf(w);
            return lowestOfSuit();
        }
        if (IsVoid(es)) return VoidPlay(p, wc.card, es, pts, 3);
        if (!w.empty()) {
            if (MaybeCard m = LowestWhere(w, [&](Card c) { return IsMaster(c); })) return m;
            if (pts > 4 || _aggressive) return HighestOf(w);
            if (LowestOf(w).Rank <= cards::Queen) return LowestOf(w);
        }
        return lowestOfSuit();
    }

    MaybeCard Fourth(const Hand& p) const {
        const CardSuit es = LedSuit();
        const int pts = TrickPts();
        PlayedCard cw = _game.PlayedCards[0];
        for (const PlayedCard& played : _game.PlayedCards)
            if (Beats(played.card, cw.card)) cw = played;
        // Nobody plays after this seat, so the partner's win is final and points can go on it.
        if (IsPartner(cw.player)) return FeedPoints(p, es);
        if (IsVoid(es)) {
            const Hand winT = Where(p, [&](Card c) { return IsTrump(c) && Beats(c, cw.card); });
            const auto trumps = std::ranges::count_if(_hand, [&](Card c) { return IsTrump(c); });
            // For 4 points or fewer, a robot with at most two trumps that is not pressing keeps
            // them during the first seven tricks.
            if (winT.empty() || (pts <= 4 && !_aggressive && trumps <= 2 && _handsPlayed < 7)) return DiscardSmart(p);
            return LowestOf(winT);
        }
        const Hand s = SuitPlayable(p, es);
        const Hand w = Where(s, [&](Card c) { return Beats(c, cw.card); });
        return w.empty() ? ThrowCheapest(s) : LowestOf(w);
    }

    // Plays for a robot without the led suit, from seat 2 or 3. If hokm was led it holds no trump
    // or joker either, so `winT` is empty and it discards.
    MaybeCard VoidPlay(const Hand& p, Card cw, CardSuit es, int pts, int seat) const {
        const Hand trumps = Where(p, [&](Card c) { return IsTrump(c); });
        const Hand winT = Where(trumps, [&](Card c) { return Beats(c, cw); });
        if (winT.empty()) return DiscardSmart(p);
        const bool strong = IsMaster(cw) || cw.Rank > cards::Queen || cw.IsJoker();
        if (seat == 2) {
            const bool pcw = PartnerCanWinAsLast(es, cw);
            // A strong winning card lowers the price at which the trick may be let go: with 8
            // points, a trick headed by a seven that is no master counts as cheap, one headed by
            // an ace does not.
            const bool cheap = strong ? pts <= 4 && !_aggressive : pts <= 9;
            if (cheap && (pcw || (pts <= 4 && _handsPlayed < 7)) && (trumps.size() < 4 || _handsPlayed <= 3) &&
                !_desperate)
                return DiscardSmart(p);
            const bool nextVoid = IsPlayerVoid(_opp2, es);
            return PickRuff(winT, nextVoid ? pts > 9 : pts > 9 && OthersHold(es) < 2);
        }
        if (pts <= 4 && !_aggressive && _handsPlayed <= 6 && (_handsPlayed < 4 || !_isHakemTeam) &&
            trumps.size() <= 2 && !_desperate)
            return DiscardSmart(p);
        // A rival who probably still follows suit cannot overruff, so the lowest winning trump
        // will do.
        if (!IsPlayerVoid(_opp2, es) && OthersHold(es) > 0) return PickRuff(winT, false);
        return PickRuff(winT, TrumpsOutstanding() > 0 && pts > 9);
    }

    // An estimate from the unseen cards: a higher card of the suit may just as well lie with a
    // rival. A partner known to be void can win only by ruffing, which needs a side suit led and
    // trumps outstanding.
    bool PartnerCanWinAsLast(CardSuit es, Card cw) const {
        if (cw.Rank == cards::BigJoker) return false;
        const bool partnerVoid = IsPlayerVoid(_partner, es);
        const bool beaten = std::ranges::any_of(_unseen, [&](Card c) {
            return (IsPlain(c, es) || (es == _hokm && c.IsJoker())) && shelem::Beats(c, cw, es, _hokm);
        });
        if (beaten && !partnerVoid) return true;
        return partnerVoid && es != _hokm && TrumpsOutstanding() > 0;
    }

    // Gives tens first, then fives, side suits before hokm, and then cards without points. Masters
    // stay back until nothing else fits, since they can win tricks of their own. When void, jokers
    // are left out unless they are all there is.
    Card FeedPoints(const Hand& p, CardSuit es) const {
        Hand pool = IsVoid(es) ? Where(p, [](Card c) { return !c.IsJoker(); }) : SuitPlayable(p, es);
        if (pool.empty()) pool = p;
        if (MaybeCard ten = LowestWhere(pool, [&](Card c) { return IsSide(c) && c.Rank == 10 && !IsMaster(c); }))
            return *ten;
        for (Card c : pool)
            if (c.Rank == 10 && !IsMaster(c)) return c;
        for (bool side : {true, false})
            for (Card c : pool)
                if (c.Rank == 5 && !IsMaster(c) && IsSide(c) == side) return c;
        if (MaybeCard low = LowestWhere(pool, [&](Card c) { return IsSide(c) && Pts(c) == 0 && !IsMaster(c); }))
            return *low;
        if (MaybeCard low = LowestWhere(pool, [&](Card c) { return Pts(c) == 0 && !IsMaster(c); })) return *low;
        return *std::ranges::min_element(pool, {}, [](Card c) { return std::pair(Pts(c), c.Rank); });
    }

    MaybeCard RuffCard(const Hand& p, Card cw, bool needHigh) const {
        const Hand winT = Where(p, [&](Card c) { return IsTrump(c) && Beats(c, cw); });
        return winT.empty() ? MaybeCard() : PickRuff(winT, needHigh);
    }

    // With the 7, jack and king able to win, the low choice is the 7 and the high one the king. If
    // nothing ranks above the queen, the high choice is the best card there is.
    static Card PickRuff(const Hand& winT, bool needHighMargin) {
        if (!needHighMargin) return LowestOf(winT);
        const MaybeCard high = LowestWhere(winT, [](Card c) { return c.Rank > cards::Queen; });
        return high ? *high : HighestOf(winT);
    }

    // Prefers a side card without points from the shortest suit, so that a void for ruffing comes
    // sooner. Lengths are counted in the whole hand: between a suit of one and a suit of three,
    // the single card goes even if it ranks higher.
    Card DiscardSmart(const Hand& p) const {
        const Hand cand = Where(p, [&](Card c) { return IsSide(c) && Pts(c) == 0 && !IsMaster(c); });
        const auto suitLength = [&](Card c) {
            return std::ranges::count_if(_hand, [&](Card h) { return IsPlain(h, c.Suit); });
        };
        if (!cand.empty())
            return *std::ranges::min_element(cand, {}, [&](Card c) { return std::pair(suitLength(c), c.Rank); });
        if (MaybeCard low = LowestWhere(p, [&](Card c) { return IsSide(c) && Pts(c) == 0; })) return *low;
        for (Card c : p)
            if (IsSide(c) && c.Rank == 5 && !IsMaster(c)) return c;
        const Hand side = Where(p, [&](Card c) { return IsSide(c); });
        if (!side.empty()) return *std::ranges::min_element(side, {}, [](Card c) { return std::pair(Pts(c), c.Rank); });
        if (MaybeCard low = LowestWhere(p, [&](Card c) { return !c.IsJoker() && c.Suit == _hokm && Pts(c) == 0; }))
            return *low;
        return *std::ranges::min_element(p, {}, [](Card c) { return std::tuple(c.IsJoker(), Pts(c), c.Rank); });
    }

    // `sc` must not be empty. Once cards without points and fives are ruled out, masters stay back
    // unless there is nothing else.
    Card ThrowCheapest(const Hand& sc) const {
        if (MaybeCard low = LowestNonPts(sc)) return *low;
        for (Card c : sc)
            if (c.Rank == 5) return c;
        const Hand plain = Where(sc, [&](Card c) { return !IsMaster(c); });
        const Hand& pool = plain.empty() ? sc : plain;
        return *std::ranges::min_element(pool, {}, [](Card c) { return std::pair(Pts(c), c.Rank); });
    }

    const ShelemGameState& _game;
    const Hand& _hand;
    const CardSuit _hokm;
    const int _handsPlayed;
    const int _me, _partner, _opp1, _opp2;
    bool _isHakemTeam = false;
    Hand _seen, _unseen;
    std::array<std::set<CardSuit>, SeatCount> _voids;
    int _myPts = 0, _oppPts = 0;
    bool _aggressive = false, _desperate = false;
    CardSuit _preferredHokm = CardSuit::None;
};

}  // namespace

// Voids are learned only from the trick on the table at each call, so passing the same `memory`
// through a hand is what accumulates them.
RobotPlay ChooseCard(const ShelemGameState& game, int position, RoundMemory& memory) {
    return ShelemAI(game, position, memory).Decide();
}

// Builds the move that the turn state asks for, or nothing when it asks for none of the three. In
// the doubling phase the robot passes without looking at its cards.
std::optional<ClientActionDataShelem> RobotChoice(const ShelemGameState& game, RoundMemory& memory) {
    const int position = game.ClientTurn;
    const ShelemClient& robot = game.Clients[position];
    ClientActionDataShelem move{.RoomId = game.RoomId, .ClientId = robot.ClientId};
    switch (robot.TurnState) {
        case MustBid:
            move.ClientAction = ClientActionShelem::SelectTarget;
            move.Data = std::to_string(game.InDoublePhase ? Pass : DecideTarget(game, position));
            break;
        case MustPlay: {
            const RobotPlay play = ChooseCard(game, position, memory);
            const bool names = NeedsDeclaredSuit(game, play.Chosen);
            move.ClientAction = ClientActionShelem::PlayCard;
            move.Data = NameOf(play.Chosen) + (names ? "," + std::string(SuitName(play.Hokm)) : "");
            break;
        }
        case MustDiscard:
            move.ClientAction = ClientActionShelem::DisposeCards;
            move.Data = Join(NamesOf(SelectCardsToDispose(game, position)), ",");
            break;
        default: return std::nullopt;
    }
    return move;
}

// Needs no memory and no evaluation: it passes any bid and leaves the card to IdlePlay and the
// discard to AutomaticDiscard. `random` serves the choice of card only.
std::optional<ClientActionDataShelem> IdleChoice(const ShelemGameState& game, Random& random) {
    const ShelemClient& client = game.Clients[game.ClientTurn];
    ClientActionDataShelem move{.RoomId = game.RoomId, .ClientId = client.ClientId};
    switch (client.TurnState) {
        case MustBid: move.ClientAction = ClientActionShelem::SelectTarget, move.Data = std::to_string(Pass); break;
        case MustPlay:
            // A joker that opens the hand names his longest suit.
            move.ClientAction = ClientActionShelem::PlayCard, move.Data = IdlePlay(game, random);
            break;
        case MustDiscard:
            move.ClientAction = ClientActionShelem::DisposeCards;
            move.Data = Join(AutomaticDiscard(game, client.Cards), ",");
            break;
        default: return std::nullopt;
    }
    return move;
}

}  // namespace pelmix::shelem
