/*
 * Turns the server's views into the state that the table shows, and the player's taps into moves.
 * Each view enters through `Draw`; `DrawView` keeps it in `_last`, works out what the viewer may
 * do now, and redraws scores, hand, seats and flying cards from it. Taps reach `PickCard`,
 * `ChooseSuit` and the bid methods, which close the viewer's turn at once and send through
 * `SendMove`, without waiting for the next view. Positions take a separate path: `FitBoard` solves
 * the layout for the window and `Board` hands it out in pixels, whenever `boardChanged` is
 * emitted.
 */
#include "games/cards/shelem/table/shelem_table.h"

#include <QColor>
#include <algorithm>

#include "client/core/client_code.h"
#include "games/cards/shelem/table/shades.h"
#include "games/kit/table/card_face.h"
#include "platform/ui/qt_text.h"

namespace pelmix::shelem {
namespace {

constexpr float EndMessageSeconds = 6;

// The deal goes round one card at a time, the viewer first, then against the turn.
constexpr std::array DealOrder = {0, 3, 2, 1};
// The step also staggers the discards: card i leaves i * 0.025 seconds after the first, both here
// and in the flight that `Move` starts for another hakem.
constexpr CardMotion::DealPace DealPace{.Step = 0.025, .Seconds = 0.3};
constexpr double PlaySeconds = 0.3;
// The server takes the trick a moment after its fourth card: that card lands before the trick goes.
constexpr double SweepDelay = 0.2;
constexpr double SweepSeconds = 0.45;
constexpr Duration HakemBannerTime = 1200ms;
constexpr Duration HokmBannerTime = 1s;

// The views call spades Spear. A name outside these four, None among them, gives an empty string.
std::string PersianSuitName(std::string_view suit) {
    if (suit == "Spear") return "پیک";
    if (suit == "Heart") return "دل";
    if (suit == "Diamond") return "خشت";
    if (suit == "Club") return "گشنیز";
    return {};
}

// An invisible character with a right-to-left direction: at the head of a line it settles the
// direction even if a Latin name or a digit follows.
constexpr char RightToLeftMark[] = "\u200F";

// The half width of the board as it was drawn for a phone; the half height is the layout's.
constexpr float DesignHalfW = 2.81f;
constexpr float DesignHalfH = ShelemBoardLayout::DesignHalfH;

// `Leave` and `Move` must build the same key for a card; by it `Move` sees that a card the viewer
// played is already on its way and does not send it off twice.
std::string TrickKey(const std::string& card) {
    return "trick:" + card;
}

// Black and red suits alternate, so suits that lie side by side differ in colour.
constexpr cards::CardSuit HandOrder[] = {cards::CardSuit::Spades, cards::CardSuit::Hearts, cards::CardSuit::Clubs,
                                         cards::CardSuit::Diamonds};

// Replaces each digit by the Persian one of the same value, 7 by U+06F7, and leaves other
// characters alone, so it also takes texts such as a bid that may be a word.
QString PersianDigits(QString text) {
    for (QChar& c : text)
        if (c.isDigit()) c = QChar(0x06F0 + c.digitValue());
    return text;
}

QString Persian(int number) {
    return PersianDigits(QString::number(number));
}

QVariantList Colours(std::initializer_list<Shade> shades) {
    QVariantList colours;
    for (const Shade& s : shades) colours.push_back(QColor::fromRgbF(s.R, s.G, s.B, s.A));
    return colours;
}

}  // namespace

std::vector<std::string> SortForHand(const std::vector<std::string>& names) {
    Hand hand = cards::ReadNames(names, ReadCard);
    cards::SortHand(hand, HandOrder);
    return NamesOf(hand);
}

// `Double` is tested first, so it gets its own word whatever its number is. Other values below 1
// read as a pass, and a real bid as its plain number in Latin digits.
std::string TargetDisplayText(int target) {
    if (target == Double) return "شلم";
    if (target < 1) return "پاس";
    return std::to_string(target);
}

// The strings are the names under which the view finds each row's fields; renaming one here breaks
// the view that reads it.
ShelemTable::ShelemTable(ClientCode& client)
    : GameTable(client, "shelemTable", ViewUrl("Pelmix.Shelem", "Table")),
      _seats{{"place", &SeatRow::Place},     {"playerId", &SeatRow::UserId}, {"playerName", &SeatRow::Name},
             {"isHakem", &SeatRow::IsHakem}, {"played", &SeatRow::Card},     {"playedOrder", &SeatRow::CardOrder},
             {"bid", &SeatRow::Bid},         {"cards", &SeatRow::Cards},     {"pill", &SeatRow::Pill}},
      _scoreRows{{"round", &ScoreRow::Round},   {"hakem", &ScoreRow::Hakem}, {"succeeded", &ScoreRow::Succeeded},
                 {"target", &ScoreRow::Target}, {"us", &ScoreRow::Us},       {"them", &ScoreRow::Them}},
      _motion(client.Frames()),
      _bannerShown(client.GetClock(), client.GetExecutor()) {}

int ShelemTable::WinScore() const {
    Net_primaryRoom room = _client.MyRoom.room;
    return Settings::Of(room).WinScore;
}

// A record of any other type is ignored, and the table stays as it was.
void ShelemTable::Draw(const AnyRecord& gameData) {
    if (const auto* view = gameData.As<ServerActionDataShelem>()) DrawView(*view);
}

// Drops the last view and what was gathered from earlier ones, such as bids, chosen cards and
// cards in flight. The banner's timer stops together with its text.
void ShelemTable::Reset() {
    _last = {};
    _bids.clear();
    _chosen.clear();
    _pendingJoker.clear();
    _hand.Clear();
    _seats.Clear();
    _scoreRows.Clear();
    _motion.Clear();
    _bannerShown.Stop();
    _banner.clear();
    _scoreboardOpen = _resultShown = false;
    _leaving.clear();
}

void ShelemTable::DrawView(const ServerActionDataShelem& view) {
    // From here on `_last` is the current view, which the drawing methods read; the local `last`
    // is the one before it and serves to tell whether a turn has just opened.
    const ServerActionDataShelem last = std::exchange(_last, view);
    // Must be read before the players are seated below, which fills the places. On a first view
    // `Move` lays the trick's cards down without a flight.
    const bool firstView = Places().empty();
    // His played card is the server's once it has left his hand there; a refused one comes back.
    if (view.ServerAction == ServerActionShelem::Resync ||
        std::ranges::find(view.ClientCards, _leaving) == view.ClientCards.end())
        _leaving.clear();
    // Seats are given once and then kept, so nobody changes place on screen during the game. Place
    // 0 is at the bottom, 1 on the right, 2 on top and 3 on the left.
    if (Places().empty()) {
        std::vector<std::string> players(SeatCount);
        if (view.IsSpectatorData) {
            // Turns run downwards: after position 0 comes position 3, on the right.
            if (view.OtherClients.size() == SeatCount) {
                // Place 0 takes position 0, and places 1, 2 and 3 take positions 3, 2 and 1.
                for (int place = 0; place < SeatCount; ++place)
                    players[place] = view.OtherClients[(SeatCount - place) % SeatCount].clientId;
            }
        } else if (view.OtherClients.size() == 3) {
            // Turns run downwards: the player after the viewer sits on his right.
            players = {view.ClientId, view.OtherClients[2].clientId, view.OtherClients[0].clientId,
                       view.OtherClients[1].clientId};
        }
        // One missing id puts off the seating, and a later view tries again.
        if (std::ranges::none_of(players, &std::string::empty)) SeatPlayers(players);
    }
    // The widow's size, the bounds of a bid and the stake all depend on the jokers in the game, so
    // they are read anew from each view.
    const Numbers numbers = NumbersOf(view.Jokers);
    _lowestBid = numbers.LowestBid;
    _topBid = numbers.HighestBid;
    _doubleValue = 2 * numbers.Stake;

    if (view.ServerAction == ServerActionShelem::DealCards) {
        _bannerShown.Stop();
        _discardBanked = false;
        _bids.clear();
        _chosen.clear();
        _banner.clear();
    }
    // The view names the bidder in `Turn`. His bid stays beside his seat while others bid, until
    // the hakem is named or new cards are dealt.
    if (view.ServerAction == ServerActionShelem::SetTarget) {
        _bids[view.Turn] = TargetDisplayText(view.Target);
        _client.PlaySound("card");
    }
    if (view.ServerAction == ServerActionShelem::SetHakem) {
        _bids.clear();
        // The banner is markup, so the player's name is escaped; otherwise signs in it could be
        // read as tags.
        _banner = ToQt("👑 " + EscapeMarkup(NameOf(view.Hakem)) + " حاکم شد");
        if (view.IsSurShelemHakem) _banner += "\n<color=#E5566B>سرشلم</color>";
        ShowBannerFor(HakemBannerTime);
        _chosen.clear();
        _client.PlaySound("turn");
    }
    if (view.ServerAction == ServerActionShelem::SetHokm) {
        _banner = ToQt("حکم: " + PersianSuitName(std::string(view.Hokm)));
        ShowBannerFor(HokmBannerTime);
    }

    const bool myTurn = IsMine(view.Turn);
    const bool playing = view.GameState == Playing;
    // Her card is taken only once the server has given her the turn: a view that names her while the trick that she
    // won is taken, or while the hokm that her lead named is announced, is a pause in which the server takes no card.
    _myTurn = myTurn && playing &&
              (view.ServerAction == ServerActionShelem::SetTurn || view.ServerAction == ServerActionShelem::Resync);
    _bidding = myTurn && !playing && view.ServerAction == ServerActionShelem::SetTurn;
    // Only a declared shelem is answered by a double or a pass.
    _doubleOffer = _bidding && view.Target == numbers.HighestBid;
    // Sets the offered bid only as the bidding comes to the viewer: the lowest bid if none stands,
    // else one step above it. If the view before was a turn too, the value he has stepped to is
    // kept.
    if (_bidding && last.ServerAction != ServerActionShelem::SetTurn)
        _bidValue = view.Target < 1 ? _lowestBid : view.Target + BidStep;
    // One step above a bid near the top would pass the highest one, and the bounds may have moved
    // with this view.
    _bidValue = std::clamp(_bidValue, _lowestBid, _topBid);
    // The hakem must discard while his hand is larger than the deal, which means the widow is in
    // it. After a double there is nothing for him to put down, so `IsSurShelemHakem` rules it out.
    _discarding = !IsSpectator() && view.ServerAction == ServerActionShelem::SetHakem && view.Hakem == MyId() &&
                  !view.IsSurShelemHakem && std::ssize(view.ClientCards) > CardsDealt;
    // Closes the suit choice once the turn is over, for instance when the server moved on while
    // the viewer was still choosing.
    if (!_myTurn) _choosingSuit = false;

    // The views of a pause (a bid or a card shown, a trick taken, the hokm named) still name the player they tell of,
    // or the trick's taker: the bar shows whose turn it is only on a view that opens it.
    const bool turnStarts =
        view.ServerAction == ServerActionShelem::SetTurn || view.ServerAction == ServerActionShelem::SetHakem;
    _turnPlace = turnStarts || view.ServerAction == ServerActionShelem::Resync ? PlaceOf(view.Turn) : -1;
    _hokm = ToQt(view.Hokm == "None" ? std::string() : std::string(view.Hokm));
    _targetText = view.Target > 0 ? ToQt(std::to_string(view.Target)) : QString("—");
    // The discard is tested first, because it happens before play, when the lines below would
    // clear the text or ask for something else.
    if (_discarding)
        _status = QString("%1 کارت را زمین بگذارید  (%2/%3)")
                      .arg(Persian(numbers.Widow), Persian(std::ssize(_chosen)), Persian(numbers.Widow));
    else if (_myTurn)
        _status = "یک کارت را بازی کنید";
    else if (_bidding)
        _status = "امتیاز تعهد را انتخاب کنید";
    else if (!playing && !view.Hakem.IsNull() && !view.Hakem.empty())
        _status.clear();
    else if (!playing)
        _status = IsSpectator() ? "نوبت: " + ToQt(NameOf(view.Turn)) : QString("در انتظار تعهد...");
    else
        _status.clear();

    if (turnStarts)
        StartTurnClock(_discarding ? DiscardTime : playing ? PlayTime : BidTime, !IsSpectator() && view.Turn == MyId());
    if (myTurn && turnStarts) _client.PlaySound("turn");
    if (view.ServerAction == ServerActionShelem::CardPlayed) _client.PlaySound("card");
    if (view.ServerAction == ServerActionShelem::CardsWon) _client.PlaySound("collect");
    if (view.ServerAction == ServerActionShelem::RoundEnded) _scoreboardOpen = true;

    // The order matters: `DrawSeats` copies the score lines that `DrawScores` builds into the
    // seats' pills.
    DrawScores();
    DrawHand();
    emit changed();
    DrawSeats();
    Move(view, firstView);
    if (view.ServerAction == ServerActionShelem::GameEnded) ShowEnd();
}

// Rebuilds from the last view what the rule functions need. A played entry reads "card|player";
// the part before the bar is the card, and an entry whose card cannot be read is left out. The
// player stays empty here, and an unreadable hokm counts as none.
ShelemGameState ShelemTable::Trick() const {
    ShelemGameState game{.AllowJokerLead = _last.AllowJokerLead};
    game.Hokm = ReadSuitName(_last.Hokm).value_or(CardSuit::None);
    for (const std::string& played : _last.PlayedCards) {
        if (const auto card = ReadCard(played.substr(0, played.find('|')))) game.PlayedCards.push_back({*card, ""});
    }
    return game;
}

std::vector<std::string> ShelemTable::HeldCards() const {
    if (IsSpectator()) return {};
    std::vector<std::string> cards = SortForHand(_last.ClientCards);
    // The card that he has played is on its way to the trick until the server takes it.
    std::erase(cards, _leaving);
    return cards;
}

// Raised cards mean two things: while discarding they are the ones chosen so far, on the viewer's
// turn the ones he may legally play. At other times none is raised.
void ShelemTable::DrawHand() {
    std::vector<std::string> cards = HeldCards();
    std::vector<std::string> raised;
    if (_discarding) {
        raised = _chosen;
    } else if (_myTurn) {
        raised = NamesOf(LegalCards(Trick(), cards::ReadNames(cards, ReadCard)));
    }
    const int count = static_cast<int>(cards.size());
    _hand.ShowInLines(cards, raised,
                      _last.ServerAction == ServerActionShelem::DealCards ||
                          _last.ServerAction == ServerActionShelem::SetHakem ||
                          _last.ServerAction == ServerActionShelem::Resync,
                      _layout.SolveHand(count).Per);
    // The number of cards decides the rows and the pitch that `Board` gives out, so the board is
    // announced anew only when that number changes.
    if (std::exchange(_handCount, count) != count) emit boardChanged();
}

void ShelemTable::FitBoard(qreal width, qreal height) {
    if (width <= 0 || height <= 0) return;
    // The board shows at least the design's half sizes both ways, and more of it the way the window is longer.
    const float perUnit = static_cast<float>(std::min(width / (2 * DesignHalfW), height / (2 * DesignHalfH)));
    const bool moved =
        _layout.RefreshWith(static_cast<float>(width) / (2 * perUnit), static_cast<float>(height) / (2 * perUnit));
    // A window that grows evenly both ways keeps its half sizes, so `RefreshWith` reports no move
    // although every pixel value changes; hence the scale is compared too.
    if (!moved && perUnit == _pixelsPerUnit) return;
    _pixelsPerUnit = perUnit;
    emit boardChanged();
}

// Translates the solved layout for the view. Lengths are multiplied by the pixels per unit, while
// row counts and angles pass as they are. `ready` is false as long as no scale is known.
QVariantMap ShelemTable::Board() const {
    const ShelemBoardLayout& l = _layout;
    const float u = _pixelsPerUnit;
    // Pixels start at the top left with y downwards, so x is shifted by the half width and y is
    // flipped. At 100 pixels a unit the centre of the design board lands at (281, 499.6).
    const auto point = [&](BoardPoint p) { return QPointF((p.X + l.HalfW) * u, (l.HalfH - p.Y) * u); };
    // A board rectangle is anchored at its lower edge and a pixel one at its top, so the height is
    // taken off as well.
    const auto rect = [&](BoardRect r) {
        return QRectF((r.XMin + l.HalfW) * u, (l.HalfH - r.YMin - r.Height) * u, r.Width * u, r.Height * u);
    };
    const HandLayout hand = l.SolveHand(_handCount);
    QVariantMap board{
        {"ready", u > 0},
        {"handRows", hand.Rows},
        {"handCardWidth", hand.W * u},
        {"handPitch", hand.Pitch * u},
        {"handRowStep", hand.Gap * u},
        // The bottom margin, where the last row of the hand sits.
        {"handBottom", (l.HalfH - l.HandBottom()) * u},
        {"trickCardWidth", l.PlayedScale() * ShelemBoardLayout::CardW * u},
        {"fanCardWidth", l.BackScale() * ShelemBoardLayout::CardW * u},
        {"fanRadius", ShelemBoardLayout::FanR * l.Es * u},
        {"fanSpread", ShelemBoardLayout::Spread},
        {"avatarSize", l.SeatAvatarRect(SeatSlot::Bottom).Width * u},
        {"pillSize", QSizeF(l.SeatPillRect(SeatSlot::Bottom).Width * u, l.SeatPillRect(SeatSlot::Bottom).Height * u)},
        {"wonCardWidth", l.WonScale() * ShelemBoardLayout::CardW * u},
        {"ourWonFirst", point(l.WonSlot(true, 0))},
        {"ourWonStep", point(l.WonSlot(true, 1)) - point(l.WonSlot(true, 0))},
        {"theirWonFirst", point(l.WonSlot(false, 0))},
        {"theirWonStep", point(l.WonSlot(false, 1)) - point(l.WonSlot(false, 0))},
        {"ourBadge", rect(l.OurBadgeRect())},
        {"theirBadge", rect(l.OppBadgeRect())},
        {"ourPile", rect(l.OurPileRect())},
        {"theirPile", rect(l.OppPileRect())},
        {"targetChip", rect(l.TargetChipRect())},
        {"tricksChip", rect(l.TricksChipRect())},
        {"hokmChip", rect(l.HokmChipRect())},
        {"status", rect(l.StatusRect())},
        {"scoreChip", rect(l.ScoreChipRect())},
        // A seat's turn ring and the viewer's own bar: plenty of time, little, and almost none.
        {"ringShades", Colours({ShelemSeatView::RingOk, ShelemSeatView::RingWarn, ShelemSeatView::RingLow})},
        {"barShades", Colours({ShelemHud::BarOk, ShelemHud::BarWarn, ShelemHud::BarLow})},
    };
    // By place: the viewer, then right, top and left; the trick's places in the same order.
    constexpr SeatSlot Slots[] = {SeatSlot::Bottom, SeatSlot::Right, SeatSlot::Partner, SeatSlot::Left};
    // The layout counts trick positions from the bottom to the left, places go to the right first:
    // place 1 uses position 3 and place 3 position 1.
    constexpr int TrickPlaces[] = {0, 3, 2, 1};
    QVariantList seats, trick;
    for (int place = 0; place < SeatCount; ++place) {
        const SeatSlot slot = Slots[place];
        const QPointF anchor = point(l.SeatAnchor(slot));
        const BoardRect pill = l.SeatPillRect(slot);
        // The pill's top is given relative to the anchor, not to the board.
        seats.push_back(QVariantMap{{"anchor", anchor},
                                    {"pillTop", (l.HalfH - pill.YMin - pill.Height) * u - anchor.y()},
                                    {"fanAngle", BaseAngle(slot)}});
        trick.push_back(
            QVariantMap{{"centre", point(l.TrickSlot(TrickPlaces[place]))}, {"tilt", -l.TrickRot(TrickPlaces[place])}});
    }
    board["seats"] = seats;
    board["trick"] = trick;
    return board;
}

// The text goes when the time is up, which may be between two views; the callback therefore emits
// `changed` itself.
void ShelemTable::ShowBannerFor(Duration time) {
    _bannerShown.Start(time, [this] {
        _banner.clear();
        emit changed();
    });
}

// The viewer's own cards start from his hand, everyone else's from a seat. A spectator has no
// hand, so place 0 is a seat for him, and an unknown player's -1 is raised to 0.
std::string ShelemTable::FromPlace(int place) const {
    return place == 0 && !IsSpectator() ? "hand" : "seat:" + std::to_string(std::max(0, place));
}

// Partners sit opposite each other, so places 0 and 2 share a pile and 1 and 3 the other. An
// unknown player's -1 leaves a remainder of -1 and goes to the other side.
std::string ShelemTable::PileOf(const std::string& userId) const {
    return PlaceOf(userId) % 2 == 0 ? "pile:us" : "pile:them";
}

// Matches the flying and lying cards to the view. A deal and the hakem's widow have flights of
// their own and return early; for the other actions the trick is compared card by card with what
// is on the table already.
void ShelemTable::Move(const ServerActionDataShelem& view, bool firstView) {
    const int widow = NumbersOf(view.Jokers).Widow;
    switch (view.ServerAction) {
        case ServerActionShelem::DealCards: {
            _motion.Clear();
            std::vector<std::string> seats;
            for (const int place : DealOrder) seats.push_back(FromPlace(place));
            _motion.Deal("deck", seats, SeatCount * CardsDealt, DealPace);
            return;
        }
        case ServerActionShelem::SetHakem:
            // The widow goes into the hakem's hand; after a double it is his team's at once.
            if (!view.IsSurShelemHakem) _motion.Deal("deck", {FromPlace(PlaceOf(view.Hakem))}, widow, DealPace);
            return;
        case ServerActionShelem::SetTurn: {
            // The first turn of trick play is the hakem's: his discard goes to his team's pile.
            const int hakem = PlaceOf(view.Hakem);
            // No single action tells that play begins; it shows in the hakem being on turn with an
            // empty trick and no hokm named. A first view is left out, since the viewer was not
            // there to see the discard.
            const bool playBegins = view.GameState == Playing && view.PlayedCards.empty() && view.Hokm == "None" &&
                                    view.Turn == view.Hakem && !firstView;
            // A viewer who is the hakem has seen his own discard fly from `PickCard`. For another
            // hakem `_discardBanked` lets the flight start once a deal, and its cards carry no
            // name, because the viewer may not know them.
            if (playBegins && (hakem > 0 || (hakem == 0 && IsSpectator())) && !_discardBanked) {
                _discardBanked = true;
                for (int i = 0; i < widow; ++i)
                    _motion.Fly("discard:" + std::to_string(i), {.From = FromPlace(hakem),
                                                                 .To = PileOf(view.Hakem),
                                                                 .Delay = i * DealPace.Step,
                                                                 .Seconds = SweepSeconds,
                                                                 .Vanishes = true});
            }
            break;
        }
        default: break;
    }
    // The trick on the table: a card just played flies in from its player, the others lie where they are.
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < view.PlayedCards.size(); ++i) {
        const std::string& entry = view.PlayedCards[i];
        const std::size_t bar = entry.find('|');
        if (bar == std::string::npos) continue;
        const std::string card = entry.substr(0, bar);
        const int place = std::max(0, PlaceOf(entry.substr(bar + 1)));
        const std::string key = TrickKey(card);
        shown.push_back(key);
        // A card that is lying there or on its way already keeps its motion; starting it again
        // would make it jump.
        if (_motion.Has(key)) continue;
        // Only the last entry of a view that reports a played card is new. Others not yet on the
        // table, as after a resync, are put straight in their places.
        const bool flies =
            !firstView && view.ServerAction == ServerActionShelem::CardPlayed && i + 1 == view.PlayedCards.size();
        if (flies)
            _motion.Fly(key, {.Card = card,
                              .From = FromPlace(place),
                              .To = "trick:" + std::to_string(place),
                              .Seconds = PlaySeconds});
        else
            _motion.Put(key, card, "trick:" + std::to_string(place));
    }
    // The trick that was taken leaves first; whatever else the view no longer shows goes at once.
    if (view.ServerAction == ServerActionShelem::CardsWon) _motion.Sweep(PileOf(view.Turn), SweepDelay, SweepSeconds);
    _motion.KeepOnly(shown);
}

