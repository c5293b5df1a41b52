// The monopoly table: the ring of 30 squares with their names, prices, rents, owners and houses (`BoardSquares`), the
// pawns that walk on it, the die, the seats with their cash, the narration and the goal, and the panels that the
// server's actions open: a tile to buy or sell, a house, the fine, a message, jail and the end; the choice of a trade
// partner and the trade are its part `trade`. The server decides; the table only offers what the last action allows.
#pragma once

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/rules.h"
#include "games/board/monopoly/table/board_squares.h"
#include "games/board/monopoly/table/pawns.h"
#include "games/board/monopoly/table/trade.h"
#include "games/kit/board/cues.h"
#include "games/kit/board/scene/dice_roller.h"
#include "games/kit/table/game_table.h"
#include "platform/ui/list_model.h"

namespace pelmix::monopoly {

// The game's seven sounds, each played as one of the interface's.
enum class Sound { PawnMove, TurnChange, BuySell, PayFine, ButtonClick, DiceRolling, Dice6 };
const char* SoundName(Sound sound);

class MonopolyTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(MonopolyTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* squares READ Squares CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* pawns READ PawnSprites CONSTANT)
    Q_PROPERTY(pelmix::board::DiceRoller* dice READ Dice CONSTANT)
    Q_PROPERTY(pelmix::monopoly::MonopolyTrade* trade READ Trade CONSTANT)
    Q_PROPERTY(int turnState READ TurnStateValue NOTIFY changed)
    // The turn's time runs on the marked seat; it stops while the die rolls and the pawn walks.
    Q_PROPERTY(bool timerShown MEMBER _timerShown NOTIFY changed)
    Q_PROPERTY(QString narration MEMBER _narration NOTIFY changed)
    Q_PROPERTY(QString targetText MEMBER _targetText NOTIFY changed)
    Q_PROPERTY(bool showTurnChoices MEMBER _showTurnChoices NOTIFY changed)
    Q_PROPERTY(bool showReturn MEMBER _showReturn NOTIFY changed)
    // "", "buy" or "sell".
    Q_PROPERTY(QString tilePanel MEMBER _tilePanel NOTIFY changed)
    Q_PROPERTY(QString tileName MEMBER _tileName NOTIFY changed)
    Q_PROPERTY(QString tilePrice MEMBER _tilePrice NOTIFY changed)
    Q_PROPERTY(QString tileRent MEMBER _tileRent NOTIFY changed)
    Q_PROPERTY(QString tileColor MEMBER _tileColor NOTIFY changed)
    Q_PROPERTY(bool showMessage MEMBER _showMessage NOTIFY changed)
    Q_PROPERTY(QString messageTitle MEMBER _messageTitle NOTIFY changed)
    Q_PROPERTY(QString messageBody MEMBER _messageBody NOTIFY changed)
    Q_PROPERTY(bool showUpgrade MEMBER _showUpgrade NOTIFY changed)
    Q_PROPERTY(QString upgradeName MEMBER _upgradeName NOTIFY changed)
    Q_PROPERTY(QString upgradeRent MEMBER _upgradeRent NOTIFY changed)
    Q_PROPERTY(QString upgradeIncrease MEMBER _upgradeIncrease NOTIFY changed)
    Q_PROPERTY(QString upgradeCost MEMBER _upgradeCost NOTIFY changed)
    Q_PROPERTY(QString upgradeColor MEMBER _upgradeColor NOTIFY changed)
    Q_PROPERTY(bool showFine MEMBER _showFine NOTIFY changed)
    Q_PROPERTY(QString finePrice MEMBER _finePrice NOTIFY changed)
    Q_PROPERTY(bool showJailed MEMBER _showJailed NOTIFY changed)
    Q_PROPERTY(bool showEnd MEMBER _showEnd NOTIFY changed)
    Q_PROPERTY(QString endText MEMBER _endText NOTIFY changed)

public:
    explicit MonopolyTable(ClientCode& client);

