// The AirSoccer table. It keeps its own copy of the field, replays every strike of the others on it after a short
// lead-in, swings a pass receiver round the ball, and takes the server's places whenever they come. On the player's
// turn he presses one of his side's discs and pulls back from it like a slingshot, with the guide showing what the
// disc would meet; letting go far enough strikes, tells the server and plays the strike at once. The captains choose
// their side's formation in a timed selector.
//
// The presenter speaks in view units: field units turned so that the viewer's side plays from the bottom, with +y up
// the screen and the field's centre at the origin.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "games/board/airsoccer/field.h"
#include "games/board/airsoccer/guide.h"
#include "games/board/airsoccer/records.h"
#include "games/kit/table/game_table.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix::airsoccer {

// A point turned by `degrees` about the origin, in floats, as every drawing of the field does it.
GuidePoint RotatePosition(GuidePoint point, float degrees);

class AirSoccerTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(AirSoccerTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* discs READ Discs CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* guide READ Guide CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* formations READ Formations CONSTANT)
    Q_PROPERTY(double ballX READ BallX NOTIFY moved)
    Q_PROPERTY(double ballY READ BallY NOTIFY moved)
    Q_PROPERTY(double ballSpin MEMBER _ballSpin NOTIFY moved)
    // The aim and power ring, on the disc being aimed.
    Q_PROPERTY(bool ringShown MEMBER _ringShown NOTIFY moved)
    Q_PROPERTY(double ringX MEMBER _ringX NOTIFY moved)
    Q_PROPERTY(double ringY MEMBER _ringY NOTIFY moved)
    Q_PROPERTY(double ringScale MEMBER _ringScale NOTIFY moved)
    Q_PROPERTY(double ringAngle MEMBER _ringAngle NOTIFY moved)  // Degrees, counter-clockwise, 0 up the screen.
    Q_PROPERTY(bool hitShown READ HitShown NOTIFY moved)
    Q_PROPERTY(double hitX READ HitX NOTIFY moved)
    Q_PROPERTY(double hitY READ HitY NOTIFY moved)
    Q_PROPERTY(int team MEMBER _team NOTIFY changed)
    Q_PROPERTY(bool myTurn READ MyTurn NOTIFY changed)
    Q_PROPERTY(bool goalShown MEMBER _goalShown NOTIFY changed)
    Q_PROPERTY(QString waitText MEMBER _waitText NOTIFY changed)
    // The winners' names once the game is over; empty before.
    Q_PROPERTY(QString winnerText MEMBER _winnerText NOTIFY changed)
    // The end panel's heading: the player's own result, or that the game is over for one who watches.
    Q_PROPERTY(QString endHeading MEMBER _endHeading NOTIFY changed)
    Q_PROPERTY(bool selectorShown MEMBER _selectorShown NOTIFY changed)
    Q_PROPERTY(int selectedFormation MEMBER _selectedFormation NOTIFY changed)
    // Counts the openings of the selector; each runs its 15 s ring anew.
    Q_PROPERTY(int selectorOpening MEMBER _selectorOpening NOTIFY changed)

public:
    static constexpr float StrikePower = 0.2f;
    static constexpr double StepSeconds = 1.0 / 60;

    explicit AirSoccerTable(ClientCode& client);
    ~AirSoccerTable() override;

    KeyedListModel* Discs() { return &_discs; }
    KeyedListModel* Guide() { return &_guideDots; }
    KeyedListModel* Players() { return &_players; }
    KeyedListModel* Formations() { return &_formations; }
    double BallX() const;
    double BallY() const;
    bool HitShown() const { return _guess.Hit.has_value(); }
    double HitX() const { return _guess.Hit ? _guess.Hit->X : 0; }
    double HitY() const { return _guess.Hit ? _guess.Hit->Y : 0; }
    bool MyTurn() const { return _turnState == 1; }

    // The pointer in view units.
    Q_INVOKABLE void Press(double x, double y);
    Q_INVOKABLE void Drag(double x, double y);
    Q_INVOKABLE void Release(double x, double y);
    Q_INVOKABLE void ChooseFormation(int formation);
    // Sends the chosen formation and closes the selector.
    Q_INVOKABLE void ApplyFormation();

    // For tests.
    const Field& LocalField() const { return *_field; }
    bool IsSimulating() const { return _runSimulation; }

