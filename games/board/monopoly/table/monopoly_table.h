// The monopoly table: the ring of 30 squares with owners, houses and pawns, the players' cash, the narration line,
// and the panels for a tile offer, the fine, a sale, a house and a trade.
#pragma once

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/rules.h"
#include "games/kit/table/game_table.h"
#include "platform/ui/list_model.h"

namespace pelmix::monopoly {

// A seat's colour, #RRGGBB.
QString SeatColor(int seat);
// "<P2>" becomes the player's name in his colour; names are escaped, the rest is kept as plain text.
QString Narrate(const std::string& text, const std::vector<std::string>& names);

class MonopolyTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(MonopolyTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* squares READ Squares CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(QString narration MEMBER _narration NOTIFY changed)
    // "", "offer", "fine", "sell", "build", "trade", "answer".
    Q_PROPERTY(QString panel MEMBER _panel NOTIFY changed)
    Q_PROPERTY(QString panelText MEMBER _panelText NOTIFY changed)
    Q_PROPERTY(bool canRoll READ CanRoll NOTIFY changed)
    Q_PROPERTY(QString roundText MEMBER _roundText NOTIFY changed)
    Q_PROPERTY(int partner MEMBER _partner NOTIFY changed)
    Q_PROPERTY(QString myId READ MyIdText NOTIFY changed)

public:
    explicit MonopolyTable(ClientCode& client);

    KeyedListModel* Squares() { return &_squares; }
    KeyedListModel* Players() { return &_players; }
    bool CanRoll() const { return _choosing && !IsSpectator(); }
    QString MyIdText() const { return QString::fromStdString(MyId()); }

    Q_INVOKABLE void Roll();
    Q_INVOKABLE void Buy();
    Q_INVOKABLE void Pass();
    Q_INVOKABLE void PayFine();
    Q_INVOKABLE void AskBuild();
    // Points at the own tiles, which a touch offers for sale.
    Q_INVOKABLE void AskSell();
    // A touch on a square: the sell panel of an own tile, the house panel of a buildable one, or, while trading,
    // a tile in or out of the offer.
    Q_INVOKABLE void Touch(int square);
    Q_INVOKABLE void Confirm();
    Q_INVOKABLE void ChoosePartner(int seat);
    Q_INVOKABLE void AddCoins(int amount);
    Q_INVOKABLE void SendOffer();
    Q_INVOKABLE void Accept();

private:
    struct SquareRow {
        int Index = 0;
        QString Name;
        int Price = 0;
        int Rent = 0;
        QString OwnerColor;
        int Level = 0;
        int Row = 0;
        int Column = 0;
        QString Kind;  // "tile", "public", "start", "chance", "jail", "trade"
        int Group = -1;
        bool Marked = false;
        QString Pawns;  // Seat colours of the pawns on it, comma separated.
    };
    struct PlayerRow {
        QString Id;
        QString Name;
        QString Color;
        int Balance = 0;
        int Net = 0;
        int Jail = 0;
        bool OnTurn = false;
        bool Out = false;
        int Seat = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void Take(const ServerActionDataMonopoly& data);
    void Redraw();
    void Act(ClientActionMonopoly action, int intData = 0, std::vector<int> ints = {});
    int SeatOf(const std::string& id) const;
    QString Say(const Text& text) const;

    std::vector<ClientDataMonopoly> _clients;
    std::vector<std::string> _owners = std::vector<std::string>(BoardSize);
    std::vector<int> _levels = std::vector<int>(BoardSize);
    std::vector<int> _rents = std::vector<int>(BoardSize);
    std::vector<int> _marked;
    std::string _turn;
    Board _board = CreateNewTiles();
    bool _started = false;
    bool _choosing = false;
    bool _building = false;
    int _panelSquare = -1;
    int _partner = -1;
    std::vector<int> _partnerTiles;
    Offer _offer;
    QString _narration;
    QString _panel;
    QString _panelText;
    QString _roundText;
    ListModel<SquareRow> _squares;
    ListModel<PlayerRow> _players;
};

}  // namespace pelmix::monopoly