    KeyedListModel* Squares() { return _squares.Model(); }
    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* PawnSprites() { return _pawns.Sprites().Items(); }
    board::DiceRoller* Dice() { return &_dice; }
    MonopolyTrade* Trade() { return &_trade; }
    int TurnStateValue() const { return int(_turnState); }

    // ---- The buttons
    Q_INVOKABLE void RollDice();
    Q_INVOKABLE void ProceedSellProperty();
    Q_INVOKABLE void ProceedUpgrade();
    Q_INVOKABLE void BackSellProperty();
    Q_INVOKABLE void TileSellAccept();
    Q_INVOKABLE void TileBuildAccept();
    Q_INVOKABLE void TileOfferAccept();
    Q_INVOKABLE void TileOfferReject();
    Q_INVOKABLE void PayFineAccept();
    Q_INVOKABLE void PayFineReject();
    Q_INVOKABLE void CloseMessage();
    // The sell and house panels' own cancel: the choice of a square goes on.
    Q_INVOKABLE void ClosePanels();
    // A tap on a square.
    Q_INVOKABLE void TapSquare(int square);

private:
    struct SeatRow {
        QString Id;
        QString Name;
        QString Color;
        QString Balance;
        QString Net;
        int Jail = 0;
        bool OnTurn = false;
        bool Bankrupt = false;
        QString Out;  // Why he is out of the game, if he is.
        int Seat = 0;
        QString Change;   // The last change of cash, "+200$" or "-150$".
        int Changes = 0;  // Counts them, so that each plays its pop-up.
    };
    struct Seat {
        std::string Id;
        std::string RawName;
        int LastBalance = 0;
        bool Bankrupt = false;
        bool Left = false;
        SeatRow Row;
    };
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const ServerActionDataMonopoly& data);
    void SetUp(const ServerActionDataMonopoly& data);
    void Effect(const ServerActionDataMonopoly& data, int turnSeat);
    void UpdateProfiles(const ServerActionDataMonopoly& data);
    void UpdatePawnsPositions(const ServerActionDataMonopoly& data, bool force);
    void PaintPickingOutlines();
    void ResetToSpectatorMode();
    void Refresh();
    void Redraw();
    void Play(Sound sound);
    void Pressed() { Play(Sound::ButtonClick); }
    void ServerCall(ClientActionMonopoly action, int intData = 0, std::vector<int> ints = {});
    void SetTimerOf(int seat, Duration time);
    int SeatOf(const std::string& id) const;
    bool IsLocal(const std::string& id) const { return !IsSpectator() && !_clientId.empty() && id == _clientId; }

    enum class GameState { Waiting, Started, Ended } _gameState = GameState::Waiting;
    std::string _roomId;
    std::string _clientId;
    std::vector<Seat> _players;
    LocalState _turnState = LocalState::None;
    int _currentSellIndex = -1;
    int _currentBuildIndex = -1;
    std::vector<int> _upgradableTiles;
    bool _lastTileSelectionCondition = false;

    bool _timerShown = false;
    QString _narration;
    QString _targetText;
    bool _showTurnChoices = false;
    bool _showReturn = false;
    QString _tilePanel;
    QString _tileName;
    QString _tilePrice;
    QString _tileRent;
    QString _tileColor;
    bool _showMessage = false;
    QString _messageTitle;
    QString _messageBody;
    bool _showUpgrade = false;
    QString _upgradeName;
    QString _upgradeRent;
    QString _upgradeIncrease;
    QString _upgradeCost;
    QString _upgradeColor;
    bool _showFine = false;
    QString _finePrice;
    bool _showJailed = false;
    bool _showEnd = false;
    QString _endText;

    board::DiceRoller _dice;
    Pawns _pawns;
    board::Cues _cues;      // The die's and the pawns' timeline after a roll.
    board::Cues _jailCues;  // The jail overlay's four seconds.
    ListModel<SeatRow> _seats;
    BoardSquares _squares;
    MonopolyTrade _trade;
};

}  // namespace pelmix::monopoly
