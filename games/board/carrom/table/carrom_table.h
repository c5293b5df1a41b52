// The carrom table: the board turned so that the viewer's seat is at the bottom, the coins and the striker, the
// slider and the pull-back aim of the player on turn, the replay of every other strike on the table's own board at
// sixty steps a second, the highlighted pocket of a queen that awaits its cover, the players' panels with their turn
// bars and counters, and the winners.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "games/board/carrom/rules.h"
#include "games/board/carrom/table/carrom_audio.h"
#include "games/kit/table/game_table.h"
#include "platform/async/event.h"
#include "platform/ui/list_model.h"

namespace pelmix::carrom {

// A board vector as the viewer sees it: turned counter-clockwise by `degrees`, in floats.
simphys::FloatVector2 RotatePosition(simphys::FloatVector2 v, float degrees);

class CarromTable : public GameTable {
    Q_OBJECT
    QML_NAMED_ELEMENT(CarromTable)
    QML_UNCREATABLE("The client makes the table")
    Q_PROPERTY(pelmix::KeyedListModel* coins READ Coins CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* players READ Players CONSTANT)
    Q_PROPERTY(double strikerX READ StrikerX NOTIFY changed)
    Q_PROPERTY(double strikerY READ StrikerY NOTIFY changed)
    Q_PROPERTY(bool strikerShown MEMBER _strikerShown NOTIFY changed)
    Q_PROPERTY(bool strikerBlocked MEMBER _strikerBlocked NOTIFY changed)
    // The striker glides to the place of a strike that is about to be replayed.
    Q_PROPERTY(bool strikerGlides MEMBER _strikerGlides NOTIFY changed)
    Q_PROPERTY(bool aiming READ Aiming NOTIFY changed)
    Q_PROPERTY(double knobX MEMBER _knobX NOTIFY changed)
    Q_PROPERTY(bool ringShown MEMBER _ringShown NOTIFY changed)
    Q_PROPERTY(double ringRadius MEMBER _ringRadius NOTIFY changed)
    // Degrees clockwise, as the screen turns things.
    Q_PROPERTY(double ringRotation MEMBER _ringRotation NOTIFY changed)
    Q_PROPERTY(bool ringGrows MEMBER _ringGrows NOTIFY changed)
    Q_PROPERTY(int highlight MEMBER _highlight NOTIFY changed)
    Q_PROPERTY(QString status MEMBER _status NOTIFY changed)
    Q_PROPERTY(QString modeName MEMBER _modeName NOTIFY changed)
    Q_PROPERTY(QString winnerText MEMBER _winnerText NOTIFY changed)
    Q_PROPERTY(bool winnerShown MEMBER _winnerShown NOTIFY changed)

public:
    // The slider's knob reaches ±1.33 from the centre and the striker ±1.41 along its baseline at y -1.8.
    static constexpr float PinDragDistance = 1.33f, StrikerMovementDistance = StrikerReach, Baseline = -1.8f;
    // A pull of this length or less strikes nothing; a full pull of 1 gives this power.
    static constexpr float LeastPull = 0.2f, StrikePower = MostPower;
    static constexpr int StepsPerSecond = 60;
    static constexpr float HitSoundVolumeMultiplier = 2.25f;

    explicit CarromTable(ClientCode& client);
    ~CarromTable() override;

    KeyedListModel* Coins() { return &_coins; }
    KeyedListModel* Players() { return &_players; }
    double StrikerX() const { return _strikerView.X; }
    double StrikerY() const { return _strikerView.Y; }
    bool Aiming() const { return _turnState == 1 && !IsSpectator(); }

    // The player's touches, in view units from the board's centre, y up.
    Q_INVOKABLE void GrabKnob();
    Q_INVOKABLE void GrabStriker();
    Q_INVOKABLE void DragTo(double x, double y);
    Q_INVOKABLE void Release();

    // For tests.
    const CarromPhysics& Board() const { return *_board; }
    bool Simulating() const { return _run.has_value(); }

private:
    struct CoinRow {
        QString Key;
        double X = 0, Y = 0;
        int Kind = 0;  // The coin's team: 0, 1, or 2 for the queen.
        bool Shown = true;
    };
    struct PlayerRow {
        QString UserId;
        QString Name;
        int Team = 0;
        bool Top = false;  // The other team's, at the top.
        QString Counter;
        bool OnTurn = false;
    };
    struct Seen {
        std::string Id;
        int Team = 0;
    };
    // A strike of another player that is being shown: the striker glides there, the ring grows, then it is made.
    struct Replay {
        Duration Arrived{};
        ServerActionData Strike;
        bool RingShown = false;
    };

    void Draw(const AnyRecord& gameData) override;
    void Reset() override;
    void OnServerAction(const ServerActionData& data);
    void SetUp(const ServerActionData& data);
    void OnUpdateCoins(const ServerActionData& data);
    void OnSetTurn(const ServerActionData& data);
    void OnStrike(const ServerActionData& data);
    void OnGameEnded(const ServerActionData& data);
    void NewBoard();

    void StartStrike(const BoardStrike& strike);
    // The replay under way, or about to start, played to its end within this call.
    void PlayToRestAtOnce();
    void Tick();
    void OnFrame(double seconds);
    void KeepTicking();
    void StopTicking();
    void ShowBoard();
    void ShowPlayers();
    bool StrikerOverlaps() const;
    void PlaceStrikerOnBaseline(float x);
    void NoteHit(const simphys::Entity& body, const simphys::Entity& other);

    CarromAudioManager _audio;
    std::unique_ptr<CarromPhysics> _board;
    bool _profileSet = false;
    std::string _gameRoom;
    CarromGameMode _gameMode = CarromGameMode::Classic;
    std::vector<Seen> _allClients;
    std::vector<int> _scores;
    int _myIndex = 0;
    std::string _turn;
    float _rotation = 0;
    int _ownTeam = 0;
    int _turnState = 0;
    bool _justHighlightedAHole = false;

    bool _draggingPin = false, _draggingStriker = false;
    float _aimDistance = 0, _aimAngle = 0;
    std::optional<Replay> _replay;
    std::optional<StrikeRun> _run;
    double _stepsOwed = 0;
    float _hitVolume = 0;
    bool _pocketed = false;
    Subscription _frame;
    bool _ticking = false;

    simphys::FloatVector2 _strikerView{0, Baseline};
    bool _strikerShown = true, _strikerBlocked = false, _strikerGlides = false;
    double _knobX = 0;
    bool _ringShown = false, _ringGrows = false;
    double _ringRadius = 0, _ringRotation = 0;
    int _highlight = -1;
    QString _status, _modeName, _winnerText;
    bool _winnerShown = false;
    ListModel<CoinRow> _coins;
    ListModel<PlayerRow> _players;
};

}  // namespace pelmix::carrom
