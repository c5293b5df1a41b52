#include "games/cards/hokm/table/card_manager.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "games/kit/table/card_face.h"
#include "platform/log/log.h"
#include "platform/ui/motion/extensions.h"

namespace pelmix::hokm {
namespace {

constexpr int FirstLineLength = 6;
constexpr double RevealSeconds = 4;
constexpr float EndMessageSeconds = 3;

bool Holds(const Cards& cards, const std::string& card) {
    return std::ranges::find(cards, card) != cards.end();
}

std::vector<HandCard> LayOutHand(const Cards& cards) {
    const int count = static_cast<int>(cards.size());
    std::vector<HandCard> hand;
    for (int i = 0; i < count; ++i) {
        if (i < FirstLineLength) {
            hand.push_back({.Card = cards[i], .Line = 0, .Column = i, .LineLength = std::min(count, FirstLineLength)});
        } else {
            hand.push_back(
                {.Card = cards[i], .Line = 1, .Column = i - FirstLineLength, .LineLength = count - FirstLineLength});
        }
    }
    return hand;
}

}  // namespace

Cards CustomSort(Cards cards) {
    std::ranges::sort(cards, {}, [](const std::string& card) { return std::pair(SuitOf(card), RankOf(card)); });
    return cards;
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
    const bool waiting = hcg.forceSpwan == 1 && hcg.hokmvaraq.empty() && !IsChoosingTrump();
    return waiting ? ToQt(NameOf(hcg.hokmhakem)) : QString();
}

bool CardManager::IsMyTurnToPlay() const {
    return hcg.hokmnobat == MyId() && !hcg.hokmvaraq.empty() && std::ssize(hcg.bargrozamin) < SeatCount;
}

void CardManager::SendHokmName(const QString& hokmName) {
    if (IsSpectator()) return Log::Info("[hokmselectscript] تماشاگر نمیتواند حکم انتخاب کند");
    _client.SendDataToServer(Net_activehokmselect{.UserID = MyId(), .roomid = hcg.hokmroomid, .hokm = ToStd(hokmName)});
}

void CardManager::PlayCard(const QString& card) {
    if (IsSpectator()) return Log::Info("[varaqinfo] تماشاگر نمیتواند کارت بازی کند");
    if (hcg.hokmnobat != MyId()) return;
    _client.SendDataToServer(Net_hokmremovevaraq{.userid = MyId(), .varaqname = ToStd(card), .roomid = hcg.hokmroomid});
}

void CardManager::Draw(const AnyRecord& gameData) {
    if (const auto* record = gameData.As<Net_HokmCompleteGir>()) hokmRoomComplateGir(*record);
}

void CardManager::Reset() {
    hcg = {};
    MyCont.reset();
    _revealed.clear();
    _endAnnounced = false;
    _hand.Clear();
    _seats.Clear();
    UpdateTeamScores();
}

void CardManager::hokmRoomComplateGir(Net_HokmCompleteGir record) {
    record.playervaraqlist = CustomSort(std::move(record.playervaraqlist));
    const Net_HokmCompleteGir last = std::exchange(hcg, std::move(record));
    const auto viewer = std::ranges::find(hcg.PlayerGame, MyId());
    MyCont = viewer == hcg.PlayerGame.end() ? std::nullopt : std::optional<int>(viewer - hcg.PlayerGame.begin());
    if (Mylist().empty() && std::ssize(hcg.PlayerGame) == SeatCount) SeatPlayers(hcg.PlayerGame);
    ++_turn;

    PlaySounds(last);
    UpdateTeamScores();
    ShowRemainingCards();
    SpawnCards();
    // Before the seats, so that a trick that is taken away knows whom to fly to.
    emit changed();
    DrawSeats();
    if (hcg.numdast > 0 && std::max(hcg.numkoltem1, hcg.numkoltem2) >= hcg.numdast) ShowEndOfGame();
}

void CardManager::PlaySounds(const Net_HokmCompleteGir& last) {
    if (hcg.bargrozamin.size() != last.bargrozamin.size())
        _client.PlaySound(hcg.bargrozamin.empty() ? "collect" : "card");
    if (hcg.forceSpwan == 1 && !hcg.playervaraqlist.empty()) _client.PlaySound("deal");
    if (IsMyTurnToPlay() || IsChoosingTrump()) _client.PlaySound("turn");
}

Team CardManager::MyTeam() const {
    return IsSpectator() ? Team::First : TeamOf(MyCont.value_or(0));
}

void CardManager::UpdateTeamScores() {
    const bool first = MyTeam() == Team::First;
    _myTeamKol = first ? hcg.numkoltem1 : hcg.numkoltem2;
    _harifTeamKol = first ? hcg.numkoltem2 : hcg.numkoltem1;
    _myTeamNum = first ? hcg.numtem1 : hcg.numtem2;
    _harifTeamNum = first ? hcg.numtem2 : hcg.numtem1;
}

void CardManager::ShowRemainingCards() {
    if (hcg.vm.empty() || !_revealed.empty()) return;
    _revealed = hcg.vm;
    Extensions::After(*this, RevealSeconds, [this] {
        _revealed.clear();
        DrawSeats();
    });
}

// Cards keep their places until the hand is dealt anew, so that nothing shifts under the player's finger.
void CardManager::SpawnCards() {
    Cards cards = IsSpectator() ? Cards() : hcg.playervaraqlist;
    std::erase_if(cards, [](const std::string& card) { return !CardFace::Exists(ToQt(card)); });
    std::vector<HandCard> hand = _hand.Rows();
    std::erase_if(hand, [&](const HandCard& held) { return !Holds(cards, held.Card); });
    if (hcg.forceSpwan == 1 || hand.size() != cards.size()) {
        _hand.Clear();
        hand = LayOutHand(cards);
    }
    // Only a hint: any card that is touched is sent.
    const Cards legal = GetLegalMoves(cards, hcg.bargrozamin);
    for (HandCard& held : hand) held.Playable = Holds(legal, held.Card);
    _hand.Assign(std::move(hand));
}

void CardManager::DrawSeats() {
    std::vector<SeatRow> seats;
    for (const std::string& userId : Mylist()) {
        seats.push_back({.Place = static_cast<int>(seats.size()),
                         .UserId = userId,
                         .Name = NameOf(userId),
                         .IsHakem = userId == hcg.hokmhakem});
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
    if (hcg.bargrozamin.size() != hcg.TartibPlayer.size()) return;
    for (int order = 0; order < std::ssize(hcg.bargrozamin); ++order) {
        const int place = PlaceOf(hcg.TartibPlayer[order]);
        if (place < 0) continue;
        seats[place].Card = hcg.bargrozamin[order];
        seats[place].CardOrder = order;
    }
}

void CardManager::ShowEndOfGame() {
    const Team winners = hcg.numkoltem1 >= hcg.numdast ? Team::First : Team::Second;
    const bool won = MyCont && TeamOf(*MyCont) == winners;
    _client.EndGameAction(EndMessageSeconds);
    _client.TimerWindowseOpen(won ? "دس خوش" : IsSpectator() ? "بازی تمام شد" : "شما باختی", EndMessageSeconds);
    if (!std::exchange(_endAnnounced, true) && !IsSpectator()) _client.PlaySound(won ? "win" : "lose");
}

}  // namespace pelmix::hokm