signals:
    void moved();

private:
    struct DiscRow {
        QString Id;
        double X = 0;
        double Y = 0;
        int Team = 0;
        bool Helper = false;  // The ring that says "this one is yours to strike".
        double GlowAlpha = 0;
        bool GlowGreen = false;
    };
    struct DotRow {
        QString Id;
        double X = 0;
        double Y = 0;
        double Size = 0;
        double Alpha = 0;
        bool Struck = false;  // The path of what the disc hits, not the disc's own.
    };
    struct PlayerRow {
        QString Id;
        QString Name;
        int Score = 0;
        int Team = 0;
        bool Top = false;
        int Order = 0;
        bool OnTurn = false;
    };
    struct FormationRow {
        QString Id;
        QString Name;
        QVariantList Dots;  // Five points, x and y in field units.
    };
    // A disc swung round the ball to a pass's end, a step at a time.
    struct Swing {
        int Disc = 0;
        GuidePoint Origin;
        Vector2 Target;
        float Angle = 0, TargetAngle = 0, Total = 0, Distance = 0;
        double Elapsed = 0;
    };
    // The aim and power ring growing on a disc of another's strike.
    struct RingGrowth {
        double Size = 0, Angle = 0, Left = 0;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const AirSoccerServerActionData& data);
    void SetUp(const AirSoccerServerActionData& data);
    void SetSpectatorMode(bool on);
    void CopyScores(const AirSoccerServerActionData& data);
    void UpdateDefenders(const AirSoccerServerActionData& data);
    void SetTurn(const AirSoccerServerActionData& data);
    void ReplayStrike(const AirSoccerServerActionData& data);
    void GameEnded(const AirSoccerServerActionData& data);
    void Send(AirSoccerClientActionData action);

    // Time on the table.
    void After(double seconds, std::function<void()> action);
    void WakeUp();
    void OnFrame(double seconds);
    void PhysicsStep();
    void SubscribeSounds();

    GuidePoint Drawn(const Vector2& board) const;
    Vector2 ToBoard(GuidePoint view) const;
    void ShowAim(GuidePoint pointer);
    void Redraw();
    bool IsOwnDisc(int disc) const { return TeamOfDisc(disc) == _team; }
    int OwnIndex() const;

    std::unique_ptr<Field> _field;
    std::string _tableRoom;  // Empty until a game's first record.
    std::string _clientId;
    std::vector<AirSoccerClientData> _clients;
    int _team = 0;
    float _rotation = 0;
    int _turnState = 0;  // 0 waiting, 1 aiming, 2 struck, -1 after the end.
    bool _gameEnded = false;
    bool _justStartedMatch = false;
    bool _isSpectatorMode = false;
    bool _canPass = false;
    bool _runSimulation = false;
    int _strikerIndex = -1;
    bool _dragging = false;
    float _aimAngle = 0, _aimDistance = 0;
    Guess _guess;
    int _ballSpinSign = 1;
    double _ballSpin = 0;
    bool _ringShown = false;
    double _ringX = 0, _ringY = 0, _ringScale = 0, _ringAngle = 0;
    std::optional<RingGrowth> _ringGrowth;
    std::optional<Swing> _swing;
    bool _goalShown = false;
    QString _waitText, _winnerText, _endHeading;
    bool _selectorShown = false;
    int _selectedFormation = -1;
    int _selectorOpening = 0;
    std::string _turn;
    // A playing turn runs: its holder's panel shows the clock.
    bool _playingTurn = false;

    struct Pending {
        Duration Due;
        std::function<void()> Run;
    };
    std::vector<Pending> _pending;
    double _stepTime = 0;
    bool _hitThisFrame = false, _discHitThisFrame = false;
    std::optional<Subscription> _frame;

    ListModel<DiscRow> _discs;
    ListModel<DotRow> _guideDots;
    ListModel<PlayerRow> _players;
    ListModel<FormationRow> _formations;
};

}  // namespace pelmix::airsoccer