// Builds one row for each seated player, in place order, so a row's index is its place. With
// nobody seated the list is empty.
void ShelemTable::DrawSeats() {
    std::vector<SeatRow> seats;
    for (const std::string& userId : Places()) {
        SeatRow row{.Place = static_cast<int>(seats.size()),
                    .UserId = userId,
                    .Name = NameOf(userId),
                    .IsHakem = userId == _last.Hakem};
        // A bid is shown only while the bidding runs, even if it is still kept in `_bids`.
        if (const auto bid = _bids.find(userId); bid != _bids.end() && _last.GameState == Bidding)
            row.Bid = bid->second;
        for (const OtherClientsData& other : _last.OtherClients)
            if (other.clientId == userId) row.Cards = other.cards;
        row.Pill = row.Place % 2 == 0 ? _usLine : _themLine;
        seats.push_back(std::move(row));
    }
    for (int order = 0; order < std::ssize(_last.PlayedCards); ++order) {
        const std::string& entry = _last.PlayedCards[order];
        const std::size_t bar = entry.find('|');
        if (bar == std::string::npos) continue;
        const int place = PlaceOf(entry.substr(bar + 1));
        // A player who is not seated has no row to write to, so his card is passed over.
        if (place < 0 || place >= std::ssize(seats)) continue;
        seats[place].Card = entry.substr(0, bar);
        seats[place].CardOrder = order;
    }
    // Must be read before the rows are moved into the model. `DrawView` has emitted `changed` by
    // then, so a new bid of the viewer needs its own signal.
    const QString myBid = !IsSpectator() && !seats.empty() ? ToQt(seats[0].Bid) : QString();
    _seats.Assign(std::move(seats));
    if (std::exchange(_myBid, myBid) != myBid) emit changed();
}

