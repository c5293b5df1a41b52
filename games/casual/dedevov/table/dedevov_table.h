// The Dedevov table: the player's own card, the drum with the last call, the row of earlier calls, the players'
// slots, the panel of everybody's cards and the winner. A touch on a house whose number was called sends a marking.
#pragma once

#include "games/casual/dedevov/rules.h"
#include "games/kit/table/game_table.h"
#include "platform/ui/list_model.h"

namespace pelmix::dedevov {

// The ball colour of a number: 1-15 red, 16-30 purple, 31-45 blue, 46-60 green, 61-75 yellow; the free house blue.
QString BallColour(int number);

class DedevovTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(DedevovTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* houses READ Houses CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* called READ Called CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* papers READ Papers CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* profiles READ Profiles CONSTANT)
    Q_PROPERTY(int pieceNumber READ PieceNumber NOTIFY changed)
    Q_PROPERTY(int lastNumber READ LastNumber NOTIFY changed)
    Q_PROPERTY(int calls READ Calls NOTIFY changed)
    Q_PROPERTY(int speed READ Speed NOTIFY changed)
    Q_PROPERTY(QString winText MEMBER winText NOTIFY changed)

public:
    explicit DedevovTable(ClientCode& client);

    KeyedListModel* Houses() { return &_houses; }
    KeyedListModel* Called() { return &_called; }
    KeyedListModel* Papers() { return &_papers; }
    KeyedListModel* Profiles() { return &_profiles; }
    int PieceNumber() const { return _pieceNumber; }
    int LastNumber() const { return _lastNumber; }
    int Calls() const { return int(_game.SendedNumbers.size()); }
    int Speed() const { return _game.Speed; }

    // A touch on a house of the player's card.
    Q_INVOKABLE void Mark(int house);

private:
    struct HouseRow {
        int House = 0;
        int Number = 0;
        QString Colour;
        bool Marked = false;
        bool Touchable = false;
    };
    struct BallRow {
        QString Key;
        int Number = 0;
        QString Colour;
    };
    struct PaperRow {
        QString Id;
        QString Name;
        QString Marks;  // 25 characters, '1' for a marked house.
        bool Mine = false;
    };
    struct ProfileRow {
        QString Id;
        QString Name;
        bool Won = false;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void ReciveFromServer(const DedevovGame& info);

    DedevovGame _game;
    int _pieceNumber = 0;
    int _lastNumber = 0;
    bool _sent = false;
    QString winText;
    ListModel<HouseRow> _houses;
    ListModel<BallRow> _called;
    ListModel<PaperRow> _papers;
    ListModel<ProfileRow> _profiles;
};

}  // namespace pelmix::dedevov
