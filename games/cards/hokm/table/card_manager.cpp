#include "games/cards/hokm/table/card_manager.h"

#include <algorithm>
#include <map>

#include "client/core/client_code.h"
#include "games/kit/table/card_face.h"
#include "platform/log/log.h"
#include "platform/ui/motion/extensions.h"

namespace pelmix::hokm {
namespace {

constexpr int FirstLineLength = 6;
constexpr double RevealSeconds = 4;
constexpr float EndMessageSeconds = 3;

// The suit words in alphabetical order.
constexpr cards::CardSuit HandOrder[] = {cards::CardSuit::Hearts, cards::CardSuit::Clubs, cards::CardSuit::Diamonds,
                                         cards::CardSuit::Spades};

}  // namespace

Cards CustomSort(Cards names) {
    cards::Hand hand = Typed(names);
    cards::SortHand(hand, HandOrder);
    return NamesOf(hand);
}

CardManager::CardManager(ClientCode& client)
    : GameTable(client, "hokmTable", ViewUrl("Pelmix.Hokm", "Table")),
      _seats{{"place", &SeatRow::Place},      {"playerId", &SeatRow::UserId}, {"playerName", &SeatRow::Name},
             {"isHakem", &SeatRow::IsHakem},  {"played", &SeatRow::Card},     {"playedOrder", &SeatRow::CardOrder},
             {"revealed", &SeatRow::Revealed}} {}

int CardManager::PointsToWin() const {
    const int wanted = _client.MyRoom.room.numdast;
    return wanted < 1 ? DefaultPointsToWin : wanted;
}

QString CardManager::AwaitedHakem() const {
    const bool waiting = _last.forceSpwan == 1 && _last.hokmvaraq.empty() && !IsChoosingTrump();
    return waiting ? ToQt(NameOf(_last.hokmhakem)) : QString();
}

// The records of a pause name the trick's taker while the trick still lies on the felt, and the next hakem between
// hands: the turn is open only once the trick has been cleared, or at the hand's start for the hakem's trump.
bool CardManager::IsTurnOpen() const {
    if (_last.hokmnobat.empty()) return false;
    if (_last.hokmvaraq.empty())
        return _last.hokmnobat == _last.hokmhakem && (_last.forceSpwan == 1 || _last.selectHokmPanel);
    return std::ssize(_last.bargrozamin) < SeatCount;
}

bool CardManager::IsMyTurnToPlay() const {
    return _last.hokmnobat == MyId() && !_last.hokmvaraq.empty() && IsTurnOpen();
}

void CardManager::SendHokmName(const QString& hokmName) {
    if (IsSpectator()) return Log::Info("[hokmselectscript] تماشاگر نمیتواند حکم انتخاب کند");
    _trumpSent = true;
    _client.SendDataToServer(
        Net_activehokmselect{.UserID = MyId(), .roomid = _last.hokmroomid, .hokm = ToStd(hokmName)});
}

void CardManager::PlayCard(const QString& card) {
    if (IsSpectator()) return Log::Info("[varaqinfo] تماشاگر نمیتواند کارت بازی کند");
    // The records of a pause still name the trick's taker, or the hakem whose trump is still to come: the turn is his
    // only once the trick has been cleared and the trump named.
    if (!IsMyTurnToPlay()) return;
    _client.SendDataToServer(
        Net_hokmremovevaraq{.userid = MyId(), .varaqname = ToStd(card), .roomid = _last.hokmroomid});
}

void CardManager::Draw(const AnyRecord& gameData) {
    if (const auto* record = gameData.As<Net_HokmCompleteGir>()) DrawRecord(*record);
}

void CardManager::Reset() {
    _last = {};
    _mySeat.reset();
    _trumpSent = false;
    _handTrump.clear();
    _taker.clear();
    _revealed.clear();
    _hand.Clear();
    _seats.Clear();
    UpdateTeamScores();
}

void CardManager::DrawRecord(Net_HokmCompleteGir record) {
    record.playervaraqlist = CustomSort(std::move(record.playervaraqlist));
    const Net_HokmCompleteGir last = std::exchange(_last, std::move(record));
    const auto viewer = std::ranges::find(_last.PlayerGame, MyId());
    _mySeat = viewer == _last.PlayerGame.end() ? std::nullopt : std::optional<int>(viewer - _last.PlayerGame.begin());
    if (Places().empty() && std::ssize(_last.PlayerGame) == SeatCount) SeatPlayers(_last.PlayerGame);
    if (IsTurnOpen())
        StartTurnClock(TurnTime, !IsSpectator() && _last.hokmnobat == MyId());
    else
        StopTurnClock();

    NoteTheTaker();
    PlaySounds(last);
    TellTheClocksTrump(last);
    UpdateTeamScores();
    ShowRemainingCards();
    SpawnCards();
    // Before the seats, so that a trick that is taken away knows whom to fly to.
    emit changed();
    DrawSeats();
    if (_last.numdast > 0 && std::max(_last.numkoltem1, _last.numkoltem2) >= _last.numdast) ShowEndOfGame();
}

// A hakem whose time ran out is told which trump the clock named for him.
void CardManager::TellTheClocksTrump(const Net_HokmCompleteGir& last) {
    const bool wasChoosing = last.selectHokmPanel && !IsSpectator() && last.hokmvaraq.empty();
    if (_last.hokmvaraq.empty()) return;
    if (wasChoosing && !_trumpSent) {
        static const std::map<std::string, std::string, std::less<>> names{
            {"del", "دل"}, {"khesht", "خشت"}, {"pik", "پیک"}, {"geshniz", "گشنیز"}};
        const auto name = names.find(_last.hokmvaraq.Str());
        if (name != names.end()) ShowNotice(ToQt("وقت تمام شد؛ حکم برایتان " + name->second + " شد"));
    }
    _trumpSent = false;
}

void CardManager::PlaySounds(const Net_HokmCompleteGir& last) {
    if (_last.bargrozamin.size() != last.bargrozamin.size())
        _client.PlaySound(_last.bargrozamin.empty() ? "collect" : "card");
    if (_last.forceSpwan == 1 && !_last.playervaraqlist.empty()) _client.PlaySound("deal");
    if (IsMyTurnToPlay() || IsChoosingTrump()) _client.PlaySound("turn");
}

Team CardManager::MyTeam() const {
    return IsSpectator() ? Team::First : TeamOf(_mySeat.value_or(0));
}

void CardManager::UpdateTeamScores() {
    const bool first = MyTeam() == Team::First;
    _myTeamKol = first ? _last.numkoltem1 : _last.numkoltem2;
    _harifTeamKol = first ? _last.numkoltem2 : _last.numkoltem1;
    _myTeamNum = first ? _last.numtem1 : _last.numtem2;
    _harifTeamNum = first ? _last.numtem2 : _last.numtem1;
}

void CardManager::ShowRemainingCards() {
    if (_last.vm.empty() || !_revealed.empty()) return;
    _revealed = _last.vm;
    Extensions::After(*this, RevealSeconds, [this] {
        _revealed.clear();
        DrawSeats();
    });
}

// Cards keep their places until the hand is dealt anew, so that nothing shifts under the player's finger.
void CardManager::SpawnCards() {
    Cards cards = IsSpectator() ? Cards() : _last.playervaraqlist;
    std::erase_if(cards, [](const std::string& card) { return !CardFace::Exists(ToQt(card)); });
    // Only a hint: any card that is touched is sent.
    _hand.Show(cards, GetLegalMoves(cards, _last.bargrozamin), _last.forceSpwan == 1, FirstLineLength);
}

void CardManager::DrawSeats() {
    std::vector<SeatRow> seats;
    for (const std::string& userId : Places()) {
        seats.push_back({.Place = static_cast<int>(seats.size()),
                         .UserId = userId,
                         .Name = NameOf(userId),
                         .IsHakem = userId == _last.hokmhakem});
    }
    for (const VaraMonde& remaining : _revealed) {
        const int place = PlaceOf(remaining.UserID);
        // The bottom seat's cards are never spread.
        if (place <= 0) continue;
        for (const std::string& card : CustomSort(remaining.pv)) seats[place].Revealed.append(ToQt(card));
    }
    ShowCardsOnTable(seats);
    _seats.Assign(std::move(seats));
}

void CardManager::ShowCardsOnTable(std::vector<SeatRow>& seats) const {
    if (_last.bargrozamin.size() != _last.TartibPlayer.size()) return;
    for (int order = 0; order < std::ssize(_last.bargrozamin); ++order) {
        const int place = PlaceOf(_last.TartibPlayer[order]);
        if (place < 0) continue;
        seats[place].Card = _last.bargrozamin[order];
        seats[place].CardOrder = order;
    }
}

// The records of a hand's last trick name the next hakem to lead, and no trump: the taker comes from the cards, under
// the trump that the hand was played with, as the server finds him.
void CardManager::NoteTheTaker() {
    if (!_last.hokmvaraq.empty()) _handTrump = _last.hokmvaraq.Str();
    const bool full =
        std::ssize(_last.bargrozamin) == SeatCount && _last.TartibPlayer.size() == _last.bargrozamin.size();
    if (full)
        _taker =
            _handTrump.empty() ? std::string() : _last.TartibPlayer[WinningPosition(_last.bargrozamin, _handTrump)];
    else if (!_last.bargrozamin.empty())
        _taker.clear();
}

void CardManager::ShowEndOfGame() {
    const Team winners = _last.numkoltem1 >= _last.numdast ? Team::First : Team::Second;
    const bool won = _mySeat && TeamOf(*_mySeat) == winners;
    AnnounceEnd(won, won ? "دس خوش" : IsSpectator() ? "بازی تمام شد" : "شما باختی", EndMessageSeconds);
}

}  // namespace pelmix::hokm
