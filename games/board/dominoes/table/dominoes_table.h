// The dominoes table: the player's hand below with its playable tiles lit, the opponent's face-down tiles above, the
// line of play between, scores, the boneyard and the turn.
#pragma once

#include <QStringList>

#include "games/board/dominoes/rules.h"
#include "games/board/dominoes/table/line_layout.h"
#include "games/kit/board/scene/gliders.h"
#include "games/kit/table/game_table.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::dominoes {

// The decimal digits of a number in Persian digits.
QString ToPersianNumber(int number);

class DominoesTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(DominoesTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* hand READ Hand CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* line READ Line CONSTANT)
    Q_PROPERTY(int opponentTiles MEMBER _opponentTiles NOTIFY changed)
    Q_PROPERTY(int nearTiles MEMBER _nearTiles NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    Q_PROPERTY(QString thisClientScore READ ThisScore NOTIFY changed)
    Q_PROPERTY(QString otherClientScore READ OtherScore NOTIFY changed)
    // Shown for a moment when a round adds to a total: "+" and the new total.
    Q_PROPERTY(QString thisClientAdditionalScore MEMBER _thisPopup NOTIFY changed)
    Q_PROPERTY(QString otherClientAdditionalScore MEMBER _otherPopup NOTIFY changed)
    Q_PROPERTY(QString boneyard READ BoneyardText NOTIFY changed)
    Q_PROPERTY(bool hasBoneyard READ HasBoneyard NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    // The tile that fits both ends, while the player chooses one.
    Q_PROPERTY(QString choosing MEMBER _choosing NOTIFY changed)
    // Where that tile would lie at either end: side ("L" or "R"), worldX, worldY and angle, as the line's tiles.
    Q_PROPERTY(QVariantList choices READ Choices NOTIFY changed)

public:
    explicit DominoesTable(ClientCode& client);

    KeyedListModel* Hand() { return &_hand; }
    // The line's tiles where they are drawn now, in world units: kind is the tile's name as played.
    KeyedListModel* Line() { return _laid.Items(); }
    QString NearId() const { return ToQt(_near); }
    QString FarId() const { return ToQt(_far); }
    QString NearName() const { return ToQt(NameOf(_near)); }
    QString FarName() const { return ToQt(NameOf(_far)); }
    QString ThisScore() const { return ToPersianNumber(_thisClientScore); }
    QString OtherScore() const { return ToPersianNumber(_otherClientScore); }
    QString BoneyardText() const { return ToPersianNumber(std::max(0, _boneyard)); }
    bool HasBoneyard() const { return _boneyard >= 0; }
    bool MyTurn() const { return _turnState == 1; }
    bool NearToMove() const { return !_holder.empty() && _holder == _near; }
    QVariantList Choices() const;

    // A tap on a tile of the hand.
    Q_INVOKABLE void TapTile(const QString& tile);
    // The end chosen for a tile that fits both: "L" or "R".
    Q_INVOKABLE void ChooseEnd(const QString& side);

private:
    struct TileRow {
        QString Key;  // The tile's name, or a number for a face-down one.
        QString Name;
        bool Playable = true;
    };
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const ServerActionDataDomino& d);
    // A tile laid by the player comes up from his hand, the opponent's down from the top.
    void Lay(const std::string& play, bool fromHand);
    void ClearLine();
    void SendMoveToServer(const std::string& play);
    void Redraw();

    std::string _clientId, _roomId, _near, _far, _holder;
    std::vector<std::string> _tiles;  // The hand, as the server last said.
    LineLayout _layout;
    board::Gliders _laid;  // Each tile known by its order on the line.
    int _opponentTiles = 0;
    int _nearTiles = 0;
    int _boneyard = -1;
    int _thisClientScore = 0;
    int _otherClientScore = 0;
    QString _thisPopup, _otherPopup;
    Timer _popupTimer;  // The round's popups go after a while, whatever comes meanwhile.
    int _turnState = 0;
    bool _gameEnded = false;
    QString _choosing;
    ListModel<TileRow> _hand;
};

}  // namespace pelmix::dominoes
