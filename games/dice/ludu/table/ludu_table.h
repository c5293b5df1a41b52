// The Ludu table. Each player sees his own base at the lower left; the table walks every move square by square,
// climbs the ladders, slides down the snakes, fires the mover's cannon at the pawns that a move sends home, and
// marks the pawns that the player may choose. The server decides; where the drawing and its views differ, the views
// win.
#pragma once

#include <array>

#include "games/dice/ludu/rules.h"
#include "games/dice/ludu/table/board_layout.h"
#include "games/kit/board/cues.h"
#include "games/kit/board/scene/dice_roller.h"
#include "games/kit/board/scene/gliders.h"
#include "games/kit/table/game_table.h"
#include "platform/ui/list_model.h"

namespace pelmix::ludu {

class LuduTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(LuduTable)
    QML_UNCREATABLE("The client makes the table")
    // Pawns, cannons, the cannon ball and the aim, in the board's units.
    Q_PROPERTY(pelmix::board::Gliders* sprites READ Sprites CONSTANT)
    Q_PROPERTY(pelmix::board::DiceRoller* die READ Die CONSTANT)
    // The 76 squares as this viewer sees them: cell, kind and colour.
    Q_PROPERTY(pelmix::KeyedListModel* squares READ SquaresModel CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* shortcuts READ Shortcuts CONSTANT)
    // One row a corner: its colour, and the player there, if any.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* markers READ Markers CONSTANT)
    // The colour of each corner, from the lower left clockwise.
    Q_PROPERTY(QVariantList cornerColours READ CornerColours NOTIFY changed)
    Q_PROPERTY(bool myTurn MEMBER _isMyTurn NOTIFY changed)
    Q_PROPERTY(bool choosing MEMBER _isSelectingPawn NOTIFY changed)
    // The colour of the player on turn, -1 for none; and the one that the board is drawn in.
    Q_PROPERTY(int turnColour MEMBER _turnColour NOTIFY changed)
    Q_PROPERTY(int backdrop MEMBER _backdrop NOTIFY changed)
    Q_PROPERTY(QString status MEMBER _status NOTIFY changed)
    Q_PROPERTY(QString result MEMBER _result NOTIFY changed)

public:
    explicit LuduTable(ClientCode& client);

    board::Gliders* Sprites() { return &_sprites; }
    board::DiceRoller* Die() { return &_die; }
    KeyedListModel* SquaresModel() { return &_squares; }
    KeyedListModel* Shortcuts() { return &_shortcuts; }
    KeyedListModel* Seats() { return &_seatRows; }
    KeyedListModel* Markers() { return &_markers; }
    QVariantList CornerColours() const;

    // A tap on the die.
    Q_INVOKABLE void RollDice();
    // A tap on a marker: one of the player's own pawns, or his partner's.
    Q_INVOKABLE void ChoosePawn(int pawn, bool teammate);

    // For tests: the square that a pawn is drawn on or walking to, -1 its base.
    int DrawnSquare(ClientColor colour, int pawn) const { return _seats[Index(colour)].Current[pawn]; }

private:
    struct Seat {
        std::string Id;
        bool InGame = false;
        std::array<int, Pawns> Target{Base, Base, Base, Base};
        std::array<int, Pawns> Current{Base, Base, Base, Base};
        std::array<board::Point, Pawns> Offset{};
        std::array<double, Pawns> Scale{1, 1, 1, 1};
    };
    struct SquareRow {
        int Square = 0;
        int Column = 0;
        int Row = 0;
        QString Kind;  // "track", "start", "safe", "home", "last"
        int Colour = -1;
    };
    struct ShortcutRow {
        int From = 0;
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        bool Ladder = false;
    };
    struct SeatRow {
        int Corner = 0;
        int Colour = 0;
        QString UserId;
        QString Name;
        bool InGame = false;
        bool ToMove = false;
    };
    struct MarkerRow {
        QString Key;
        int Pawn = 0;
        bool Teammate = false;
        double X = 0, Y = 0;
        // The pawn's size: smaller where it shares its square.
        double Zoom = 1;
    };

    static int Index(ClientColor colour) { return static_cast<int>(colour); }
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;

    void InitializeGame(const ServerActionData& view);
    void HandleSetTurn(const ServerActionData& view);
    // Names the player on turn and marks his colour; nobody may roll till a view says so.
    void CaptionTurn(const std::string& turn);
    void HandleTurnPlayed(const ServerActionData& view);
    void HandleTeammatePawnMove(const ServerActionData& view);
    void HandleTurnPlayedNoMove(const ServerActionData& view);
    void HandleDisposePlayer(const ServerActionData& view);
    void HandleGameEnded(const ServerActionData& view);
    void SyncPawnPositionsWithServer(const ServerActionData& view);
    void CheckForPawnsResize();
    void ShowRoll(int dice);
    void Fire(ClientColor mover, board::Point from, board::Point at, std::vector<std::pair<ClientColor, int>> victims);

    Seat* SeatOf(const std::string& id);
    std::optional<ClientColor> ColourOf(const std::string& id) const;
    std::optional<ClientColor> TeammateColour() const;
    // Where a pawn is drawn for its square and stacking.
    board::Point Goal(ClientColor colour, int pawn) const;
    void Glide(ClientColor colour, int pawn);
    void ShowSeats();
    void ShowSquares();
    void ClearMarkers();

    board::Gliders _sprites;
    board::DiceRoller _die;
    board::Cues _cues;
    std::array<Seat, 4> _seats;
    ServerActionData _data;
    bool _isInitialized = false;
    ClientColor _viewer = ClientColor::Blue;
    int _quarterTurns = 0;
    bool _snL = false;
    bool _isTeamMode = false;
    bool _isMyTurn = false;
    bool _isSelectingPawn = false;
    int _turnColour = -1;
    int _backdrop = 0;
    int _balls = 0;
    QString _status;
    QString _result;
    ListModel<SquareRow> _squares;
    ListModel<ShortcutRow> _shortcuts;
    ListModel<SeatRow> _seatRows;
    ListModel<MarkerRow> _markers;
};

}  // namespace pelmix::ludu
