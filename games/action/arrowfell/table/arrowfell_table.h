// The Arrowfell table, in landscape: the settings before the first turn, then the battlefield with its archers, the
// drag that aims a shot, walking, the healing shot, the replay of every shot that the server has flown and the fall
// of a hit archer, the turn clock, the talk button and the end.
#pragma once

#include <memory>
#include <optional>

#include "games/action/arrowfell/rules.h"
#include "games/action/arrowfell/table/ragdoll.h"
#include "games/kit/table/game_table.h"
#include "platform/async/event.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"

namespace pelmix::arrowfell {

// What a drag of `dx`, `dy` screen pixels from the first touch aims: the archer faces away from the drag, like a
// bowstring drawn back.
struct AimedShot {
    int Angle = 0;  // Degrees, -30 to 60.
    int Power = 0;  // 0 to 100.
    int FaceDir = 1;
    ArrowfellVector2 Velocity;
};
AimedShot AimOf(float dx, float dy, float sensitivity, float arrowPower);

class ArrowfellTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(ArrowfellTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(bool setup READ Setup NOTIFY changed)
    Q_PROPERTY(bool isHost READ IsHost NOTIFY changed)
    Q_PROPERTY(bool allReady READ AllReady NOTIFY changed)
    Q_PROPERTY(bool ready MEMBER _ready NOTIFY changed)
    Q_PROPERTY(int gameTime MEMBER _gameTime NOTIFY changed)
    Q_PROPERTY(int startHealth MEMBER _startHealth NOTIFY changed)
    Q_PROPERTY(int ampolSetting MEMBER _ampolSetting NOTIFY changed)
    Q_PROPERTY(bool canMove MEMBER _canMove NOTIFY changed)
    Q_PROPERTY(int mapId MEMBER _mapId NOTIFY changed)
    Q_PROPERTY(QString mapName READ MapName NOTIFY changed)
    Q_PROPERTY(int browsed MEMBER _browsed NOTIFY changed)
    Q_PROPERTY(int chosen MEMBER _chosen NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* rows READ Rows CONSTANT)
    // The battlefield, in map units.
    Q_PROPERTY(QString terrain MEMBER _terrain NOTIFY mapChanged)
    Q_PROPERTY(double mapWidth READ MapWidth NOTIFY mapChanged)
    Q_PROPERTY(double mapTop READ MapTop NOTIFY mapChanged)
    Q_PROPERTY(QString sky READ Sky NOTIFY mapChanged)
    Q_PROPERTY(QString ground READ Ground NOTIFY mapChanged)
    Q_PROPERTY(double focusX MEMBER _focusX NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* archers READ Archers CONSTANT)
    Q_PROPERTY(QString banner MEMBER _banner NOTIFY changed)
    Q_PROPERTY(bool canAim MEMBER _canAim NOTIFY changed)
    Q_PROPERTY(bool canWalk MEMBER _canWalk NOTIFY changed)
    Q_PROPERTY(bool showAmpol READ ShowAmpol NOTIFY changed)
    Q_PROPERTY(bool ampolEnabled MEMBER _ampolEnabled NOTIFY changed)
    Q_PROPERTY(int ampolCount MEMBER _ampolCount NOTIFY changed)
    Q_PROPERTY(bool aiming MEMBER _aiming NOTIFY aimChanged)
    Q_PROPERTY(int angle READ Angle NOTIFY aimChanged)
    Q_PROPERTY(int power READ Power NOTIFY aimChanged)
    Q_PROPERTY(pelmix::KeyedListModel* dots READ Dots CONSTANT)
    // A shot in flight: it starts again whenever `flight` changes.
    Q_PROPERTY(int flight MEMBER _flightCount NOTIFY flightChanged)
    Q_PROPERTY(double flightX MEMBER _flightX NOTIFY flightChanged)
    Q_PROPERTY(double flightY MEMBER _flightY NOTIFY flightChanged)
    Q_PROPERTY(double flightVx MEMBER _flightVx NOTIFY flightChanged)
    Q_PROPERTY(double flightVy MEMBER _flightVy NOTIFY flightChanged)
    Q_PROPERTY(double flightTime MEMBER _flightTime NOTIFY flightChanged)
    Q_PROPERTY(bool flightHealing MEMBER _flightHealing NOTIFY flightChanged)
    Q_PROPERTY(bool flying MEMBER _flying NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* fallen READ Fallen CONSTANT)
    Q_PROPERTY(QString endText MEMBER _endText NOTIFY changed)
    // The player's own archer has fallen; he watches the rest.
    Q_PROPERTY(bool fallenOut MEMBER _fallenOut NOTIFY changed)
    // The viewer was put out, for his lapsed turns, rather than shot: the server's notice has told him why.
    Q_PROPERTY(QString outBecause MEMBER _outBecause NOTIFY changed)
    Q_PROPERTY(QString setupCountdown MEMBER _setupCountdown NOTIFY changed)
    Q_PROPERTY(bool talking MEMBER _talking NOTIFY changed)

public:
    explicit ArrowfellTable(ClientCode& client);

    bool Setup() const { return _game.State == ArrowFellGameState::CharacterSelect; }
    bool IsHost() const;
    bool AllReady() const;
    QString MapName() const;
    double MapWidth() const { return _map ? _map->Width() : 80; }
    double MapTop() const { return _map ? _map->File.YScale : 10; }
    QString Sky() const;
    QString Ground() const;
    bool ShowAmpol() const { return !Setup() && !IsSpectator() && _mine >= 0; }
    int Angle() const { return _aim.Angle; }
    int Power() const { return _aim.Power; }
    KeyedListModel* Rows() { return &_rows; }
    KeyedListModel* Archers() { return &_archers; }
    KeyedListModel* Dots() { return &_dots; }
    KeyedListModel* Fallen() { return &_fallen; }
    const ArrowfellGame& Game() const { return _game; }

    // ---- The settings
    Q_INVOKABLE void ChangeMap(int step);
    Q_INVOKABLE void ChangeCharacter(int step);
    Q_INVOKABLE void ChangeTeam(int row);
    Q_INVOKABLE void DeleteCharacter(int row);
    Q_INVOKABLE void ChangeReday();
    Q_INVOKABLE void HostStart();
    Q_INVOKABLE void SetGameTime(int seconds);
    Q_INVOKABLE void SetStartHealth(int health);
    Q_INVOKABLE void SetAmpolSetting(int count);
    Q_INVOKABLE void ToggleCanMove();

    // ---- A turn
    // A touch went down on the player's own archer.
    Q_INVOKABLE void StartAim();
    // The finger is `dx`, `dy` pixels from where it went down.
    Q_INVOKABLE void Aim(double dx, double dy);
    // The finger is lifted: the shot goes to the server.
    Q_INVOKABLE void Release();
    Q_INVOKABLE void Walk(int dir, bool down);
    Q_INVOKABLE void SetAmpol();
    // The talk button is held or let go.
    Q_INVOKABLE void Talk(bool pressed);

signals:
    void mapChanged();
    void aimChanged();
    void flightChanged();

private:
    struct SetupRow {
        int Index = 0;
        QString UserId;
        QString Name;
        int Team = 0;
        QString TeamColour;
        int Character = 3;
        bool Ready = false;
        bool Host = false;
        bool Me = false;
    };
    struct ArcherRow {
        int Index = 0;
        QString UserId;
        QString Name;
        double X = 0;
        double Y = 0;
        int FaceDir = 1;
        QString TeamColour;
        int Character = 3;
        double Health = 1;  // Of the start health.
        int HealthPoints = 0;
        bool Dead = false;
        bool Turn = false;
        bool Me = false;
        bool Walking = false;
        bool Fallen = false;
        bool Healing = false;  // Holds the healing shot.
        int Angle = 0;         // Of the bow, while it aims or shoots.
    };
    struct DotRow {
        int Key = 0;
        double X = 0;
        double Y = 0;
        double Scale = 1;
    };
    struct PartRow {
        int Key = 0;
        int Kind = 0;
        double X = 0;
        double Y = 0;
        double Angle = 0;  // Degrees, clockwise as drawn.
        double Width = 0;
        double Height = 0;
        QString TeamColour;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void ReceiveFromServer(const ArrowfellGame& state);
    void SendToServer(ArrowfellClientSendedData info);
    void SendSettings();
    void DrawSetup();
    void ShowSetupCountdown();
    void DrawArchers();
    void DrawTurn();
    void PlayShot();
    void Impact();
    void StandUp();
    void EndSequence();
    void ShowEnd();
    void UpdateDots();
    void StepFall(double seconds);
    void FollowWalk();
    void StepWalk(double seconds);
    void LoadMap(int id);
    int SlotOf(const std::string& name) const;
    QString ShownName(const std::string& name) const;

    std::optional<MapSet> _maps;
    const Map* _map = nullptr;
    int _drawnMap = -1;
    ArrowfellGame _game;
    int _mine = -1;  // The viewed player's index.
    std::string _viewed;

    bool _ready = false;
    int _gameTime = 20;
    int _startHealth = 150;
    int _ampolSetting = 1;
    bool _canMove = false;
    int _mapId = 0;
    int _browsed = 3;
    int _chosen = 3;
    std::vector<int> _teams = std::vector<int>(Teams, 0);
    int _deleted = -1;
    bool _started = false;

    QString _terrain;
    double _focusX = 40;
    QString _banner;
    bool _canAim = false;
    bool _canWalk = false;
    bool _ampolEnabled = false;
    int _ampolCount = 0;
    bool _aiming = false;
    AimedShot _aim;
    bool _leftDown = false;
    bool _rightDown = false;

    int _flightCount = 0;
    double _flightX = 0;
    double _flightY = 0;
    double _flightVx = 0;
    double _flightVy = 0;
    double _flightTime = 0;
    bool _flightHealing = false;
    bool _flying = false;
    bool _inSequence = false;
    ArrowfellGame _shot;  // The record of the shot being shown.
    std::unique_ptr<Ragdoll> _fall;
    int _fallenSlot = -1;
    Subscription _frames;
    Subscription _walk;
    bool _walking = false;
    Timer _sequence;
    Timer _ticking;
    int _ticksLeft = 0;
    // The set-up's own start, counted down a second at a time.
    Timer _setupClock;
    Duration _setupEnds{};
    QString _setupCountdown, _outBecause;

    QString _endText;
    bool _fallenOut = false;
    bool _talking = false;

    ListModel<SetupRow> _rows;
    ListModel<ArcherRow> _archers;
    ListModel<DotRow> _dots;
    ListModel<PartRow> _fallen;
};

}  // namespace pelmix::arrowfell
