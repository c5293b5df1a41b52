// The Shelem table. It redraws everything from each view and keeps no rules: the server decides every move.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <set>

#include "games/cards/shelem/rules.h"
#include "games/cards/shelem/table/board_layout.h"
#include "games/kit/table/card_motion.h"
#include "games/kit/table/game_table.h"
#include "games/kit/table/hand_card.h"
#include "platform/async/timer.h"

namespace pelmix::shelem {

// Spades, hearts, clubs and diamonds, each rising, the jokers last.
std::vector<std::string> SortForHand(const std::vector<std::string>& names);
// What a bid reads as: "شلم" for a declared shelem, "پاس" for any pass, else the number.
std::string TargetDisplayText(int target);

class ShelemTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(ShelemTable)
    QML_UNCREATABLE("The client makes the table")
    // By place: the viewer, then right, top and left.
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* hand READ Hand CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* scoreRows READ ScoreRows CONSTANT)
    // The deal, the played cards and the tricks swept to the team that took them.
    Q_PROPERTY(pelmix::CardMotion* motion READ Motion CONSTANT)
    Q_PROPERTY(QString status MEMBER _status NOTIFY changed)
    Q_PROPERTY(QString hokm MEMBER _hokm NOTIFY changed)
    Q_PROPERTY(QString targetText MEMBER _targetText NOTIFY changed)
    Q_PROPERTY(QString banner MEMBER _banner NOTIFY changed)
    Q_PROPERTY(int usTricks MEMBER _usTricks NOTIFY changed)
    Q_PROPERTY(int themTricks MEMBER _themTricks NOTIFY changed)
    Q_PROPERTY(int usTotal MEMBER _usTotal NOTIFY changed)
    Q_PROPERTY(int themTotal MEMBER _themTotal NOTIFY changed)
    Q_PROPERTY(int winScore READ WinScore NOTIFY changed)
    Q_PROPERTY(bool bidding MEMBER _bidding NOTIFY changed)
    Q_PROPERTY(bool doubleOffer MEMBER _doubleOffer NOTIFY changed)
    Q_PROPERTY(int bidValue MEMBER _bidValue NOTIFY changed)
    Q_PROPERTY(int lowestBid MEMBER _lowestBid NOTIFY changed)
    Q_PROPERTY(int topBid MEMBER _topBid NOTIFY changed)
    Q_PROPERTY(int doubleValue MEMBER _doubleValue NOTIFY changed)
    Q_PROPERTY(bool discarding MEMBER _discarding NOTIFY changed)
    Q_PROPERTY(bool myTurn MEMBER _myTurn NOTIFY changed)
    Q_PROPERTY(bool choosingSuit MEMBER _choosingSuit NOTIFY changed)
    Q_PROPERTY(int turnPlace MEMBER _turnPlace NOTIFY changed)
    Q_PROPERTY(bool scoreboardOpen MEMBER _scoreboardOpen NOTIFY changed)
    Q_PROPERTY(bool resultShown MEMBER _resultShown NOTIFY changed)
    Q_PROPERTY(bool won MEMBER _won NOTIFY changed)
    Q_PROPERTY(QString resultText MEMBER _resultText NOTIFY changed)
    // Styled texts, names escaped: the scoreboard's footer, and the score chip of the viewer's side (his bid while
    // the bidding runs, then his side's points behind the contract when his side holds it).
    Q_PROPERTY(QString footer MEMBER _footer NOTIFY changed)
    Q_PROPERTY(QString scoreText MEMBER _scoreText NOTIFY changed)
    // What the viewer bid last in this hand, while the bidding runs.
    Q_PROPERTY(QString myBid MEMBER _myBid NOTIFY changed)
    // Every place on the board in its pixels, from the top left: solved by `FitBoard` for the board's size and for
    // the cards in the viewer's hand.
    Q_PROPERTY(QVariantMap board READ Board NOTIFY boardChanged)

