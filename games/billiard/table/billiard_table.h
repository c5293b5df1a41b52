// The billiard table on a player's or spectator's phone. It keeps the client's copy of the match in a table of its
// own, replays every strike that the server sends on it with the same run as the server, lets the player on turn place
// the cue ball, aim, choose a hit point and strike, shows the calls of pocket and ball, the banners, the pocketed balls
// and the scores. The server decides; its ball positions settle any difference.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <set>

#include "games/billiard/records.h"
#include "games/billiard/table/ball_motion.h"
#include "games/kit/table/game_table.h"
#include "games/physics/billiard/table/strike_run.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix::billiard {

// The table's kinds of sound.
enum class SoundType {
    BallsCollide = 0,
    Strike = 1,
    BallsPocket = 2,
    CushionHit = 3,
    CueBallPlace = 4,
    NotificationSuccess = 5,
    NotificationError = 6,
    TurnChange = 7,
    GameLose = 8,
    GameWin = 9,
};

class BilliardTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(BilliardTable)
    QML_UNCREATABLE("The client makes the table")
    // Everything in scene units (table units / 100), y up the screen, the table's centre at 0.
    Q_PROPERTY(pelmix::KeyedListModel* balls READ Balls CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* pockets READ Pockets CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* rail READ Rail CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* aimLine READ AimLine CONSTANT)
    Q_PROPERTY(bool ready READ Ready NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(bool watching READ Spectating NOTIFY changed)
    Q_PROPERTY(int turnPlayer MEMBER _currentTurn NOTIFY changed)
    Q_PROPERTY(double cueX MEMBER _cueX NOTIFY moved)
    Q_PROPERTY(double cueY MEMBER _cueY NOTIFY moved)
    Q_PROPERTY(double cueAngle MEMBER _strikeAngle NOTIFY moved)
    // How far the stick is drawn back from its place of rest.
    Q_PROPERTY(double cueBack MEMBER _cueBack NOTIFY moved)
    Q_PROPERTY(bool cueShown MEMBER _cueShown NOTIFY changed)
    Q_PROPERTY(bool ghostShown MEMBER _ghostShown NOTIFY moved)
    Q_PROPERTY(double ghostX MEMBER _ghostX NOTIFY moved)
    Q_PROPERTY(double ghostY MEMBER _ghostY NOTIFY moved)
    Q_PROPERTY(double power MEMBER _power NOTIFY moved)
    Q_PROPERTY(bool pulling MEMBER _isStriking NOTIFY moved)
    Q_PROPERTY(bool canPlace MEMBER _canMoveCueBall NOTIFY changed)
    Q_PROPERTY(bool kitchenShown MEMBER _kitchenShown NOTIFY moved)
    Q_PROPERTY(double hitX READ HitX NOTIFY changed)
    Q_PROPERTY(double hitY READ HitY NOTIFY changed)
    Q_PROPERTY(bool hitPanelOpen MEMBER _hitPanelOpen NOTIFY changed)
    Q_PROPERTY(bool pocketCall READ PocketCall NOTIFY changed)
    Q_PROPERTY(bool proPanel MEMBER _proPanelShown NOTIFY changed)
    Q_PROPERTY(QString proInstruction READ ProInstruction NOTIFY changed)
    Q_PROPERTY(bool proCanSubmit READ ProCanSubmit NOTIFY changed)
    Q_PROPERTY(bool poolPoints MEMBER _poolPoints NOTIFY changed)
    Q_PROPERTY(bool proMode MEMBER _proMode NOTIFY changed)
    Q_PROPERTY(int myScore READ MyScore NOTIFY changed)
    Q_PROPERTY(int opponentScore READ OpponentScore NOTIFY changed)
    // A change of score, shown for a moment; the serial starts the fade again.
    Q_PROPERTY(QString delta MEMBER _delta NOTIFY changed)
    Q_PROPERTY(bool deltaGain MEMBER _deltaGain NOTIFY changed)
    Q_PROPERTY(int deltaSerial MEMBER _deltaSerial NOTIFY changed)
    Q_PROPERTY(QString result MEMBER _result NOTIFY changed)
    Q_PROPERTY(QString banner MEMBER _banner NOTIFY changed)
    Q_PROPERTY(bool bannerWarns MEMBER _bannerWarns NOTIFY changed)
    Q_PROPERTY(bool endShown MEMBER _endShown NOTIFY changed)
    Q_PROPERTY(QString winnerName MEMBER _winnerName NOTIFY changed)
    Q_PROPERTY(QString winnerId MEMBER _winnerId NOTIFY changed)
    Q_PROPERTY(bool developer READ Developer CONSTANT)
    Q_PROPERTY(bool tester MEMBER _tester NOTIFY changed)

public:
    static constexpr double HalfWidth = 3.83, HalfLength = 7.69;
    static constexpr double MaxPull = 5, LeastPull = 0.15;
    static constexpr double NoticeSeconds = 2.1;
    static constexpr double PreciseRotateStep = 0.04, PreciseRotateHoldSpeed = 1;
    static constexpr double MirrorSeconds = 0.2;

    explicit BilliardTable(ClientCode& client);
    ~BilliardTable() override;

    KeyedListModel* Balls() { return &_ballRows; }
    KeyedListModel* Pockets() { return &_pocketRows; }
    KeyedListModel* Players() { return &_playerRows; }
    KeyedListModel* Rail() { return &_railRows; }
    KeyedListModel* AimLine() { return &_aimRows; }
    bool Ready() const { return _table != nullptr; }
    bool MyTurn() const { return _turnState == 1 && !Spectating(); }
    double HitX() const { return _hitPoint.x(); }
    double HitY() const { return _hitPoint.y(); }
    bool PocketCall() const;
    QString ProInstruction() const;
    bool ProCanSubmit() const { return _proBall && _proPocket && !_proSubmitted; }
    int MyScore() const;
    int OpponentScore() const;
    bool Developer() const;
    // A spectator by the room, or by what the server calls him.
    bool Spectating() const;

    // Touches on the table, in scene units.
    Q_INVOKABLE void PressTable(double x, double y);
    Q_INVOKABLE void MoveTable(double x, double y);
    Q_INVOKABLE void ReleaseTable();
    // A tap without a drag: on an object ball, it chooses that ball.
    Q_INVOKABLE void TapTable(double x, double y);
    // The power bar, pulled down by `pull` scene units.
    Q_INVOKABLE void PressBar();
    Q_INVOKABLE void PullBar(double pull);
    Q_INVOKABLE void ReleaseBar();
    // The fine-turn buttons: -1 or +1 while held, 0 when let go.
    Q_INVOKABLE void HoldRotate(int direction);
    Q_INVOKABLE void OpenHitPointPanel();
    Q_INVOKABLE void CloseHitPointPanel();
    // A touch on the large ball, as an offset from its centre in shares of its radius.
    Q_INVOKABLE void TouchHitPoint(double x, double y);
    Q_INVOKABLE void ClickBall(int ballIndex);
    Q_INVOKABLE void ClickPocket(int pocketIndex);
    // A tap on a pocket's touch area at (x, y) of the scene: in a call, a ball at the pocket's lip that the finger is
    // nearer to than to the pocket is chosen instead.
    Q_INVOKABLE void TapPocket(int pocketIndex, double x, double y);
    Q_INVOKABLE void SubmitProModeSelection();
    Q_INVOKABLE void CloseEndPanel();
    Q_INVOKABLE void SetTester(bool on);

    // For tests: the client's own table, and where a view is drawn.
    const BilliardPhysics* Table() const { return _table.get(); }
    QVector2D ViewOf(int view) const { return _motion[view].At; }
    bool Replaying() const { return _isSimulating; }
    // Raised with each replay's report, also on a spectator's phone, where nothing is sent.
    Event<const client_action::StrikeResult&> ReplayEnded;
    // Raised with the positions that the server sends.
    Event<const server_action::UpdateBalls&> BallsPlaced;
    // Raised with every message of the server, before the table takes it in.
    Event<const BilliardServerMessage&> MessageArrived;

signals:
    void moved();

private:
    // The ball drawn nearest to a touch at `at` of the scene, within a finger's reach; -1 when none is.
    int BallAt(QVector2D at) const;

    struct BallRow {
        QString Key;
        int Index = 0;
        double X = 0, Y = 0;
        bool Shown = true;
        QString Colour;
        bool Stripe = false;
        int Number = 0;
        QQuaternion Orientation;
        QString Highlight;  // a colour, or empty
        int Flash = 0;      // a new number starts the flashing again
        QString Overlay;
        bool Movable = false;
    };
    struct PocketRow {
        QString Key;
        int Index = 0;
        double X = 0, Y = 0;
        bool Lit = false;
        QString Ring;  // the pro call's colour for this pocket, or empty
    };
    struct PlayerRow {
        QString Key;
        int Index = 0;
        QString UserId;
        QString Name;
        int Group = -1;
        bool OnTurn = false;
        bool Me = false;
        int Score = 0;
        QVariantList Left;
    };
    struct RailRow {
        QString Key;
        int Index = 0;
    };
    struct SegmentRow {
        QString Key;
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };
    struct Ball {
        QString Highlight;
        int Flash = 0;
        QString Overlay;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnHidden() override;

    // Messages.
    void OnServerMessage(const BilliardServerMessage& message);
    void Dispatch(const BilliardServerMessage& message);
    void ServerCall(BilliardClientAction action, const std::string& data, bool forced = false);
    template <class Record>
    void Call(BilliardClientAction action, const Record& record) {
        ServerCall(action, ActionText(record));
    }
    void OnInitialize(const server_action::Initialize& data);
    void OnTurnChange(const server_action::TurnChange& data);
    void UpdateBalls(const BallData& cue, const std::vector<BallData>& balls, bool settle);
    void OnUpdateAvailableBalls(const server_action::UpdateAvailableBalls& data);
    void OnUpdateScores(const server_action::UpdateScores& data);
    void OnGameEnded(const server_action::GameEnded& data);
    void OnFullStateSync(const server_action::FullStateSync& data, const std::vector<ClientData>& clients);
    void Clear();

    // Calls of pocket and ball.
    void OnEnablePocketSelection(const server_action::EnablePocketSelection& data);
    void OnPocketSelected(const server_action::PocketSelected& data);
    void OnEnableProModeSelection(const server_action::EnableProModeSelection& data);
    void OnProModeSelectionConfirmed(const server_action::ProModeSelectionConfirmed& data);
    void RestoreTableVisualsForSelection(const Vector2& cueBall, bool canMoveCue);
    void OnBallClickedProMode(int ballIndex);
    bool MayCall(int ballIndex) const;
    void LightCallableBalls();
    void HighlightSelectedPocket(std::optional<int> pocket);
    void TurnOffBallHighlights();
    bool IsMyCall() const;

    // Aiming and striking.
    void OnStrikeUpdate(const server_action::StrikeUpdate& data);
    void OnStrike(const server_action::Strike& data);
    void ApplyPreciseRotate(double delta);
    void TesterPress(QVector2D at);
    void TesterMove(QVector2D at);
    void TesterRelease();
    std::optional<int> PocketZoneOf(const Vector2& at) const;
    void AimCueAtBall(int ballIndex);
    void PlaceCueBall(QVector2D at);
    void PlaceBallInHand();
    bool CueBallOverlaps() const;
    bool KitchenOnly() const;
    void SendStrike(double power);
    void AimChanged();
    void SendAim();
    void DrawAimGuide();
    void ClearAim();

    // The replay.
    Task<> PlayStrike(server_action::Strike data, int generation);
    void Subscribe();
    void OnBallPocket(BilliardPhysics::BilliardBall& ball, BilliardPhysics::BilliardPocket& pocket);
    void OnCueBallCollide(BilliardPhysics::BilliardBall& ball);
    void OnBallHitRail(BilliardPhysics::BilliardBall& ball);
    void OnColoredBallsCollide(BilliardPhysics::BilliardBall& one, BilliardPhysics::BilliardBall& other);
    void FollowTable();

    // What is drawn.
    void ShowNotification(BilliardNotification notice);
    void NextNotice();
    void ResetNotices();
    void PlaySound(SoundType sound);
    void StartFrames();
    void OnFrame(double seconds);
    void ShowBalls();
    void ShowPockets();
    void ShowPlayers();
    void SetTimers(int player, int seconds);
    std::string ShownName(const std::string& userId) const;
    int BallView(const BilliardPhysics::BilliardBall& ball) const;
    double Now() const;

    // The match as this phone knows it.
    std::unique_ptr<BilliardPhysics> _table;
    std::unique_ptr<StrikeRecorder> _recorder;
    bool _profileSet = false;
    std::string _roomId, _myId;
    int _myIndex = -1;
    std::vector<ClientData> _clients;
    std::array<int, 2> _groups{-1, -1};
    std::array<int, 2> _scores{};
    int _turnState = 0;
    int _currentTurn = 0;
    bool _isBreaking = false, _isBreakFoul = false, _canMoveCueBall = false, _isKitchenRestricted = false;
    bool _proMode = false, _poolPoints = false;
    bool _spectatorSaid = false;
    bool _isPocketSelectionActive = false;
    std::optional<int> _selectedPocketIndex;
    bool _isProModeSelectionActive = false;
    std::optional<int> _selectedBallIndexProMode, _selectedPocketIndexProMode;
    // The ball called before the strike that runs, which its end forgets.
    std::optional<int> _calledBall;
    bool _isOtherStriking = false;

    // The replay.
    bool _isSimulating = false;
    int _simGeneration = 0;
    bool _disposed = true;
    bool _strikeAnimation = false;
    std::optional<int> _firstCueBallCollisionIndex;
    double _lastCueBallCollideSoundTime = -1;
    std::map<int, double> _railSoundCooldown;
    std::array<bool, ViewCount> _dropping{};

    // The aim.
    double _strikeAngle = 90;
    double _cueX = 0, _cueY = 0, _cueBack = 0;
    bool _cueShown = false;
    bool _ghostShown = false;
    double _ghostX = -50, _ghostY = 0;
    double _power = 0;
    bool _isMovingCueBall = false, _isRotatingCue = false, _isStriking = false;
    bool _kitchenShown = false;
    double _lastTouchAngle = 0;
    QVector2D _cueBallTouchOffset, _cueBallInitialPosition;
    double _pull = 0;
    int _rotating = 0;
    QVector2D _hitPoint;
    bool _hitPanelOpen = false;
    double _lastAimSent = -1e9;
    bool _aimPending = false;
    float _lastSentCueAngle = 0;
    QVector2D _lastSentCueBallPosition, _lastSentHitPoint;
    // The other player's aim, turning towards its newest angle.
    std::optional<double> _mirroredAngle;
    double _angleFrom = 0, _angleElapsed = 0;

    // The calls' panel.
    bool _proPanelShown = false;
    std::optional<int> _proBall, _proPocket;
    bool _proSubmitted = false;

    // What is drawn.
    BallMotion _motion;
    std::array<Ball, ViewCount> _looks;
    std::array<bool, 6> _pocketLit{};
    std::set<int> _railBalls;
    // Each banner's text, named when its notice arrives: a wrong first ball says which rule it broke.
    std::deque<std::pair<BilliardNotification, QString>> _notices;
    bool _showingNotice = false;
    QString _banner;
    bool _bannerWarns = false;
    QString _delta;
    bool _deltaGain = true;
    int _deltaSerial = 0;
    QString _result;
    bool _endShown = false;
    QString _winnerName, _winnerId;
    bool _tester = false;
    int _dragged = -99;
    QVector2D _dragOffset;

    // Replays, banners and waits of the table: cancelled when it is cleared.
    std::unique_ptr<Scope> _routines;
    std::optional<Subscription> _frames;

    ListModel<BallRow> _ballRows;
    ListModel<PocketRow> _pocketRows;
    ListModel<PlayerRow> _playerRows;
    ListModel<RailRow> _railRows;
    ListModel<SegmentRow> _aimRows;
};

}  // namespace pelmix::billiard
