// The Coup table: the other players' seats with their coins and cards, the action and challenge banners in the middle,
// the viewer's cards and coins, and the action menu with its card choices below. It keeps no rules: each state from
// the server is drawn anew, and each tap becomes one request.
#pragma once

#include <QStringList>
#include <QVariantList>

#include "games/bluffing/coup/records.h"
#include "games/bluffing/coup/table/coup_menu.h"
#include "games/kit/table/game_table.h"
#include "platform/ui/list_model.h"

namespace pelmix::coup {

// How a flying coin moves: each frame it covers `CoinSpeed` times the frame's share of a second of the way left, and
// it shrinks towards `CoinEndScale` as it comes near.
inline constexpr double CoinSpeed = 5;
inline constexpr double CoinEndScale = 0.5;

class CoupTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(CoupTable)
    QML_UNCREATABLE("The client makes the table")
    // The other players, in the order that follows the viewer's seat.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* coins READ Coins CONSTANT)
    Q_PROPERTY(QStringList myCards MEMBER _myCards NOTIFY changed)
    Q_PROPERTY(QStringList myLost MEMBER _myLost NOTIFY changed)
    Q_PROPERTY(int myCoins MEMBER _myCoins NOTIFY changed)
    Q_PROPERTY(int myFaction MEMBER _myFaction NOTIFY changed)
    Q_PROPERTY(bool myTurn MEMBER _myTurn NOTIFY changed)
    Q_PROPERTY(bool dead MEMBER _dead NOTIFY changed)
    Q_PROPERTY(bool plus MEMBER _plus NOTIFY changed)
    Q_PROPERTY(bool bazras MEMBER _bazras NOTIFY changed)
    Q_PROPERTY(bool anarshist MEMBER _anarshist NOTIFY changed)
    // Menu one: its page and whether it is up and can be pressed; menu two holds the coup.
    Q_PROPERTY(bool menuOpen MEMBER _menuOpen NOTIFY changed)
    Q_PROPERTY(bool menuEnabled MEMBER _menuEnabled NOTIFY changed)
    Q_PROPERTY(bool coupEnabled MEMBER _coupEnabled NOTIFY changed)
    Q_PROPERTY(int page MEMBER _page NOTIFY changed)
    // A request waits for its target: the seats can be pressed.
    Q_PROPERTY(bool selectingTarget READ IsSelectingTarget NOTIFY changed)
    Q_PROPERTY(int targetRequest MEMBER _targetRequest NOTIFY changed)
    // "", "destroy", "exchange", "show" or "inspect".
    Q_PROPERTY(QString choice MEMBER _choice NOTIFY changed)
    Q_PROPERTY(QString destroyedReason MEMBER _destroyedReason NOTIFY changed)
    // The exchange: the own cards, then the offered ones; the chosen flags by slot; how many to keep.
    Q_PROPERTY(QStringList exchangeSlots MEMBER _exchangeSlots NOTIFY changed)
    Q_PROPERTY(QVariantList chosen READ Chosen NOTIFY changed)
    Q_PROPERTY(int toKeep READ ToKeep NOTIFY changed)
    Q_PROPERTY(QString inspectedCard MEMBER _inspectedCard NOTIFY changed)
    // The action banner: who acts on whom, its case and title; verified once it went through, dissolving once not.
    Q_PROPERTY(bool bannerOpen MEMBER _bannerOpen NOTIFY changed)
    Q_PROPERTY(int bannerCase MEMBER _bannerCase NOTIFY changed)
    Q_PROPERTY(QString bannerTitle MEMBER _bannerTitle NOTIFY changed)
    Q_PROPERTY(QString bannerFrom MEMBER _bannerFrom NOTIFY changed)
    Q_PROPERTY(QString bannerFromName MEMBER _bannerFromName NOTIFY changed)
    Q_PROPERTY(QString bannerTo MEMBER _bannerTo NOTIFY changed)
    Q_PROPERTY(QString bannerToName MEMBER _bannerToName NOTIFY changed)
    Q_PROPERTY(bool bannerVerified MEMBER _bannerVerified NOTIFY changed)
    Q_PROPERTY(bool bannerDissolving MEMBER _bannerDissolving NOTIFY changed)
    // The challenge banner; its result is -1 until known, then 0 when the challenger won and 1 when the claimer did.
    Q_PROPERTY(bool challengeOpen MEMBER _challengeOpen NOTIFY changed)
    Q_PROPERTY(QString challenger MEMBER _challenger NOTIFY changed)
    Q_PROPERTY(QString challengerName MEMBER _challengerName NOTIFY changed)
    Q_PROPERTY(QString challenged MEMBER _challenged NOTIFY changed)
    Q_PROPERTY(QString challengedName MEMBER _challengedName NOTIFY changed)
    Q_PROPERTY(int challengeResult MEMBER _challengeResult NOTIFY changed)
    Q_PROPERTY(bool bombShown MEMBER _bombShown NOTIFY changed)
    // The timer of the wait in force runs under the caption.
    Q_PROPERTY(bool timerShown MEMBER _timerShown NOTIFY changed)
    // One line on what the game waits for.
    Q_PROPERTY(QString caption MEMBER _caption NOTIFY changed)
    Q_PROPERTY(bool ended MEMBER _ended NOTIFY changed)
    Q_PROPERTY(bool won MEMBER _won NOTIFY changed)
    Q_PROPERTY(QString winner MEMBER _winner NOTIFY changed)
    Q_PROPERTY(QString winnerName MEMBER _winnerName NOTIFY changed)
    Q_PROPERTY(QString endText MEMBER _endText NOTIFY changed)
    Q_PROPERTY(double coinSpeed READ CoinSpeedValue CONSTANT)
    Q_PROPERTY(double coinEndScale READ CoinEndScaleValue CONSTANT)

public:
    explicit CoupTable(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* Coins() { return &_coinRows; }
    bool IsSelectingTarget() const { return _targetRequest >= 0; }
    QVariantList Chosen() const;
    int ToKeep() const { return _myCards.size(); }
    static double CoinSpeedValue() { return CoinSpeed; }
    static double CoinEndScaleValue() { return CoinEndScale; }

    // A request that names nobody.
    Q_INVOKABLE void Send(int request);
    // A request that names a player: the seats can be pressed until one is.
    Q_INVOKABLE void StartTarget(int request);
    Q_INVOKABLE void ChooseTarget(const QString& userId);
    Q_INVOKABLE void CancelTarget();
    // Menu one turns to the anarchist's or the inspector's page, after the panel has gone down and come up again.
    Q_INVOKABLE void OpenOptions(int page);
    Q_INVOKABLE void BackToTurn();
    Q_INVOKABLE void Destroy(int card);
    Q_INVOKABLE void ToggleSlot(int slot);
    Q_INVOKABLE void ShowToInspector(int card);
    Q_INVOKABLE void ReplyToInspector(const QString& reply);
    // The name and the powers of an own card, for its help.
    Q_INVOKABLE QString cardHelp(const QString& card) const;
    // A flying coin has reached its counter.
    Q_INVOKABLE void CoinArrived(int coin);

private:
    struct SeatRow {
        QString UserId;
        int Place = 0;
        QString Name;
        int Coins = 0;
        bool Alive = true;
        int Faction = -1;  // -1 without factions.
        QStringList Lost;
        QString Revealed;  // The card a won challenge showed, face up in the second slot.
        QString Bubble;
        bool OnTurn = false;
        bool Bomb = false;
        bool Targetable = false;
        int Changing = 0;  // Counts the card-change animations to play.
    };
    struct CoinRow {
        int Id = 0;
        int Place = 0;  // The counter it flies to; 0 is the viewer's.
        bool FromBank = false;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;

    void DrawGame(const CoupGame& game);
    void TakeOwnFields();
    void DrawSeats();
    void DrawMenu();
    void DrawResponseWindow();
    void OpenBanner();
    void CloseBanner();
    void StartEndOfTurn();
    // After a wait that ends in another's card choice which reaches him alone, the others' clock runs on for it.
    void FollowHiddenChoice(bool waitBegins);
    void FlyCoins(int count, bool fromBank);
    void RefreshCoins();
    void DrawCaption();
    void SendRequest(CoupClientSendedData request);
    bool IsPlayer() const { return !IsSpectator() && FindPlayerName(MyId()); }
    bool FindPlayerName(const std::string& id) const;
    QString Name(const std::string& id) const;

    CoupGame _last;
    // What the seats and the own counter show, held back while coins fly.
    std::map<std::string, int> _shownCoins;
    ListModel<SeatRow> _seats;
    ListModel<CoinRow> _coinRows;
    std::vector<CoinRow> _flying;
    int _nextCoin = 0;
    // Bumped by each banner, so that the steps of an older one leave a newer alone.
    int _bannerRun = 0;
    int _challengeRun = 0;
    // Bumped by each state that does not go on with the wait before a hidden choice.
    int _followRun = 0;
    std::map<std::string, int> _changing;

    QStringList _myCards, _myLost;
    int _myCoins = 0, _myFaction = 0;
    bool _myTurn = false, _dead = false;
    bool _plus = false, _bazras = false, _anarshist = false;
    bool _menuOpen = false, _menuEnabled = false, _coupEnabled = false;
    int _page = 0;
    int _targetRequest = -1;
    QString _choice, _destroyedReason, _inspectedCard;
    QStringList _exchangeSlots;
    std::vector<bool> _chosen;
    bool _bannerOpen = false, _bannerVerified = false, _bannerDissolving = false;
    int _bannerCase = -1;
    QString _bannerTitle, _bannerFrom, _bannerFromName, _bannerTo, _bannerToName;
    bool _challengeOpen = false;
    QString _challenger, _challengerName, _challenged, _challengedName;
    int _challengeResult = -1;
    bool _bombShown = false;
    bool _timerShown = false;
    QString _caption;
    bool _ended = false, _won = false;
    QString _winner, _winnerName, _endText;
};

}  // namespace pelmix::coup
