// The match as the client draws it: one client world, run a frame at a time, with the input of the window fed into
// it and what the scene shows read out of it. What the overlay shows is read by the stage's presenters, each of one
// part: the HUD, the touch canvas and its layout editor, the minimap, the menus and the vehicles.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractNativeEventFilter>
#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuaternion>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <QVector3D>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/async/virtual_loop.h"
#include "shooter/client_assembly/client_match.h"
#include "shooter/loadout/customizer.h"
#include "shooter/match/match_participant.h"
#include "shooter/net/session.h"
#include "shooter/view/held_pointer.h"
#include "shooter/view/hud/stage_hud.h"
#include "shooter/view/hud/stage_menus.h"
#include "shooter/view/hud/stage_minimap.h"
#include "shooter/view/hud/stage_touch.h"
#include "shooter/view/stage_vehicles.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/view/visual_model.h"

namespace pelmix::shooter {

class zv_PingTracker;
class zv_PlayerPair;
class zv_WaitingRoom;

// Registers the scene's types that QML cannot find by itself; before a view that may draw a stage is loaded.
void RegisterStageTypes();

class ShooterStage : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VisualModel* visuals READ visuals CONSTANT)
    Q_PROPERTY(QVector3D cameraPosition READ cameraPosition NOTIFY framed)
    Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY framed)
    // The local player's: his setting, narrowed while he aims.
    Q_PROPERTY(float fieldOfView MEMBER _fieldOfView NOTIFY framed)
    // The spawn effect's team colour over the drawn weapon, its alpha how far.
    Q_PROPERTY(QColor weaponPulse MEMBER _weaponPulse NOTIFY framed)
    Q_PROPERTY(float weaponFieldOfView MEMBER _weaponFieldOfView NOTIFY settingsChanged)
    Q_PROPERTY(float emissionMultiplier MEMBER _emissionMultiplier NOTIFY settingsChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY landscapeChanged)
    Q_PROPERTY(QString levelName READ levelName NOTIFY loaded)
    // The newest flying bullet's path of the player's own, and of the practice's shooting copy.
    Q_PROPERTY(QList<QVector3D> trail READ trail NOTIFY framed)
    Q_PROPERTY(QList<QVector3D> copyTrail READ copyTrail NOTIFY framed)
    // The newest round of a vehicle's gun, whoever fired it.
    Q_PROPERTY(QList<QVector3D> vehicleTrail MEMBER _vehicleTrail NOTIFY framed)
    // The player holds his guns: a body of his own in the match, or the stage's own practice.
    Q_PROPERTY(bool armed READ Armed NOTIFY framed)
    // He has a body to act with (see hasLiveBody): without one there is no crosshair, health or kill streak to show.
    Q_PROPERTY(bool liveBody READ hasLiveBody NOTIFY framed)
    // His gun is out: none while his weapons are put away (a plant, a defuse, a ladder), and so none drawn.
    Q_PROPERTY(bool weaponInHand READ WeaponInHand NOTIFY framed)
    // The gun in hand as its owner fitted it in the lobby: the camo's colour (empty for the stock one) and the nodes
    // of its attachments, which the first-person model shows as the others' copies do.
    Q_PROPERTY(QString weaponCamo MEMBER _weaponCamo NOTIFY fittedChanged)
    Q_PROPERTY(QStringList weaponParts MEMBER _weaponParts NOTIFY fittedChanged)
    // The drawn gun's pose before the weapon camera, its aim and its flash.
    Q_PROPERTY(QVector3D weaponOffset MEMBER _weaponOffset NOTIFY framed)
    Q_PROPERTY(float weaponPitch MEMBER _weaponPitch NOTIFY framed)
    Q_PROPERTY(float weaponAim MEMBER _weaponAim NOTIFY framed)
    Q_PROPERTY(QVector3D weaponAimOffset MEMBER _weaponAimOffset NOTIFY framed)
    Q_PROPERTY(QQuaternion weaponTurn MEMBER _weaponTurn NOTIFY framed)
    Q_PROPERTY(bool muzzleFlash MEMBER _muzzleFlash NOTIFY framed)
    // On the desktop, while the match's cursor is locked and a live body looks: the window hides the pointer and holds
    // it, so that turning never runs it out of the window.
    Q_PROPERTY(bool pointerHeld READ pointerHeld NOTIFY pointerHeldChanged)
    // On an X server the held pointer's moves are read here, as the window system brings them, and the look area
    // counts none of them itself.
    Q_PROPERTY(bool movesFromWindowSystem READ movesFromWindowSystem CONSTANT)
    // The presenters of the overlay: the HUD's read-out (hud/stage_hud.cpp, hud/stage_match.cpp,
    // hud/stage_modes.cpp), the touch canvas and its layout editor (hud/stage_touch.cpp), the minimap
    // (hud/stage_minimap.cpp), the pause menu, operators, settings screen, kill streaks' loadout and team choice
    // (hud/stage_menus.cpp, hud/stage_settings.cpp), and the vehicles' prompt, panel and effects
    // (stage_vehicles.cpp).
    Q_PROPERTY(StageHud* hud READ hud CONSTANT)
    Q_PROPERTY(StageTouch* touch READ touch CONSTANT)
    Q_PROPERTY(StageMinimap* minimap READ minimap CONSTANT)
    Q_PROPERTY(StageMenus* menus READ menus CONSTANT)
    Q_PROPERTY(StageVehicles* vehicles READ vehicles CONSTANT)