public:
    explicit ShelemTable(ClientCode& client);

    KeyedListModel* Seats() { return &_seats; }
    KeyedListModel* Hand() { return &_hand; }
    KeyedListModel* ScoreRows() { return &_scoreRows; }
    CardMotion* Motion() { return &_motion; }
    int WinScore() const;

    Q_INVOKABLE void StepBid(int steps);
    Q_INVOKABLE void SetTargetToMax();
    Q_INVOKABLE void SubmitBid();
    Q_INVOKABLE void Pass();
    Q_INVOKABLE void Double();
    // A card of the hand was touched: played, or chosen for the discard.
    Q_INVOKABLE void PickCard(const QString& card);
    // The hokm named with a joker that opens the hand.
    Q_INVOKABLE void ChooseSuit(const QString& suit);
    Q_INVOKABLE void ToggleScoreboard();
    // The board is `width` by `height` pixels: everything on it is placed again if that changed.
    Q_INVOKABLE void FitBoard(qreal width, qreal height);
    QVariantMap Board() const;
    const ShelemBoardLayout& Layout() const { return _layout; }

signals:
    void boardChanged();

private:
    struct SeatRow {
        int Place = 0;
        std::string UserId;
        std::string Name;
        bool IsHakem = false;
        std::string Card;
        int CardOrder = 0;
        std::string Bid;
        int Cards = 0;
        // Styled: what the seat's pill shows, its side's points once the play runs.
        std::string Pill;
    };
    struct ScoreRow {
        int Round = 0;
        // Styled: a green tick or a red cross and the hakem's name, or the referee's mark for a hand without one.
        std::string Hakem;
        bool Succeeded = false;
        std::string Target;
        int Us = 0;
        int Them = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void DrawView(const ServerActionDataShelem& view);
    void DrawHand();
    // What the trick asks of the viewer's next card.
    ShelemGameState Trick() const;
    // His cards in their order, without the one on its way to the trick.
    std::vector<std::string> HeldCards() const;
    // The card that he has played leaves his hand at once.
    void Leave(const std::string& card);
    void ShowBannerFor(Duration time);
    // What moves: the deal, a card played, a trick swept, the widow taken and the discard banked.
    void Move(const ServerActionDataShelem& view, bool firstView);
    // Where the cards of a place fly from: the viewer's hand, or a seat.
    std::string FromPlace(int place) const;
    std::string PileOf(const std::string& userId) const;
    void DrawSeats();
    void DrawScores();
    void ShowEnd();
    void SendMove(ClientActionShelem action, const std::string& data);
    int MyTeam() const { return std::max(0, _last.TeamIndex); }
    bool IsMine(const std::string& userId) const { return !IsSpectator() && userId == MyId(); }

    ShelemBoardLayout _layout;
    // Pixels to a board unit, and the cards that the hand was last laid out for.
    float _pixelsPerUnit = 0;
    int _handCount = 0;
    ServerActionDataShelem _last;
    ListModel<SeatRow> _seats;
    HandModel _hand;
    std::string _leaving;
    ListModel<ScoreRow> _scoreRows;
    CardMotion _motion;
    // The hakem's and the hokm's banners go by themselves.
    Timer _bannerShown;
    // What each player bid last in this hand, by user id.
    std::map<std::string, std::string> _bids;
    std::vector<std::string> _chosen;
    std::string _pendingJoker;

    QString _myBid, _status, _hokm, _targetText, _banner, _resultText, _footer, _scoreText;
    // The two sides' lines of points, the contract leading the line of the side that holds it; empty while bidding.
    std::string _usLine, _themLine;
    int _usTricks = 0, _themTricks = 0, _usTotal = 0, _themTotal = 0;
    int _bidValue = 0, _lowestBid = 100, _topBid = 165, _doubleValue = 660, _turnPlace = -1;
    bool _bidding = false, _doubleOffer = false, _discarding = false, _myTurn = false, _choosingSuit = false;
    bool _scoreboardOpen = false, _resultShown = false, _won = false;
    bool _discardBanked = false;
};

}  // namespace pelmix::shelem
