#include "games/cards/pasur/table/pasur_table.h"

#include "client/core/client_code.h"
#include "platform/log/log.h"
#include "platform/ui/motion/extensions.h"
#include "platform/ui/qt_text.h"

namespace pelmix::pasur {
namespace {

constexpr Duration TurnTime = 10s;
constexpr double TintSeconds = 0.6;
constexpr double TakeSeconds = 1.2;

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

PasurTable::PasurTable(ClientCode& client) : GameTable(client, "pasurTable", ViewUrl("Pelmix.Pasur", "Table")) {}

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
    _flying.clear();
    _taking = _myTurn = _sheetShown = false;
    _turnPlace = -1;
    _myScore = _opponentScore = _mySours = _opponentSours = 0;
    ++_showing;
}

void PasurTable::ShowTable(const std::vector<Card>& cards) {
    _middle.clear();
    for (const Card& card : cards) _middle.append(ToQt(card.CardName));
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
    _turnPlace = data.TurnUserId == _seats[0] ? 0 : data.TurnUserId == _seats[1] ? 1 : -1;
    if (data.serverAction == ServerAction::SetTurn) {
        StartTurnClock(TurnTime);
        _myTurn = !IsSpectator() && data.ClientTurn;
        if (_myTurn) _client.PlaySound("turn");
    }
    if (!IsSpectator()) _hand = data.ClientCards;
    _opponentCards = IsSpectator() ? 0 : data.OpponentCards;
    _myScore = data.ClientScore;
    _opponentScore = data.OpponentScore;
    _mySours = data.ClientSours;
    _opponentSours = data.OpponentSours;

    const int play = ++_showing;
    switch (data.serverAction) {
        case ServerAction::UpdateCardsInHand:
            _sheetShown = false;
            _client.PlaySound("deal");
            break;
        case ServerAction::ClientPlayedCardAndWon:
            if (const auto& played = data.PlayedCardData) {
                // The played card lands, it and what it takes turn green, and then they leave for the capturer.
                _flying = ToQt(played->PlayedCard);
                _flyingFrom = played->ClientId == _seats[0] ? 0 : 1;
                _takenBy = _flyingFrom;
                _taking = false;
                const std::vector<std::string> taken = played->OtherCards.value_or(std::vector<std::string>());
                QStringList before = _middle;
                Extensions::After(*this, TintSeconds, [this, play, taken, before]() mutable {
                    if (play != _showing) return;
                    for (QString& card : before) {
                        if (std::ranges::find(taken, ToStd(card)) != taken.end()) card = "!" + card;
                    }
                    _middle = before;
                    _taking = true;
                    emit changed();
                });
                Extensions::After(*this, TakeSeconds, [this, play] {
                    if (play != _showing) return;
                    _client.PlaySound(_last.PlayedCardData && _last.PlayedCardData->WonSour ? "win" : "collect");
                    ShowTable(_last.MiddleCards);
                    _flying.clear();
                    _taking = false;
                    emit changed();
                });
                _client.PlaySound("card");
                break;
            }
            ShowTable(data.MiddleCards);
            break;
        case ServerAction::ShowRoundScore:
            if (data.ClientRoundData && data.OpponentRoundData) {
                _mySheet = ScoreSheet(*data.ClientRoundData);
                _opponentSheet = ScoreSheet(*data.OpponentRoundData);
                _sheetShown = true;
                _myTurn = false;
                _middle.clear();
                // The sheet is the whole farewell; the room comes back ten seconds later.
                if (!IsSpectator() && data.CurrentRound >= data.TotalRounds) _client.EndGameAction(10);
            }
            break;
        case ServerAction::ReSync:
            _myTurn = !IsSpectator() && data.ClientTurn;
            ShowTable(data.MiddleCards);
            break;
        default:
            _flying.clear();
            ShowTable(data.MiddleCards);
            break;
    }
}

}  // namespace pelmix::pasur
