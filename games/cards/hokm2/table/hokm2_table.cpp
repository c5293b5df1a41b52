/*
 * Turns each view of the game into the properties, animations, sounds and clock of one viewer's
 * table, and his taps into moves. DrawView compares the new view with `_last`, sets the
 * properties, and then lets Move animate the cards and DrawHand show the hand. ChooseTrump,
 * PickCard and Decide work on `_last` and the flags that DrawView set, and hand their moves to
 * Send. Each closes its own flag when it sends, so a second tap does nothing until a new view
 * opens the choice again.
 */
#include "games/cards/hokm2/table/hokm2_table.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/cards/card.h"
#include "games/kit/cards/tricks.h"
#include "protocol/game_types.h"

namespace pelmix::hokm2 {
namespace {

constexpr float EndMessageSeconds = 3;

// The deal: a card every so often, the viewer's row first and the other a little later.
constexpr double DealStep = 0.15;
constexpr double RivalDealPause = 0.5;
constexpr double PlaySeconds = 0.35;
// A finished trick lies a moment on the felt before it goes to its taker's newest marker, which then lights up.
constexpr double SweepDelay = 1;
constexpr double SweepSeconds = 0.6;
// The sum of SweepDelay and SweepSeconds, 1 + 0.6 seconds; the three must change together, or the
// marker lights before or after the cards arrive.
constexpr Duration TrickReachesMarker = 1600ms;

std::string PlayedKey(const Card& card) {
    return "played:" + std::to_string(card.ID);
}

// Black and red alternate, so that neighbouring suits are easy to tell apart.
constexpr cards::CardSuit HandOrder[] = {cards::CardSuit::Spades, cards::CardSuit::Hearts, cards::CardSuit::Clubs,
                                         cards::CardSuit::Diamonds};

}  // namespace

// The face also serves as the card's identity towards the view: PickCard gets it back and searches
// the hand for it. That works because the deck holds no card twice. A card that cannot be read
// gives an empty face.
std::string FaceOf(const Card& card) {
    const std::optional<cards::Card> typed = cards::FromKhal(card.Khal, card.Index);
    return typed ? cards::LetterName(*typed) : std::string();
}

Hokm2Table::Hokm2Table(ClientCode& client)
    : GameTable(client, "hokm2Table", ViewUrl("Pelmix.Hokm2", "Table")),
      _motion(client.Frames()),
      _tricksShown(client.GetClock(), client.GetExecutor()) {}

void Hokm2Table::Draw(const AnyRecord& gameData) {
    if (const auto* view = gameData.As<Hokm2_Game>()) DrawView(*view);
}

// The timer is stopped along with the rest, or it would still bring up the trick counts of the
// game that was left.
void Hokm2Table::Reset() {
    _last = {};
    _seat.reset();
    _chosen.clear();
    _hand.Clear();
    _banner.clear();
    _motion.Clear();
    _tricksShown.Stop();
    _sweptTricks = 0;
    _swept.clear();
}

void Hokm2Table::WriteSpectatorInfo(const Hokm2_Game& view) {
    if (!IsSpectator()) return _spectatorInfo.clear();
    // Falls back to the ID while the name is not known.
    const auto name = [this](const std::string& id) {
        const std::string known = NameOf(id);
        return known.empty() ? id : known;
    };
    const std::string first = PlayerAt(view, 0), second = PlayerAt(view, 1);
    if (view.State == GameOver) {
        _spectatorInfo = ToQt("برنده: " + name(view.Win_Player));
        return;
    }
    std::string turn = view.Nobat.empty() ? "---" : name(view.Nobat == first ? first : second);
    // Both discard and draw at once while the turn stays with the hakem; a robot decides within half a second, so
    // the line names the people who are choosing.
    if (view.State == Phase::Discard || view.State == Phase::Draw) {
        std::vector<std::string> choosing;
        for (const std::string& player : {first, second})
            if (!IsRobotId(player)) choosing.push_back(name(player));
        // With two robots nobody is left in the list, so both are named.
        if (choosing.empty()) choosing = {name(first), name(second)};
        turn = fmt::format("{}", fmt::join(choosing, " و "));
    }
    _spectatorInfo =
        ToQt(fmt::format("نوبت: {}\n{}: {} - {}: {}", turn, name(first), ToStd(PersianNumber(view.Player1_dast)),
                         name(second), ToStd(PersianNumber(view.Player2_dast))));
}

void Hokm2Table::DrawView(const Hokm2_Game& view) {
    // The reveal only turns the hidden card over.
    if (view.State == Reveal) {
        // This branch returns before `_last` is replaced, so the next view is still compared with
        // the draw that came before the reveal. A spectator has no seat and gets no hidden card.
        if (_seat) {
            const Cards& offered = OfferedTo(view, *_seat);
            if (offered.size() > 1) _hidden = ToQt(FaceOf(offered[1]));
        }
        emit changed();
        return;
    }
    // From here `_last` is the new view, which DrawHand and Send read, and `last` is the one
    // before it, kept to find out what changed.
    const Hokm2_Game last = std::exchange(_last, view);
    _seat = IsSpectator() ? std::nullopt : SeatOf(view, MyId());
    // A spectator watches from the side of seat 0, but `_seat` stays empty, and this keeps every
    // choice below closed to him.
    const Seat mine = _seat.value_or(0);
    _me = PlayerAt(view, mine);
    const std::string rival = PlayerAt(view, 1 - mine);
    _rivalId = ToQt(rival);
    _myName = ToQt(NameOf(_me));
    _rivalName = ToQt(NameOf(rival));
    _rivalCards = mine == 0 ? view.player2_count : view.player1_count;
    _myTricksNow = mine == 0 ? view.Player1_dast : view.Player2_dast;
    _rivalTricksNow = mine == 0 ? view.Player2_dast : view.Player1_dast;
    _myPoints = mine == 0 ? view.Player1_Rounds : view.Player2_Rounds;
    _rivalPoints = mine == 0 ? view.Player2_Rounds : view.Player1_Rounds;
    _target = view.Targe_Round;
    _hokm = ToQt(std::string(view.Hokm));
    _noTrumps = view.sars_nars;

    const bool mineToMove = _seat && view.Nobat == _me;
    // A choice still open when the next view closes it was made for him by the server's clock, which tells him so.
    const QString offeredBefore = _offered;
    _choosingTrump = mineToMove && view.State == Phase::ChooseTrump;
    // The turn stays with the hakem while both seats discard, so it cannot tell who still has to.
    // The hand can: it has five cards before the discard and three after it.
    _discarding = _seat && view.State == Discard && HandOf(view, mine).size() == CardsBeforeTrump;
    // Kept between two views of the same discard, so that the rival's discard does not drop a card
    // that the viewer has already raised.
    if (view.State != Discard || last.State != Discard) _chosen.clear();
    const Cards offered = _seat ? OfferedTo(view, mine) : Cards();
    // TakeOffered empties the offer, so this closes once the seat's decision is applied, even
    // while the rival still thinks.
    _drawing = _seat && view.State == Phase::Draw && !offered.empty();
    if (_drawing) {
        _offered = ToQt(FaceOf(offered.front()));
        _hidden.clear();
        // Zero means undecided and lets Decide accept an answer again.
        _choice = 0;
    }
    _myTurn = mineToMove && (view.State == Play || view.State == PlayBegins);
    _rivalTurn =
        view.Nobat == rival && (view.State == Play || view.State == PlayBegins || view.State == Phase::ChooseTrump);
    _waiting = view.State == Phase::ChooseTrump && !_choosingTrump
                   ? ToQt(NameOf(view.Hakem)) + " در حال انتخاب حکم است…"
                   : QString();

    // Every timed choice shows its clock: a card's time comes with the view, the choices' from the rules.
    const bool turnChanged =
        view.Nobat != last.Nobat || view.State != last.State || view.Start || (_drawing && _offered != offeredBefore);
    const bool mineNow = _choosingTrump || _discarding || _drawing || _myTurn;
    const bool choice = view.State == Phase::ChooseTrump || view.State == Discard || view.State == Phase::Draw;
    if (turnChanged) _turnWhole = view.Server_time;
    if (choice) {
        // Restarted only on a change, so a view caused by the rival's discard does not give a
        // fresh ten seconds. Consecutive draw rounds share phase and turn; there the new offered
        // card marks the change.
        if (turnChanged) StartTurnClock(DecisionTime, mineNow);
    } else if (view.Server_time > 0 && (view.State == Play || view.State == PlayBegins)) {
        // The whole length is remembered from the first view of the turn: with 12 then and 7 now,
        // the clock shows 7 of 12. The maximum keeps the whole from falling below what is left.
        StartTurnClock(FromSeconds(std::max(_turnWhole, view.Server_time)), FromSeconds(view.Server_time), mineNow);
    } else {
        StopTurnClock();
    }

    // Move reads `_me` and the current trick counts, so it must come after they are set.
    Move(view, mine);
    _banner.clear();
    if (view.State == HandOver) {
        const bool won = _myTricksNow == TricksToWin;
        _banner = IsSpectator() ? "پایان دست" : won ? "این دست را بردید" : "این دست را باختید";
    }
    // The count goes 0, 1, 0 during a trick, since PlayCard resets it with the second card.
    // Testing for a difference rather than a rise gives both cards their sound.
    if (view.sended_Cards != last.sended_Cards) _client.PlaySound("card");
    if (view.Start) _client.PlaySound("deal");
    if (_myTurn || _choosingTrump) _client.PlaySound("turn");

    DrawHand();
    WriteSpectatorInfo(view);
    emit changed();
    if (view.State == GameOver) {
        const bool won = !IsSpectator() && view.Win_Player == _me;
        AnnounceEnd(won,
                    IsSpectator() ? "برنده: " + NameOf(view.Win_Player)
                    : won         ? "بردید"
                                  : "باختید",
                    EndMessageSeconds);
    }
}

void Hokm2Table::Move(const Hokm2_Game& view, Seat mine) {
    if (view.Start) {
        _motion.Clear();
        // A sweep left from the last hand must not hold back the new hand's zero counts, which are
        // shown below only when the timer is idle.
        _tricksShown.Stop();
        _sweptTricks = 0;
        _swept.clear();
        _motion.Deal("deck", {"hand:me"}, CardsBeforeTrump, {.Step = DealStep});
        // The rival's row starts after 5 × 0.15 + 0.5 = 1.25 seconds, when the viewer's five cards
        // have left the deck.
        _motion.Deal("deck", {"hand:rival"}, CardsBeforeTrump,
                     {.Step = DealStep, .Delay = CardsBeforeTrump * DealStep + RivalDealPause});
    }
    const Card& own = mine == 0 ? view.Player1_Use_card : view.Player2_Use_card;
    const Card& other = mine == 0 ? view.Player2_Use_card : view.Player1_Use_card;
    std::vector<std::string> shown;
    for (const auto& [card, from, to] :
         {std::tuple(&own, "hand:me", "trick:me"), std::tuple(&other, "hand:rival", "trick:rival")}) {
        if (!card->IsCard()) continue;
        const std::string key = PlayedKey(*card);
        // The view keeps a taken trick until the next lead; without this check its cards would fly
        // in again after their sweep.
        if (_swept.contains(key)) continue;
        shown.push_back(key);
        if (!_motion.Has(key))
            _motion.Fly(key, {.Card = FaceOf(*card), .From = from, .To = to, .Seconds = PlaySeconds});
    }
    _motion.KeepOnly(shown);

    // A trick is swept once, when the counts show that somebody took it: a view before the first lead shows none.
    const int tricks = view.Player1_dast + view.Player2_dast;
    // Two cards on the table with a count of zero is how PlayCard leaves a closed trick.
    const bool finished = own.IsCard() && other.IsCard() && view.sended_Cards == 0;
    if (finished && tricks > _sweptTricks) {
        _swept.insert(shown.begin(), shown.end());
        const bool mineTook = view.last_dast_Winner == _me;
        const int count = mineTook ? _myTricksNow : _rivalTricksNow;
        // Markers count from zero, so a third trick goes to marker 2.
        _motion.Sweep((mineTook ? "marker:me:" : "marker:rival:") + std::to_string(count - 1), SweepDelay,
                      SweepSeconds);
        _tricksShown.Start(TrickReachesMarker, [this] { ShowTricks(); });
    } else if (!_tricksShown.IsRunning()) {
        // While a sweep is under way the counts are left to the timer, so that the marker does not
        // light before the cards reach it.
        ShowTricks();
    }
    _sweptTricks = tricks;
}

// Copies the counts as they are when it runs, not as they were when the timer was started, so
// views that came in between are included.
void Hokm2Table::ShowTricks() {
    if (_myTricks == _myTricksNow && _rivalTricks == _rivalTricksNow) return;
    _myTricks = _myTricksNow;
    _rivalTricks = _rivalTricksNow;
    emit changed();
}

// Works from `_last`, so a tap can redraw the hand without a new view. Raised cards are the ones
// picked for the discard or, on the viewer's turn, the legal ones.
void Hokm2Table::DrawHand() {
    std::vector<std::string> faces;
    std::vector<std::string> raised;
    if (_seat) {
        const Cards& hand = HandOf(_last, *_seat);
        cards::Hand typed;
        for (const Card& card : hand)
            if (const auto face = cards::FromKhal(card.Khal, card.Index)) typed.push_back(*face);
        cards::SortHand(typed, HandOrder);
        for (const cards::Card& card : typed) faces.push_back(cards::LetterName(card));
        if (_discarding) {
            for (const Card& card : _chosen) raised.push_back(FaceOf(card));
        } else if (_myTurn) {
            for (const Card& card : LegalCards(_last, *_seat)) raised.push_back(FaceOf(card));
        }
    }
    _hand.Show(faces, raised, _last.Start || _last.State == PlayBegins, 7);
}

void Hokm2Table::Send(MoveHokm2n move) {
    if (IsSpectator()) return;
    move.UserID = MyId();
    move.RoomID = _last.RoomID;
    // A lead may be tapped while the view still says `PlayBegins`; it is sent as `Play`, the only
    // phase in which PlayCard takes a card.
    move.State = _last.State == PlayBegins ? Play : _last.State;
    _client.SendDataToServer(Net_Hokm2nMove{std::move(move)});
}

void Hokm2Table::ChooseTrump(const QString& code) {
    if (!_choosingTrump) return;
    _choosingTrump = false;
    Send({.Hokm = ToStd(code)});
    emit changed();
}

void Hokm2Table::PickCard(const QString& face) {
    if (!_seat) return;
    const Cards& hand = HandOf(_last, *_seat);
    const auto card = std::ranges::find(hand, ToStd(face), FaceOf);
    if (card == hand.end()) return;
    if (_discarding) {
        // Tapping a picked card again takes it back.
        if (const auto chosen = std::ranges::find(_chosen, card->ID, &Card::ID); chosen != _chosen.end())
            _chosen.erase(chosen);
        else
            _chosen.push_back(*card);
        // The second pick sends the discard at once. Closing `_discarding` first keeps a third tap
        // from adding a card, and DrawHand then raises none.
        if (_chosen.size() == 2) {
            _discarding = false;
            _waiting = "در انتظار حریف…";
            Send({.Hokm = "", .SelectedCard = _chosen});
        }
        DrawHand();
        emit changed();
        return;
    }
    if (!_myTurn) return;
    // The server drops a revoke without an answer: sent, it would take her turn from her until her time ran out.
    if (std::ranges::none_of(LegalCards(_last, *_seat), [&](const Card& legal) { return legal.ID == card->ID; })) {
        const std::optional<cards::CardSuit> led = cards::ReadKhal(_last.Khal.Str());
        const std::string suit(led ? cards::PersianSuitName(*led) : "");
        return ShowNotice(ToQt("تا " + suit + " دارید، باید " + suit + " بازی کنید"));
    }
    // The card stays in the hand shown here until a view comes without it.
    _myTurn = false;
    Send({.card = {.Khal = card->Khal, .Index = card->Index, .ID = card->ID}});
    emit changed();
}

void Hokm2Table::Decide(bool keep) {
    if (!_drawing || _choice != 0) return;
    // The values are the ones that TakeOffered reads: 1 keeps the shown card and 2 takes the
    // hidden one.
    _choice = keep ? 1 : 2;
    Send({.card = {.Vaziat = keep ? 1 : 2}, .Hokm = ""});
    emit changed();
}

}  // namespace pelmix::hokm2