// Fills the trick counts, the scoreboard's rows, the totals, the footer and the two sides' lines.
// Rows and totals are indexed by team number, and `us` picks the viewer's team, so his own side
// comes first whichever team it is.
void ShelemTable::DrawScores() {
    _usTricks = _last.thisTeamWonCards;
    _themTricks = _last.otherTeamWonCards;
    const Scoreboard& board = _last.ScoreboardData;
    const int us = MyTeam(), them = 1 - us;
    // Lists may be shorter than the number of rounds; a missing entry counts as 0.
    const auto at = [](const ScoreboardField& field, std::size_t i) {
        return i < field.data.size() ? field.data[i] : 0;
    };
    std::vector<ScoreRow> rows;
    for (std::size_t i = 0; i < board.hakems.size() && board.totals.size() == 2; ++i) {
        // The contract belongs to one team, so the larger of the two is the round's: 0 and 120
        // give 120. If neither has one, the round was only refereed and shows a dash instead of a
        // target.
        const int target = std::max(at(board.targets[0], i), at(board.targets[1], i));
        const bool succeeded = i < board.succeeded.size() && board.succeeded[i];
        const std::string& hakem = board.hakems[i];
        // A hand that nobody took on is only refereed. The mark leads, on the right, whatever the name's script.
        const std::string mark = std::string(RightToLeftMark) + (target < 1  ? "<color=#8FA396>⚖ داور</color>"
                                                                 : succeeded ? "<color=#4FD08A>✓</color> "
                                                                             : "<color=#E5566B>✕</color> ");
        rows.push_back({.Round = static_cast<int>(i) + 1,
                        .Hakem = target < 1 ? mark : mark + EscapeMarkup(hakem.empty() ? "؟" : NameOf(hakem)),
                        .Succeeded = succeeded,
                        .Target = target < 1 ? "—" : std::to_string(target),
                        .Us = at(board.scores[us], i),
                        .Them = at(board.scores[them], i)});
    }
    // The last entry is the total so far; before the first finished round there is none and 0 is
    // shown.
    _usTotal = board.totals.size() == 2 && !board.totals[us].data.empty() ? board.totals[us].data.back() : 0;
    _themTotal = board.totals.size() == 2 && !board.totals[them].data.empty() ? board.totals[them].data.back() : 0;
    _scoreRows.Assign(std::move(rows));

    std::vector<std::string> usNames, themNames;
    for (int place = 0; place < std::ssize(Places()); ++place)
        (place % 2 == 0 ? usNames : themNames).push_back(EscapeMarkup(NameOf(Places()[place])));
    // Two partners are joined by "and"; with nobody seated yet a question mark stands in.
    const auto join = [](const std::vector<std::string>& names) {
        return names.size() == 2 ? names[0] + " و " + names[1] : names.empty() ? "؟" : names[0];
    };
    _footer =
        ToQt("<color=#E5566B>ما:</color> " + join(usNames) + "   <color=#59A9E8>حریف:</color> " + join(themNames));

    // Once the play runs each side's line gives its points, behind the contract for the side that holds it.
    const int hakemPlace = PlaceOf(_last.Hakem);
    // Both lines stay empty during the bidding, and the score chip below relies on that to tell
    // the two phases apart.
    _usLine.clear();
    _themLine.clear();
    if (_last.GameState != Bidding) {
        // With a contract of 120 and 45 points the hakem's side reads ۱۲۰ · ۴۵, the other side
        // just its points.
        const std::string tag =
            _last.Target >= 1 ? "<color=#D9AE5F>" + ToStd(Persian(_last.Target)) + "</color> · " : std::string();
        const bool ours = hakemPlace >= 0 && hakemPlace % 2 == 0;
        // Shaped right to left: the contract on the right, the points after it.
        _usLine = RightToLeftMark + (ours ? tag : "") + "<color=#8FE8B4>" + ToStd(Persian(_last.thisTeamCurrentScore)) +
                  "</color>";
        _themLine = RightToLeftMark + (ours ? "" : tag) + "<color=#8FE8B4>" +
                    ToStd(Persian(_last.otherTeamCurrentScore)) + "</color>";
    }
    // While the bidding runs the chip holds the viewer's bid, and the contract once he is the hakem.
    const auto bid = _bids.find(MyId());
    // The tests go from the latest phase to the earliest: the side's points once play runs, then
    // the contract of a viewer who has become hakem, then his bid. A spectator's chip stays empty
    // until play.
    if (!_usLine.empty())
        _scoreText = ToQt(_usLine);
    else if (!IsSpectator() && _last.Hakem == MyId() && _last.Target >= 1)
        _scoreText = "<color=#D9AE5F>👑 " + Persian(_last.Target) + "</color>";
    else if (!IsSpectator() && bid != _bids.end())
        _scoreText = "<color=#D9AE5F>" + PersianDigits(ToQt(bid->second)) + "</color>";
    else
        _scoreText.clear();
}

