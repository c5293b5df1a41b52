// The monopoly table: the ring of 30 squares with their names, prices, rents, owners and houses, the pawns that
// walk on it, the die, the seats with their cash, the narration and the goal, and the panels that the server's
// actions open: a tile to buy or sell, a house, the fine, a message, the choice of a trade partner, the trade, jail
// and the end. The server decides; the table only offers what the last action allows.
#pragma once

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/rules.h"
#include "games/board/monopoly/table/pawns.h"
#include "games/board/monopoly/table/trade_slots.h"
#include "games/kit/board/cues.h"
#include "games/kit/board/scene/dice_roller.h"
#include "games/kit/table/game_table.h"
#include "platform/ui/list_model.h"

namespace pelmix::monopoly {

// The game's seven sounds, each played as one of the interface's.
enum class Sound { PawnMove, TurnChange, BuySell, PayFine, ButtonClick, DiceRolling, Dice6 };
const char* SoundName(Sound sound);

// Which of the viewer's choices is open.
enum class LocalState {
    None = 0,
    Choosing = 1,
    Offered = 2,
    Selling = 3,
    FineOffered = 5,
    ChoosingPartner = 6,
    Composing = 7,
    Building = 8,
    Answering = 9,
};

class MonopolyTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(MonopolyTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* squares READ Squares CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* pawns READ PawnSprites CONSTANT)
    Q_PROPERTY(pelmix::board::DiceRoller* dice READ Dice CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* partners READ Partners CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* giveSlots READ GiveSlots CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* receiveSlots READ ReceiveSlots CONSTANT)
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
    Q_PROPERTY(bool showPartners MEMBER _showPartners NOTIFY changed)
    Q_PROPERTY(bool showTrade MEMBER _showTrade NOTIFY changed)
    Q_PROPERTY(bool offering MEMBER _offering NOTIFY changed)
    Q_PROPERTY(QString tradeTitle MEMBER _tradeTitle NOTIFY changed)
    Q_PROPERTY(QString confirmText MEMBER _confirmText NOTIFY changed)
    Q_PROPERTY(int giveMaximum MEMBER _giveMaximum NOTIFY changed)
    Q_PROPERTY(int receiveMaximum MEMBER _receiveMaximum NOTIFY changed)
    Q_PROPERTY(int giveCoins READ GiveCoins NOTIFY changed)
    Q_PROPERTY(int receiveCoins READ ReceiveCoins NOTIFY changed)
    Q_PROPERTY(QString giveText READ GiveText NOTIFY changed)
    Q_PROPERTY(QString receiveText READ ReceiveText NOTIFY changed)
    Q_PROPERTY(bool showJailed MEMBER _showJailed NOTIFY changed)
    Q_PROPERTY(bool showEnd MEMBER _showEnd NOTIFY changed)
    Q_PROPERTY(QString endText MEMBER _endText NOTIFY changed)

public:
    explicit MonopolyTable(ClientCode& client);