public:
    explicit ShooterStage(QObject* parent = nullptr);
    ~ShooterStage() override;

    // Loads the level into a new client world, with a mannequin and a player to walk it.
    Q_INVOKABLE bool load(const QString& level, const QString& contentFolder = {});
    // The level with the match's own player and a second player, who plays on a world of his own in this process
    // and whom this one sees as a copy; `script` makes him walk to the ladder and climb.
    Q_INVOKABLE bool loadMatch(const QString& level, const QString& contentFolder = {});
    // The second player's hit that kills this one.
    Q_INVOKABLE void killByCompanion();
    // This player is protected as after a spawn.
    Q_INVOKABLE void beginSpawnProtection();
    // A client world in a match of a server: it connects, and the room's match loads into it when it starts.
    // A handed-over player comes with his app user and a source of the app server's tickets, which gives a fresh one
    // for each registration.
    bool join(const std::string& address, uint16_t port, const std::string& nick, const QString& contentFolder = {},
              std::string bridgeUserId = {}, TicketSource tickets = {});
    // A listen host: this world serves a room of its own on the loopback address (offline or practice play), runs
    // its bots and its modes as a server does, and its player plays in it.
    bool host(const ZORVRoomInfo& room, const std::string& nick, const QString& contentFolder = {});
    // A client world whose session the caller connects and leads into its rooms, as a lobby does: the map of a room
    // that starts its match loads into it.
    void prepare(const std::string& nick, const QString& contentFolder = {}, std::string bridgeUserId = {},
                 TicketSource tickets = {});
    // The world's scene is one of the game's maps: its match is on or ending.
    bool onMap() const;
    // Whether the player has a body to act with: in a server's match a living one (none while he watches, fallen or
    // as a spectator); the preview's walker always.
    bool hasLiveBody() const;
    // The waiting room before a room's match; none without a client world.
    zv_WaitingRoom* waitingRoom();
    // The match is over for this window: the session ends and the world goes.
    void unload();
    zv_ShooterSession* session() { return _session; }
    // Moves the world on by that much time, in frames of at most 1/50 s.
    Q_INVOKABLE void advance(double seconds);
    // A frame of the window, that long after the one before: the session and its timers run through all of it, the
    // world no further than its longest step, as one frame of the world goes. What a stalled window never drew does
    // not pass in its world, so that a wait counted in the world's time is seen whole.
    void frame(double seconds);
    Q_INVOKABLE void keyPressed(int qtKey);
    Q_INVOKABLE void keyReleased(int qtKey);
    Q_INVOKABLE void mouseMoved(double dx, double dy);
    Q_INVOKABLE void mouseButton(int qtButton, bool pressed);
    // Notches of the wheel, up positive: a vehicle's zoom steps, and the next or previous gun.
    Q_INVOKABLE void mouseWheel(double notches);
    bool pointerHeld() const { return _pointerHeld; }
    bool movesFromWindowSystem() const { return _heldPointer.onX(); }
    // Holds the pointer in the area's window (or lets it go), and puts it back at the area's middle: the look then
    // reads each move from there. True when the pointer stood at the middle already, where the put-back moves nothing
    // and so brings no move of its own.
    Q_INVOKABLE bool holdPointer(QObject* area, bool hold);
    // Whether the pointer stands over the area's window, where the window system tells it (elsewhere, always): one that
    // stands over another window is the person's at that window, and the match takes it only by a click onto it.
    Q_INVOKABLE bool pointerOverWindow(QObject* area) const;
    // A held pointer's move that lands outside the area, beyond the window's edge after a quick flick of the hand,
    // comes to no item: the window's own event is read and told here, in the area's coordinates.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window system's word that the window holding the pointer lost the keyboard's focus to another program's
    // window, or has it again: the platform tells nobody of a loss while the window holds the pointer.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;
    // The player before the concrete crate, and the nearer mannequin beside him with a rifle, showing another
    // player's shots at it.
    Q_INVOKABLE void showShootingRange();
    // The player looks at the farther mannequin, which a blast beside it throws down as a ragdoll.
    Q_INVOKABLE void showRagdoll();
    // The window turns to landscape for a match and back after it.
    Q_INVOKABLE void SetLandscape(bool landscape);
    // The object goes when its owner goes: for the instance that a model particle makes of its delegate, which the
    // particle itself never frees.
    Q_INVOKABLE void freeWith(QObject* object, QObject* owner);
    // Who this running client is beside others on the same machine: the configured client id, the process's
    // arguments ("-clientId") and the application's data folder (a ".clone" in it marks a development copy). Each
    // match world made afterwards takes it.
    // The key of the shooter account that the player is signed in to, which each registration of the next worlds
    // carries from their first connection on.
    void SetAccountKeySource(std::function<std::string()> source) { _accountKeySource = std::move(source); }
    void SetClientIdentity(std::string configuredId, std::vector<std::string> arguments,
                           std::filesystem::path dataFolder);
    // The app's mixer, which its device plays: the sounds of each world made afterwards mix into it. Without one a
    // world's sounds are heard by nobody.
    void SetSpeaker(Mixer* speaker) { _speaker = speaker; }

    VisualModel* visuals() { return &_visuals; }
    StageHud* hud() { return &_hud; }
    const StageHud* hud() const { return &_hud; }
    StageTouch* touch() { return &_touch; }
    const StageTouch* touch() const { return &_touch; }
    StageMinimap* minimap() { return &_minimap; }
    StageMenus* menus() { return &_menus; }
    const StageMenus* menus() const { return &_menus; }
    StageVehicles* vehicles() { return &_vehicles; }
    QVector3D cameraPosition() const { return _cameraPosition; }
    QQuaternion cameraRotation() const { return _cameraRotation; }
    bool running() const { return _timer.isActive(); }
    void setRunning(bool running);
    bool landscape() const { return _landscape; }
    QString levelName() const { return _levelName; }
    QList<QVector3D> trail() const { return _trail; }
    QList<QVector3D> copyTrail() const { return _copyTrail; }
    bool Armed() const { return _weapons != nullptr; }
    bool WeaponInHand() const { return _weaponInHand; }
    World* world() { return _active; }
    const World* world() const { return _active; }
    // The second player's world in a match, else null.
    World* companion();
    StageWeapons* weapons() { return _weapons.get(); }

    // For the presenters: the camera that draws (none while a room's camera shows), whether the world plays a
    // server's match, the pair of the stage's own practice, whether the kill camera shows, the view set from another
    // camera (a vehicle's or a mode's), everything read out again or the overlay's part alone, and whether the window
    // holds the pointer.
    GameObject* camera() const { return _camera; }
    bool serverMatch() const { return _participant != nullptr; }
    zv_PlayerPair* pair() { return _pair.get(); }
    bool killCamera() const { return _hud.killCamera(); }
    // The match world's ping tracker, none without a match world.
    zv_PingTracker* pingTracker();
    void SetView(Vec3 position, Quat rotation);
    void Refresh() { Read(); }
    void RefreshHud();
    void ReadPointerHold();
    void LetPointerGo();
    void Grab(QQuickWindow* window, QQuickItem* area);
    void MergeMoves(bool merge);

