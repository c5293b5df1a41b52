// The photo-pairs table: the cards in a grid of 4 by 5 or 5 by 6, each player's pairs and clock (only the mover's
// runs), and a word on each turn's two cards before a mismatch turns them back.
#pragma once

#include <map>

#include "games/kit/table/game_table.h"
#include "games/memory/photo/rules.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::photo {

// The picture file of a card's name: "1 (7)" gives "picture-7"; empty for anything else.
QString PictureFile(const std::string& name);

class PhotoTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* cards READ Cards CONSTANT)
    Q_PROPERTY(int columns READ Columns NOTIFY changed)
    Q_PROPERTY(QString nearId READ NearId NOTIFY changed)
    Q_PROPERTY(QString farId READ FarId NOTIFY changed)
    Q_PROPERTY(QString nearName READ NearName NOTIFY changed)
    Q_PROPERTY(QString farName READ FarName NOTIFY changed)
    Q_PROPERTY(int nearPairs MEMBER _nearPairs NOTIFY changed)
    Q_PROPERTY(int farPairs MEMBER _farPairs NOTIFY changed)
    Q_PROPERTY(double nearClock MEMBER _nearClock NOTIFY changed)
    Q_PROPERTY(double farClock MEMBER _farClock NOTIFY changed)
    Q_PROPERTY(double wholeClock MEMBER _wholeClock NOTIFY changed)
    Q_PROPERTY(bool nearToMove READ NearToMove NOTIFY changed)
    Q_PROPERTY(bool farToMove READ FarToMove NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    // "match" or "mismatch" while a turn's two cards are shown, else empty.
    Q_PROPERTY(QString feedback MEMBER _feedback NOTIFY changed)
    // Counts the states, so that the running clock starts again from each.
    Q_PROPERTY(int stateCount MEMBER _states NOTIFY changed)

public:
    explicit PhotoTable(ClientCode& client);

    KeyedListModel* Cards() { return &_cards; }
    int Columns() const { return _game.Numdast == 20 ? 4 : 5; }
    QString NearId() const { return ToQt(_near); }
    QString FarId() const { return ToQt(_far); }
    QString NearName() const { return ToQt(NameOf(_near)); }
    QString FarName() const { return ToQt(NameOf(_far)); }
    bool NearToMove() const { return Running() && _game.Nobat == _near; }
    bool FarToMove() const { return Running() && _game.Nobat == _far; }
    bool MyTurn() const { return !IsSpectator() && Running() && _game.Nobat == MyId(); }

    // A tap on the card at `index`.
    Q_INVOKABLE void Tap(int index);

private:
    struct CardRow {
        QString Key;
        int Index = 0;
        QString Picture;  // Empty while the card shows its back.
        bool Found = false;
    };
    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    bool Running() const { return !_game.GamerList.empty() && _game.barande.empty(); }
    void Redraw();

    Net_PhotoGame _game;
    std::string _near, _far;
    std::map<int, std::string> _shown;  // The faces shown, by index: those up, and those about to turn back.
    bool _sent = false;                 // A pick has gone and no state has answered it yet.
    int _nearPairs = 0, _farPairs = 0;
    double _nearClock = 0, _farClock = 0, _wholeClock = 0;
    int _states = 0;
    QString _feedback;
    Timer _turnBack;
    ListModel<CardRow> _cards;
};

}  // namespace pelmix::photo