// In the closing view `Turn` holds the winners' ids, parted by a comma; without a comma the whole
// text is one id. A spectator is given the winning ending and the first winner's name, a player
// his own name for the pair: himself and the partner at place 2.
void ShelemTable::ShowEnd() {
    const std::string& winners = _last.Turn;
    const std::size_t comma = winners.find(',');
    const std::string first = winners.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : winners.substr(comma + 1);
    _won = IsSpectator() || first == MyId() || second == MyId();
    const std::string partner = Places().size() == SeatCount ? NameOf(Places()[2]) : "";
    _resultText = IsSpectator() ? "برنده: " + ToQt(NameOf(first)) : "شما و " + ToQt(partner);
    _resultShown = true;
    emit changed();
    AnnounceEnd(_won, _won ? "بردید" : "باختید", EndMessageSeconds);
}

// All moves leave through here, which keeps spectators from sending one. The form of `data`
// depends on the action: a number for a bid, names joined by commas for a discard, a card with or
// without a suit for a play.
void ShelemTable::SendMove(ClientActionShelem action, const std::string& data) {
    if (IsSpectator()) return;
    _client.SendDataToServer(Net_ShelemMove{{RoomId(), MyId(), action, data}});
}

// `steps` counts bid steps and is negative for going down; the value stays at least one step above
// the bid that stands.
void ShelemTable::StepBid(int steps) {
    _bidValue = std::clamp(_bidValue + steps * BidStep, std::max(_lowestBid, _last.Target + BidStep), _topBid);
    emit changed();
}

