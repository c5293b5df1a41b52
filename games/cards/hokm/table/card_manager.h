// The Hokm table. It redraws everything from each record and keeps no rules: the server decides every move.
#pragma once

#include <QStringList>

#include "games/cards/hokm/rules.h"
#include "games/kit/table/game_table.h"
#include "games/kit/table/hand_card.h"

namespace pelmix::hokm {

// By suit word in alphabetical order, then by rising rank.
Cards CustomSort(Cards cards);

class CardManager : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(HokmTable)
    QML_UNCREATABLE("The client makes the table")
    // By place: the viewer, then right, top and left.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* hand READ Hand CONSTANT)
    Q_PROPERTY(int myTeamKol MEMBER _myTeamKol NOTIFY changed)
    Q_PROPERTY(int harifTeamKol MEMBER _harifTeamKol NOTIFY changed)
    Q_PROPERTY(int myTeamNum MEMBER _myTeamNum NOTIFY changed)
    Q_PROPERTY(int harifTeamNum MEMBER _harifTeamNum NOTIFY changed)
    Q_PROPERTY(int pointsToWin READ PointsToWin NOTIFY changed)
    // The trump key; empty until the hakem has named it.
    Q_PROPERTY(QString trump READ Trump NOTIFY changed)
    // The hakem's name while the others wait for his choice.
    Q_PROPERTY(QString awaitedHakem READ AwaitedHakem NOTIFY changed)
    Q_PROPERTY(bool choosingTrump READ IsChoosingTrump NOTIFY changed)
    Q_PROPERTY(bool allowsNoTrump READ AllowsNoTrump NOTIFY changed)
    Q_PROPERTY(bool myTurn READ IsMyTurnToPlay NOTIFY changed)
    // The seat whose turn is open, or -1 while it is nobody's: a full trick on the felt, or the pause between hands.
    Q_PROPERTY(int turnPlace READ TurnPlace NOTIFY changed)
    // The seat that took the trick on the felt, which the trick flies to once it is cleared.
    Q_PROPERTY(int takerPlace READ TakerPlace NOTIFY changed)

public:
    explicit CardManager(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* Hand() { return &_hand; }
    int PointsToWin() const;
    QString Trump() const { return ToQt(_last.hokmvaraq); }
    QString AwaitedHakem() const;
    bool IsChoosingTrump() const { return _last.selectHokmPanel && !IsSpectator(); }
    bool AllowsNoTrump() const { return _last.SN; }
    bool IsMyTurnToPlay() const;
    bool IsTurnOpen() const;
    int TurnPlace() const { return IsTurnOpen() ? PlaceOf(_last.hokmnobat) : -1; }
    int TakerPlace() const { return PlaceOf(_taker.empty() ? _last.hokmnobat.Str() : _taker); }

    // A suit word, "vasat" or a no-trump key. The panel stays until the next record.
    Q_INVOKABLE void SendHokmName(const QString& hokmName);
    Q_INVOKABLE void PlayCard(const QString& card);

private:
    struct SeatRow {
        int Place = 0;
        std::string UserId;
        std::string Name;
        bool IsHakem = false;
        // The seat's card in the trick, and its turn in it: the card played last lies on top.
        std::string Card;
        int CardOrder = 0;
        QStringList Revealed;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;

    void DrawRecord(Net_HokmCompleteGir record);
    void PlaySounds(const Net_HokmCompleteGir& last);
    void TellTheClocksTrump(const Net_HokmCompleteGir& last);
    void UpdateTeamScores();
    void ShowRemainingCards();
    void SpawnCards();
    void DrawSeats();
    void ShowCardsOnTable(std::vector<SeatRow>& seats) const;
    void NoteTheTaker();
    void ShowEndOfGame();
    Team MyTeam() const;

    // The last record drawn.
    Net_HokmCompleteGir _last;
    // The viewer's seat in PlayerGame, when he plays.
    std::optional<int> _mySeat;
    bool _trumpSent = false;  // The hakem chose himself; a trump that comes without it was the clock's.
    // The trump of the hand being played, kept past the records that end the hand, which name none.
    std::string _handTrump;
    // Who took the full trick on the felt, or the trick that was cleared last; empty when not known.
    std::string _taker;
    ListModel<SeatRow> _seats;
    HandModel _hand;
    std::vector<VaraMonde> _revealed;
    // Kol: hand points. Num: tricks of this hand. Harif: the other side.
    int _myTeamKol = 0;
    int _harifTeamKol = 0;
    int _myTeamNum = 0;
    int _harifTeamNum = 0;
};

}  // namespace pelmix::hokm