    KeyedListModel* Squares() { return &_squares; }
    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* PawnSprites() { return _pawns.Sprites().Items(); }
    board::DiceRoller* Dice() { return &_dice; }
    KeyedListModel* Partners() { return &_partners; }
    KeyedListModel* GiveSlots() { return &_giveSlots; }
    KeyedListModel* ReceiveSlots() { return &_receiveSlots; }
    int TurnStateValue() const { return int(_turnState); }
    int GiveCoins() const { return _trade.GiveAwayMoney(); }
    int ReceiveCoins() const { return _trade.ReceiveMoney(); }
    QString GiveText() const;
    QString ReceiveText() const;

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
    Q_INVOKABLE void TradeSelectPlayer(int buttonIndex);
    Q_INVOKABLE void TradeSendOffer();
    Q_INVOKABLE void TradeSkip();
    Q_INVOKABLE void CloseMessage();
    // The sell and house panels' own cancel: the choice of a square goes on.
    Q_INVOKABLE void ClosePanels();
    Q_INVOKABLE void SetGiveAwayValue(double value);
    Q_INVOKABLE void SetReceivingValue(double value);
    // A tap on a square.
    Q_INVOKABLE void TapSquare(int square);

private:
    struct SquareRow {
        int Index = 0;
        QString Name;
        QString Price;
        QString Rent;
        QString OwnerColor;  // Empty for the bank.
        QString Outline;     // Empty for none.
        QString TileColor;
        int Level = 0;
        int Row = 0;
        int Column = 0;
        QString Kind;  // "tile", "public", "start", "chance", "jail", "trade"
        bool Ours = false;
    };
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
    struct PartnerRow {
        int Button = 0;
        QString Name;
        bool Shown = false;
    };
    struct Seat {
        std::string Id;
        std::string RawName;
        int LastBalance = 0;
        bool Bankrupt = false;
        bool Left = false;
        SeatRow Row;
    };
    struct Tile {
        int Owner = -1;  // Seat, -1 for the bank.
        std::string OwnerId;
        bool IsOurs = false;
        int Level = 0;
        int Rent = 0;
        QString Outline;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const ServerActionDataMonopoly& data);
    void SetUp(const ServerActionDataMonopoly& data);
    void Effect(const ServerActionDataMonopoly& data, int turnSeat);
    void UpdateProfiles(const ServerActionDataMonopoly& data);
    void UpdatePawnsPositions(const ServerActionDataMonopoly& data, bool force);
    void TakeWholeBoard(const ServerActionDataMonopoly& data);
    void SetOwner(int square, const std::string& ownerId);
    void ClearOutlines();
    void PaintPickingOutlines();
    void ResetToSpectatorMode();
    void ShowPartners();
    void ShowTrade(const QString& partnerName, bool isOffering);
    void ShowSlots();
    void Refresh();
    void Redraw();
    void Play(Sound sound);
    void Pressed() { Play(Sound::ButtonClick); }
    void ServerCall(ClientActionMonopoly action, int intData = 0, std::vector<int> ints = {});
    void SetTimerOf(int seat, Duration time);
    int SeatOf(const std::string& id) const;
    bool IsLocal(const std::string& id) const { return !IsSpectator() && !_clientId.empty() && id == _clientId; }
    bool OwnsAny() const;
    QString TileColorOf(int square) const;

    enum class GameState { Waiting, Started, Ended } _gameState = GameState::Waiting;
    std::string _roomId;
    std::string _clientId;
    std::vector<Seat> _players;
    std::vector<Tile> _tiles = std::vector<Tile>(BoardSize);
    Board _board = CreateNewTiles();
    LocalState _turnState = LocalState::None;
    int _currentSellIndex = -1;
    int _currentBuildIndex = -1;
    std::string _tradeOwner;
    std::vector<int> _tradeSelectableOtherProperties;
    std::vector<int> _upgradableTiles;
    bool _lastTileSelectionCondition = false;
    std::vector<int> _playerIndices;  // The seat behind each partner button.
    TradeSlots _trade;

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
    bool _showPartners = false;
    bool _showTrade = false;
    bool _offering = false;
    QString _tradeTitle;
    QString _confirmText;
    int _giveMaximum = 0;
    int _receiveMaximum = 0;
    bool _showJailed = false;
    bool _showEnd = false;
    QString _endText;

    board::DiceRoller _dice;
    Pawns _pawns;
    board::Cues _cues;      // The die's and the pawns' timeline after a roll.
    board::Cues _jailCues;  // The jail overlay's four seconds.
    ListModel<SquareRow> _squares;
    ListModel<SeatRow> _seats;
    ListModel<PartnerRow> _partners;
    ListModel<TradeSlots::SlotRow> _giveSlots;
    ListModel<TradeSlots::SlotRow> _receiveSlots;
};

}  // namespace pelmix::monopoly