// Only sets the value; nothing is sent until `SubmitBid`.
void ShelemTable::SetTargetToMax() {
    if (IsSpectator()) return;
    _bidValue = _topBid;
    emit changed();
}

// A declared shelem cannot be outbid, so a number is refused while a double is on offer. Clearing
// `_bidding` before sending makes a second tap do nothing until the server opens another turn.
void ShelemTable::SubmitBid() {
    if (!_bidding || _doubleOffer) return;
    _bidding = false;
    SendMove(ClientActionShelem::SelectTarget, std::to_string(_bidValue));
    emit changed();
}

void ShelemTable::Pass() {
    if (!_bidding) return;
    _bidding = false;
    // The qualified name is needed: inside the class `Pass` means this method, not the constant.
    SendMove(ClientActionShelem::SelectTarget, std::to_string(shelem::Pass));
    emit changed();
}

void ShelemTable::Double() {
    if (!_bidding || !_doubleOffer) return;
    _bidding = false;
    SendMove(ClientActionShelem::SelectTarget, std::to_string(shelem::Double));
    emit changed();
}

// One tap serves two phases. While discarding it chooses a card or takes the choice back; on the
// viewer's turn it plays the card, after the same rules that raise the legal ones. At other times
// it does nothing.
void ShelemTable::PickCard(const QString& qcard) {
    const std::string card = ToStd(qcard);
    if (_discarding) {
        if (const auto chosen = std::ranges::find(_chosen, card); chosen != _chosen.end()) {
            _chosen.erase(chosen);
        } else {
            _chosen.push_back(card);
        }
        const int needed = NumbersOf(_last.Jokers).Widow;
        // The last card needed sends the discard at once, without a button, so no more than the
        // widow's number can be chosen.
        if (std::ssize(_chosen) == needed) {
            std::string names;
            for (const std::string& name : _chosen) names += (names.empty() ? "" : ",") + name;
            // Cleared before the hand is redrawn below, so the chosen cards are no longer raised
            // and the status line empties.
            _discarding = false;
            SendMove(ClientActionShelem::DisposeCards, names);
            _discardBanked = true;
            for (std::size_t i = 0; i < _chosen.size(); ++i)
                _motion.Fly("discard:" + std::to_string(i), {.Card = _chosen[i],
                                                             .From = "hand",
                                                             .To = "pile:us",
                                                             .Delay = i * DealPace.Step,
                                                             .Seconds = SweepSeconds,
                                                             .Vanishes = true});
        }
        _status = _discarding ? QString("%1 کارت را زمین بگذارید  (%2/%3)")
                                    .arg(Persian(needed), Persian(std::ssize(_chosen)), Persian(needed))
                              : QString();
        DrawHand();
        emit changed();
        return;
    }
    if (!_myTurn) return;
    const std::optional<Card> typed = ReadCard(card);
    const ShelemGameState trick = Trick();
    // Checked here so that the player learns the reason straight away. With an empty trick the
    // refusal concerns leading a joker; a joker before the hokm is known comes next; what remains
    // is a card that does not follow the led suit.
    if (typed && !CanPlay(trick, cards::ReadNames(HeldCards(), ReadCard), *typed)) {
        const std::string led = PersianSuitName(SuitName(LedSuit(trick)));
        if (trick.PlayedCards.empty()) return ShowNotice("با جوکر نمی‌شود دست را باز کرد");
        if (typed->IsJoker() && trick.Hokm == CardSuit::None)
            return ShowNotice("تا حکم روشن نشده، جوکر بازی نمی‌شود");
        return ShowNotice(ToQt("تا " + led + " دارید، باید " + led + " بازی کنید"));
    }
    // The first lead names the hokm, but a joker has no suit to give. Where the rules allow that
    // lead, the card waits in `_pendingJoker` and nothing is sent until `ChooseSuit` supplies the
    // suit.
    const bool opensHand = typed && typed->IsJoker() && _last.PlayedCards.empty() && _hokm.isEmpty();
    if (opensHand && _last.AllowJokerLead) {
        _pendingJoker = card;
        _choosingSuit = true;
        emit changed();
        return;
    }
    // Comes before `Leave`, which redraws the hand: no card is raised any more, and a second tap
    // cannot play another one before the server answers.
    _myTurn = false;
    SendMove(ClientActionShelem::PlayCard, card);
    Leave(card);
    emit changed();
}

void ShelemTable::Leave(const std::string& card) {
    // Set before the redraw, because `HeldCards` drops the card named here. It is then seen only
    // in flight, not in the hand as well.
    _leaving = card;
    _motion.Fly(TrickKey(card), {.Card = card, .From = "hand", .To = "trick:0", .Seconds = PlaySeconds});
    DrawHand();
}

// Completes a joker lead by sending the card and the suit as "card,suit". A call without a waiting
// joker is ignored.
void ShelemTable::ChooseSuit(const QString& suit) {
    if (!_choosingSuit || _pendingJoker.empty()) return;
    _choosingSuit = false;
    _myTurn = false;
    SendMove(ClientActionShelem::PlayCard, _pendingJoker + "," + ToStd(suit));
    // Empties the waiting joker while passing it on, after the move above has used its name.
    Leave(std::exchange(_pendingJoker, ""));
    emit changed();
}

void ShelemTable::ToggleScoreboard() {
    _scoreboardOpen = !_scoreboardOpen;
    emit changed();
}

}  // namespace pelmix::shelem
