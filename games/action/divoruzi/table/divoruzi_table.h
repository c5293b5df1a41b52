// The DivOruzi table: before the battle the choice of five cards and the ready marks; then the slanted board of three
// lanes seen from the viewer's own castle, with the units, workers, potions, traps and point attacks of the last
// state walking on between states, the two castles' health, the hand of cards with the gold bar, the workers' panel and
// the orders to one's soldiers. A tap on a lane plays the chosen card there.
#pragma once

#include <optional>

#include <QPointF>
#include <QRectF>

#include "games/action/divoruzi/table/battle_mirror.h"
#include "games/action/divoruzi/table/board_camera.h"
#include "games/kit/table/game_table.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix::divoruzi {

inline constexpr int HandSize = client_values::CardsCount;

// The card numbers in hand order: the most used in the last game first, when more than five were played in it.
// `uses` and `lastUses` are the stored counts of each card; both are updated as the order is made.
std::vector<int> SortCards(std::vector<int> cards, std::map<int, int>& uses, std::map<int, int>& lastUses);

class DivOruziTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(DivOruziTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(bool started MEMBER _started NOTIFY changed)
    // The server starts the battle when the choice's time is up, ready or not.
    Q_PROPERTY(double selectionSeconds READ SelectionTime CONSTANT)
    Q_PROPERTY(bool ended MEMBER _ended NOTIFY changed)
    Q_PROPERTY(bool red READ Red NOTIFY changed)
    Q_PROPERTY(bool controlSoldier MEMBER _controlSoldier NOTIFY changed)
    Q_PROPERTY(bool workerMode MEMBER _workerMode NOTIFY changed)
    Q_PROPERTY(bool working MEMBER _working NOTIFY changed)
    Q_PROPERTY(bool ready MEMBER _ready NOTIFY changed)
    Q_PROPERTY(bool canReady READ CanReady NOTIFY changed)
    Q_PROPERTY(bool muted MEMBER _muted NOTIFY changed)
    Q_PROPERTY(int gold MEMBER _wholeGold NOTIFY goldChanged)
    Q_PROPERTY(double goldFraction MEMBER _goldFraction NOTIFY goldChanged)
    Q_PROPERTY(double workerPause MEMBER _workerPause NOTIFY goldChanged)
    Q_PROPERTY(bool canHire READ CanHire NOTIFY goldChanged)
    Q_PROPERTY(QString unitCount MEMBER _unitCount NOTIFY changed)
    Q_PROPERTY(QString workerCount MEMBER _workerCount NOTIFY changed)
    Q_PROPERTY(QString ownCastle MEMBER _ownCastle NOTIFY framed)
    Q_PROPERTY(QString enemyCastle MEMBER _enemyCastle NOTIFY framed)
    Q_PROPERTY(double ownCastleFill MEMBER _ownCastleFill NOTIFY framed)
    Q_PROPERTY(double enemyCastleFill MEMBER _enemyCastleFill NOTIFY framed)
    // "own" or "enemy" once that castle has fallen.
    Q_PROPERTY(QString fallen MEMBER _fallen NOTIFY changed)
    Q_PROPERTY(int selectedCard MEMBER _selectedCard NOTIFY changed)
    Q_PROPERTY(QString zone MEMBER _zone NOTIFY changed)
    Q_PROPERTY(QString banner MEMBER _banner NOTIFY changed)
    Q_PROPERTY(bool chooserOpen MEMBER _chooserOpen NOTIFY changed)
    Q_PROPERTY(double chooserX MEMBER _chooserX NOTIFY changed)
    Q_PROPERTY(double chooserY MEMBER _chooserY NOTIFY changed)
    Q_PROPERTY(int noticeSerial MEMBER _noticeSerial NOTIFY changed)
    Q_PROPERTY(double noticeX MEMBER _noticeX NOTIFY changed)
    Q_PROPERTY(double noticeY MEMBER _noticeY NOTIFY changed)
    Q_PROPERTY(bool selecting MEMBER _selecting NOTIFY changed)
    Q_PROPERTY(bool placingCamp MEMBER _placingCamp NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ HasSelection NOTIFY changed)
    Q_PROPERTY(int cameraMode MEMBER _cameraMode NOTIFY changed)
    Q_PROPERTY(double zoom MEMBER _zoom NOTIFY changed)
    Q_PROPERTY(double pan MEMBER _pan NOTIFY changed)
    Q_PROPERTY(QString infoName MEMBER _infoName NOTIFY changed)
    Q_PROPERTY(QString infoFigures MEMBER _infoFigures NOTIFY changed)
    Q_PROPERTY(int infoCard MEMBER _infoCard NOTIFY changed)
    Q_PROPERTY(QVariantList ground MEMBER _ground NOTIFY changed)
    Q_PROPERTY(QPointF ownCastleAt READ OwnCastleAt NOTIFY changed)
    Q_PROPERTY(QPointF enemyCastleAt READ EnemyCastleAt NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* units READ Units CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* workers READ Workers CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* pieces READ Pieces CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* lanes READ Lanes CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* hand READ Hand CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* deck READ Deck CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* slots READ Slots CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* groups READ Groups CONSTANT)

public:
    explicit DivOruziTable(ClientCode& client);

    bool Red() const { return _camera.Red(); }
    bool CanReady() const;
    bool CanHire() const;
    bool HasSelection() const { return !_selected.empty(); }
    QPointF OwnCastleAt() const;
    QPointF EnemyCastleAt() const;
    KeyedListModel* Units() { return &_unitRows; }
    KeyedListModel* Workers() { return &_workerRows; }
    KeyedListModel* Pieces() { return &_pieceRows; }
    KeyedListModel* Lanes() { return &_laneRows; }
    KeyedListModel* Hand() { return &_handRows; }
    KeyedListModel* Deck() { return &_deckRows; }
    KeyedListModel* Slots() { return &_slotRows; }
    KeyedListModel* Players() { return &_playerRows; }
    KeyedListModel* Groups() { return &_groupRows; }

    // ---- The card selection
    static double SelectionTime();
    Q_INVOKABLE void PickCard(int cardId);
    Q_INVOKABLE void DropSlot(int slot);
    Q_INVOKABLE void SetReady(bool ready);
    Q_INVOKABLE void OpenInfo(int cardId);
    Q_INVOKABLE void CloseInfo();

    // ---- The battle. Board places are in the board's own pixels (`BoardCamera`).
    Q_INVOKABLE void SelectHandCard(int slot);
    Q_INVOKABLE void TouchBoard(double x, double y);
    Q_INVOKABLE void SpawnChosen(bool camp);
    Q_INVOKABLE void CloseChooser();
    Q_INVOKABLE void HireWorker();
    Q_INVOKABLE void ToggleWork();
    Q_INVOKABLE void SwitchCamera();
    Q_INVOKABLE void PanBy(double dx);
    Q_INVOKABLE void ZoomBy(double dz);
    Q_INVOKABLE void ToggleMute();
    // Orders: a rectangle round one's units, then advance, or hold a place tapped on their lane.
    Q_INVOKABLE void ToggleSelecting();
    Q_INVOKABLE void SelectRect(double x1, double y1, double x2, double y2);
    Q_INVOKABLE void DropGroup(int index);
    Q_INVOKABLE void AttackSelected();
    Q_INVOKABLE void CampSelected();

    // For tests: the lane point of a band's fraction in board pixels.
    Q_INVOKABLE QPointF BoardPointOf(int band, double fraction) const;
    const BattleMirror& Mirror() const { return _mirror; }
    const std::vector<int>& HandCards() const { return _handCards; }

signals:
    void goldChanged();
    // A card may not go where the player tapped.
    void refused();
    void framed();

private:
    struct UnitRow {
        QString Key;
        int Kind = 0;
        int Team = 0;
        bool Mine = false;
        bool Air = false;
        double X = 0, Y = 0, Size = 1;
        int Facing = 1;
        QString Mode;  // walk, strike, stand, cheer, die
        int Strikes = 0;
        double Health = 1;
        double Alpha = 1;
        QString Tint;
        bool Picked = false;
        // Where a shot of a ranged unit lands, from its feet; none when it fights hand to hand.
        bool Shoots = false;
        double ShotX = 0, ShotY = 0;
    };
    struct WorkerRow {
        QString Key;
        int Team = 0;
        bool Mine = false;
        double X = 0, Y = 0, Size = 1;
        bool Working = false;  // At the spot, with the sack down.
        bool Dead = false;
        double Health = 1;
        int Facing = 1;
    };
    // Potions, traps and point attacks.
    struct PieceRow {
        QString Key;
        QString Kind;  // health, rage, ice, trap, sprung, arrows, fireball
        double X = 0, Y = 0, Size = 1;
        bool Leaving = false;
        bool Mine = false;
    };
    struct LaneRow {
        int Band = 0;
        QVariantList Edge;  // The lane's outline, a closed polygon.
        QVariantList Glow;  // Where the chosen card may go on it; empty when none is chosen.
    };
    struct CardRow {
        QString Key;
        int Card = 0;
        QString Name;
        int Price = 0;
        bool Affordable = false;
        double Rebuilt = 1;  // 0-1 of its rebuild.
        bool Chosen = false;
        bool Selected = false;
    };
    // The hand, the deck and the chosen slots show their cards alike.
    struct CardList : ListModel<CardRow> {
        CardList();
    };
    struct PlayerRow {
        QString UserId;
        QString Name;
        bool Ready = false;
        bool Mine = false;
        int Team = 0;
    };
    struct GroupRow {
        QString Key;
        int Kind = 0;
        int Count = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnHidden() override;
    void ProcessGameData(const DivOruziGame& game);
    void CheekEndGame(const DivOruziGame& game);
    void StartBattleMenu();
    void Send(DivOruziClientSendedData info);
    void ClearSelection();
    void OnFrame(double dt);
    void RunGoldClock();
    void BuildUnitRows();
    void BuildPieceRows();
    void BuildLaneRows();
    void BuildHandRows();
    void BuildDeckRows();
    void BuildGroupRows();
    void ShowNotice(double x, double y);
    double Now() const;
    const DivOruziPlayer* MyPlayer() const;
    void AddUse(int cardId);
    void PlaySound(const std::string& name);
    void ConnectToVoice();

    const Catalogue& _catalogue;
    BattleMirror _mirror;
    BoardCamera _camera;
    DivOruziGame _game;
    Subscription _frames;
    int _myTeam = -1;

    bool _started = false;
    bool _ended = false;
    bool _controlSoldier = false;
    bool _workerMode = false;
    bool _working = true;
    bool _ready = false;
    bool _muted = false;
    bool _voiceOpened = false;
    QString _fallen;
    QString _banner;

    // The gold clock: the last state's gold, when it came, and what it has grown to since.
    std::optional<double> _goldSince;
    double _startGold = 0;
    double _currentGold = 0;
    int _wholeGold = 0;
    double _goldFraction = 0;
    int _myWorkers = 1;
    double _lastWorkerHire = -100;
    double _workerPause = 1;
    QString _unitCount = "0/50";
    QString _workerCount = "0/12";
    QString _ownCastle, _enemyCastle;
    double _ownCastleFill = 1, _enemyCastleFill = 1;

    std::vector<int> _slots;  // The chosen cards, -1 for an empty slot.
    std::vector<int> _handCards;
    std::map<int, double> _cardUsedAt;
    int _selectedCard = 0;
    int _activeSlot = -1;
    QString _zone;
    int _lastBand = 0;
    double _lastPos = 0;
    bool _chooserOpen = false;
    double _chooserX = 0, _chooserY = 0;
    int _noticeSerial = 0;
    double _noticeX = 0, _noticeY = 0;

    bool _selecting = false;
    bool _placingCamp = false;
    std::vector<int> _selected;
    std::vector<std::pair<int, int>> _groups;  // Kind and count, in order of first appearance.

    QVariantList _ground;
    int _cameraMode = 0;
    double _zoom = 1;
    double _pan = 0.5;

    int _infoCard = 0;
    QString _infoName, _infoFigures;

    ListModel<UnitRow> _unitRows;
    ListModel<WorkerRow> _workerRows;
    ListModel<PieceRow> _pieceRows;
    ListModel<LaneRow> _laneRows;
    CardList _handRows;
    CardList _deckRows;
    CardList _slotRows;
    ListModel<PlayerRow> _playerRows;
    ListModel<GroupRow> _groupRows;
};

}  // namespace pelmix::divoruzi