signals:
    void framed();
    void fittedChanged();
    void pointerHeldChanged();
    void heldPointerMovedOutside(QPointF at);
    void settingsChanged();
    void runningChanged();
    void landscapeChanged();
    void loaded();

private:
    void Read();
    void ReadWeapon();
    void ReadLocalLook(zv_PlayerReferences* player);
    // A client world with the match, the player and his guns, the bots' side and the HUD, over a session of its own.
    void MakeMatchWorld(const std::string& nick, const QString& contentFolder, std::string bridgeUserId,
                        TicketSource tickets);

    VirtualLoop _loop;
    std::unique_ptr<World> _world;
    std::unique_ptr<zv_PlayerPair> _pair;
    World* _active = nullptr;
    // The match's world as the programs assemble it; the participant and the session are its.
    std::unique_ptr<zv_MatchAssembly> _assembly;
    std::string _configuredClientId;
    std::function<std::string()> _accountKeySource;
    std::vector<std::string> _arguments;
    std::filesystem::path _dataFolder;
    Mixer* _speaker = nullptr;
    zv_MatchParticipant* _participant = nullptr;
    // The joined player's view whose guns `_weapons` draws.
    int _weaponsView = -1;
    zv_ShooterSession* _session = nullptr;
    VisualModel _visuals;
    GameObject* _camera = nullptr;
    QVector3D _cameraPosition;
    QQuaternion _cameraRotation;
    float _fieldOfView = 70;
    QColor _weaponPulse = Qt::transparent;
    bool _weaponInHand = false;
    float _weaponFieldOfView = 55;
    float _emissionMultiplier = 1;
    bool _landscape = false;
    QString _levelName;
    QList<QVector3D> _trail, _copyTrail, _vehicleTrail;
    TracerShown _vehicleTracerShown;
    std::unique_ptr<StageWeapons> _weapons;
    GameObject* _shooter = nullptr;
    GameObject* _standing = nullptr;
    QString _weaponCamo;
    QStringList _weaponParts;
    const void* _fittedGun = nullptr;
    std::optional<AttachmentIds> _fittedLine;
    QVector3D _weaponOffset;
    float _weaponPitch = 0;
    float _weaponAim = 0;
    QVector3D _weaponAimOffset;
    QQuaternion _weaponTurn;
    bool _muzzleFlash = false;
    bool _pointerHeld = false;
    // The held pointer's moves as the X server brings them, handed to the look as the mouse's.
    HeldPointer _heldPointer{[this](double dx, double dy) { mouseMoved(dx, dy); }};
    // The window that held the pointer last, by the window system's id, and whether another has the keys now.
    WId _heldWindow = 0;
    bool _keysElsewhere = false;
    // The window whose platform grab holds the pointer, while one does.
    QPointer<QQuickWindow> _grabbing;
    // The area that holds it, whose coordinates a move outside it is told in.
    QPointer<QQuickItem> _holdingArea;
    bool _mergesMoves = true;
    bool _mergedBefore = true;
    // The keys pressed since the last frame began.
    std::set<int> _pressedSinceFrame;
    std::set<int> _clickedSinceFrame;
    QTimer _timer;
    QElapsedTimer _elapsed;
    StageHud _hud{*this};
    StageTouch _touch{*this};
    StageMinimap _minimap{*this};
    StageMenus _menus{*this};
    StageVehicles _vehicles{*this};
};

}  // namespace pelmix::shooter
