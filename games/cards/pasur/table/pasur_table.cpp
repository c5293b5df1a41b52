#include "games/cards/pasur/table/pasur_table.h"

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "platform/ui/motion/extensions.h"
#include "platform/ui/qt_text.h"

namespace pelmix::pasur {
namespace {

constexpr double TintSeconds = 0.6;
constexpr double TakeSeconds = 1.2;
// The deal: the viewer's four one by one, then the other's; the table's four follow each other from the deck.
constexpr double DealPause = 0.4;
constexpr double DealStep = 0.2;
constexpr int HandCards = 4;
constexpr double FlightSeconds = 0.35;
constexpr double LeaveSeconds = 0.5;

const Card* CardNamed(std::string_view name) {
    const auto found = std::ranges::find(AllCards(), name, &Card::CardName);
    return found == AllCards().end() ? nullptr : &*found;
}

}  // namespace

QString ScoreSheet(const ClientRoundData& round) {
    const auto p = [](int n) { return PersianNumber(n); };
    QString sheet;
    if (round.SevenClubs) sheet += "هفت خاج : ۷ امتیاز\n";
    if (round.Diamond10) sheet += "ده‌لو خشت : ۳ امتیاز\n";
    if (round.Club2) sheet += "دولو خاج : ۲ امتیاز\n";
    if (round.Soldiers > 0) sheet += p(round.Soldiers) + " سرباز : " + p(round.Soldiers) + " امتیاز\n";
    if (round.Aces > 0) sheet += p(round.Aces) + " آس : " + p(round.Aces) + " امتیاز\n";
    // Surs alone are counted in Western digits.
    if (round.Sours > 0) sheet += QString("%1 سور : %2 امتیاز\n").arg(round.Sours).arg(5 * round.Sours);
    sheet += "\nمجموع : " + p(round.RoundScore) + " امتیاز";
    sheet += "\nکل امتیاز : " + p(round.TotalScore);
    return sheet;
}

QString PasurTable::GameResult(const ClientRoundData& mine, const ClientRoundData& other) const {
    const QString score = QString("%1 به %2").arg(mine.TotalScore).arg(other.TotalScore);
    if (mine.TotalScore == other.TotalScore) return "مساوی، " + score;
    if (IsSpectator()) return (mine.TotalScore > other.TotalScore ? MyName() : OpponentName()) + " برد، " + score;
    return (mine.TotalScore > other.TotalScore ? "بردید! " : "باختید، ") + score;
}

PasurTable::PasurTable(ClientCode& client)
    : GameTable(client, "pasurTable", ViewUrl("Pelmix.Pasur", "Table")), _motion(client.Frames()) {}

std::string PasurTable::SideSpot(const std::string& userId) const {
    return userId == _seats[0] ? "hand:me" : "hand:rival";
}

void PasurTable::Deal() {
    _motion.Deal("deck", {"hand:me"}, HandCards, {.Step = DealStep, .Delay = DealPause});
    _motion.Deal("deck", {"hand:rival"}, HandCards, {.Step = DealStep, .Delay = DealPause + HandCards * DealStep});
    ShowDeck(DealPause + 2 * HandCards * DealStep);
    _handArrived = _rivalArrived = 0;
    for (int card = 1; card <= HandCards; ++card) {
        const double lands = DealPause + (card - 1) * DealStep + FlightSeconds;
        Extensions::After(*this, lands, [this, card] {
            _handArrived = std::max(_handArrived, card);
            emit changed();
        });
        Extensions::After(*this, lands + HandCards * DealStep, [this, card] {
            _rivalArrived = std::max(_rivalArrived, card);
            emit changed();
        });
    }
}

void PasurTable::ShowDeck(double seconds) {
    ++_deals;
    Extensions::After(*this, seconds, [this] {
        --_deals;
        emit changed();
    });
}

void PasurTable::DealMiddle() {
    _middleShown = 0;
    const int count = static_cast<int>(_middle.size());
    for (int i = 0; i < count; ++i) {
        _motion.Fly("middle:" + std::to_string(i), {.Card = ToStd(_middle[i]),
                                                    .From = "deck",
                                                    .To = "middle:" + std::to_string(i),
                                                    .Delay = i * DealStep,
                                                    .Seconds = FlightSeconds});
    }
    ShowDeck(count * DealStep + FlightSeconds);
    // Once the last has landed, the table's own cards take their places.
    const int play = _showing;
    Extensions::After(*this, count * DealStep + FlightSeconds, [this, play, count] {
        for (int i = 0; i < count; ++i) _motion.Remove("middle:" + std::to_string(i));
        if (play != _showing) return;
        _middleShown = count;
        emit changed();
    });
}

void PasurTable::PlayToTable(const PlayedCardData& played) {
    const int place = static_cast<int>(_middle.size()) - 1;
    _middleShown = place;
    const std::string key = "played:" + std::to_string(++_flights);
    _motion.Fly(key, {.Card = played.PlayedCard,
                      .From = SideSpot(played.ClientId),
                      .To = "middle:" + std::to_string(place),
                      .Seconds = FlightSeconds});
    const int play = _showing;
    Extensions::After(*this, FlightSeconds, [this, play, key] {
        _motion.Remove(key);
        if (play != _showing) return;
        _middleShown = static_cast<int>(_middle.size());
        emit changed();
    });
}

void PasurTable::TakeAway(const QStringList& cards, const std::vector<std::string>& which, const std::string& to) {
    for (int i = 0; i < std::ssize(cards); ++i) {
        const std::string card = ToStd(cards[i].startsWith("!") ? cards[i].mid(1) : cards[i]);
        if (std::ranges::find(which, card) == which.end()) continue;
        _motion.Fly(
            "taking:" + card,
            {.Card = card, .From = "middle:" + std::to_string(i), .To = to, .Seconds = LeaveSeconds, .Vanishes = true});
    }
}

QStringList PasurTable::Hand() const {
    QStringList names;
    for (const auto& card : _hand) names.append(card ? ToQt(card->CardName) : QString());
    return names;
}

QString PasurTable::Round() const {
    return "دور " + PersianNumber(std::max(1, _last.CurrentRound)) + " از " +
           PersianNumber(std::max(1, _last.TotalRounds));
}

void PasurTable::PlaySlot(int slot) {
    if (!IsMyTurn() || slot < 0 || slot >= std::ssize(_hand) || !_hand[slot]) return;
    _myTurn = false;
    _client.PlaySound("card");
    _client.SendDataToServer(
        Net_PlayPasur4Barg{.RoomId = _last.RoomId, .ClientName = _last.ClientId, .Card = *_hand[slot]});
    emit changed();
}

void PasurTable::Draw(const AnyRecord& gameData) {
    if (const auto* record = gameData.As<Net_ComplatePasur4Barg>()) OnServerAction(record->Data);
}

void PasurTable::Reset() {
    _last = {};
    _seats = {};
    _turnUser.clear();
    _hand = Slots(4);
    _opponentCards = 0;
    _middle.clear();
    _middleShown = 0;
    _handArrived = _rivalArrived = HandCards;
    _motion.Clear();
    _taking = _myTurn = _sheetShown = _scored = false;
    _turnPlace = -1;
    _myScore = _opponentScore = _mySours = _opponentSours = 0;
    _taken = {};
    _result.clear();
    ++_showing;
}

void PasurTable::ShowTable(const std::vector<Card>& cards) {
    _middle.clear();
    for (const Card& card : cards) _middle.append(ToQt(card.CardName));
    _middleShown = static_cast<int>(_middle.size());
}

void PasurTable::Capture(const PlayedCardData& played) {
    // The played card lands by the table; at once it and what it takes turn green, and then they all leave for the
    // one who took them.
    const std::string key = "taking:" + played.PlayedCard;
    const std::string taker = SideSpot(played.ClientId);
    _motion.Fly(key, {.Card = played.PlayedCard, .From = taker, .To = "played", .Seconds = FlightSeconds});
    _taking = false;
    _client.PlaySound("card");
    const std::vector<std::string> taken = played.OtherCards.value_or(std::vector<std::string>());
    QStringList before = _middle;
    const int play = _showing;
    Extensions::After(*this, TintSeconds, [this, play, taken, before]() mutable {
        if (play != _showing) return;
        for (QString& card : before) {
            if (std::ranges::find(taken, ToStd(card)) != taken.end()) card = "!" + card;
        }
        _middle = before;
        _taking = true;
        emit changed();
    });
    Extensions::After(*this, TakeSeconds, [this, play, taken, before, key, taker, card = played.PlayedCard] {
        if (play != _showing) return;
        _client.PlaySound(_last.PlayedCardData && _last.PlayedCardData->WonSour ? "win" : "collect");
        TakeAway(before, taken, taker);
        _mySours = _last.ClientSours;
        _opponentSours = _last.OpponentSours;
        _motion.Fly(key, {.Card = card, .From = "played", .To = taker, .Seconds = LeaveSeconds, .Vanishes = true});
        ShowTable(_last.MiddleCards);
        emit changed();
    });
}

void PasurTable::OnServerAction(const ServerData& data) {
    // A new game's first deal: nothing of an earlier game stays.
    if (data.serverAction == ServerAction::UpdateCardsInHand && data.CurrentRound == 1 && data.MiddleCards.empty() &&
        data.ClientScore == 0 && data.OpponentScore == 0) {
        Reset();
    }
    _last = data;
    // The avatars first, so that the turn has somebody to point at.
    if (data.PlayerList.size() >= 2) {
        const std::string first = data.PlayerList[0].UserId, second = data.PlayerList[1].UserId;
        const bool second_ = !IsSpectator() && MyId() == second;
        _seats = {second_ ? second : first, second_ ? first : second};
        if (Places().empty()) SeatPlayers({_seats[0], _seats[1]});
    }
    // The views of a pause (a card shown, a capture, the middle dealt) still name the player who has just played: the
    // bar shows whose turn it is only on a view that opens it, or on the table sent again while it is open.
    const bool opens = data.serverAction == ServerAction::SetTurn || data.serverAction == ServerAction::ReSync;
    const bool myPause = !IsSpectator() && data.TurnUserId == _seats[0] && !data.ClientTurn;
    _turnPlace = !opens || myPause ? -1 : data.TurnUserId == _seats[0] ? 0 : data.TurnUserId == _seats[1] ? 1 : -1;
    if (data.serverAction == ServerAction::SetTurn) {
        StartTurnClock(TurnTime, !IsSpectator() && _turnPlace == 0);
        _myTurn = !IsSpectator() && data.ClientTurn;
        if (_myTurn) _client.PlaySound("turn");
    }
    // Every view tells whether his turn is open: one that says not, as when the clock has played his card for him,
    // ends it, and a tap in the pause that follows plays nothing.
    if (!data.ClientTurn) _myTurn = false;
    if (!IsSpectator()) _hand = data.ClientCards;
    _opponentCards = IsSpectator() ? 0 : data.OpponentCards;
    // A capture counts at once for its taker; the round's sheet then holds it in the totals.
    if (data.serverAction == ServerAction::ClientPlayedCardAndWon && data.PlayedCardData) {
        Cards& taken = _taken[data.PlayedCardData->ClientId == _seats[0] ? 0 : 1];
        for (const std::string& name : data.PlayedCardData->OtherCards.value_or(std::vector<std::string>()))
            if (const Card* card = CardNamed(name)) taken.push_back(*card);
        if (const Card* card = CardNamed(data.PlayedCardData->PlayedCard)) taken.push_back(*card);
    }
    if (data.serverAction == ServerAction::ShowRoundScore) _taken = {};
    // A capture's surs show once its cards have left the table.
    if (data.serverAction != ServerAction::ClientPlayedCardAndWon || !data.PlayedCardData) {
        _mySours = data.ClientSours;
        _opponentSours = data.OpponentSours;
    }

    ++_showing;  // A late step of an earlier play does nothing now.
    switch (data.serverAction) {
        case ServerAction::UpdateCardsInHand:
            _sheetShown = _scored = false;
            _result.clear();
            _client.PlaySound("deal");
            Deal();
            break;
        case ServerAction::ClientPlayedCardAndWon:
            if (data.PlayedCardData) {
                Capture(*data.PlayedCardData);
                break;
            }
            ShowTable(data.MiddleCards);
            break;
        case ServerAction::ClientPlayedCard:
            ShowTable(data.MiddleCards);
            if (data.PlayedCardData) {
                _client.PlaySound("card");
                PlayToTable(*data.PlayedCardData);
            }
            break;
        case ServerAction::AddMiddleCards:
            ShowTable(data.MiddleCards);
            DealMiddle();
            break;
        case ServerAction::ShowRoundScore:
            if (data.ClientRoundData && data.OpponentRoundData) {
                _mySheet = ScoreSheet(*data.ClientRoundData);
                _opponentSheet = ScoreSheet(*data.OpponentRoundData);
                _sheetShown = _scored = true;
                ++_sheetShowings;
                _sheetSince = _client.GetClock().Now();
                _myTurn = false;
                // What lies on the table goes to the one who took the last cards, and the surs start again.
                std::vector<std::string> left;
                for (const QString& card : _middle) left.push_back(ToStd(card));
                TakeAway(_middle, left, data.ClientRoundData->HasWonMiddleCards ? "hand:me" : "hand:rival");
                _middle.clear();
                _middleShown = 0;
                _mySours = _opponentSours = 0;
                // The sheet is the whole farewell; the room comes back ten seconds later.
                if (data.CurrentRound >= data.TotalRounds) {
                    _result = GameResult(*data.ClientRoundData, *data.OpponentRoundData);
                    if (!IsSpectator()) _client.EndGameAction(10);
                }
            }
            break;
        case ServerAction::ReSync:
            _myTurn = !IsSpectator() && data.ClientTurn;
            ShowTable(data.MiddleCards);
            break;
        case ServerAction::GameEnded:
            // Nothing of the game stays on the table.
            _middle.clear();
            _middleShown = 0;
            _mySours = _opponentSours = 0;
            _motion.Clear();
            break;
        default: ShowTable(data.MiddleCards); break;
    }
    // Once the round is scored its surs are in the totals, until the next deal.
    _myScore = data.ClientScore + (_scored ? 0 : PointsTaken(_taken[0], data.ClientSours));
    _opponentScore = data.OpponentScore + (_scored ? 0 : PointsTaken(_taken[1], data.OpponentSours));
}

void PasurTable::TapSheet() {
    if (!_sheetShown || _client.GetClock().Now() - _sheetSince < SheetGuard) return;
    // Each tap until it goes fades it again, and the first hides it; a sheet shown meanwhile stays.
    ++_sheetFadeOuts;
    const int showing = _sheetShowings;
    Extensions::After(*this, SheetFadeOut, [this, showing] {
        if (showing != _sheetShowings || !_sheetShown) return;
        _sheetShown = false;
        emit changed();
    });
    emit changed();
}

}  // namespace pelmix::pasur
