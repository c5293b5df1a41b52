// The match as the client draws it: one client world, run a frame at a time, with the input of the window fed into
// it and what the scene and the overlay show read out of it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QQuaternion>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QVector3D>
#include <filesystem>
#include <set>

#include "platform/async/virtual_loop.h"
#include "shooter/client_assembly/client_match.h"
#include "shooter/hud/layout_customizer.h"
#include "shooter/loadout/customizer.h"
#include "shooter/lobby_panels/lobby_panels.h"
#include "shooter/match/match_participant.h"
#include "shooter/net/session.h"
#include "shooter/view/stage_weapons.h"
#include "shooter/view/visual_model.h"

namespace pelmix::shooter {

class zv_PlayerPair;
class zv_RoomMenu;
class zv_PauseMenu;
class zv_WaitingRoom;
class zv_PingTracker;

// Registers the scene's types that QML cannot find by itself; before a view that may draw a stage is loaded.
void RegisterStageTypes();

class ShooterStage : public QObject {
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
    Q_PROPERTY(QStringList killFeed READ killFeed NOTIFY hudChanged)
    Q_PROPERTY(QVariantList killFeedRows READ killFeedRows NOTIFY hudChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY hudChanged)
    Q_PROPERTY(int health MEMBER _health NOTIFY hudChanged)
    Q_PROPERTY(QString stance MEMBER _stance NOTIFY hudChanged)
    Q_PROPERTY(int ammo MEMBER _ammo NOTIFY hudChanged)
    Q_PROPERTY(int reserve MEMBER _reserve NOTIFY hudChanged)
    Q_PROPERTY(QString clock READ clock NOTIFY framed)
    Q_PROPERTY(QList<QVector3D> trail READ trail NOTIFY framed)
    // The match's player: his red overlay, the spawn protection's line, the pause menu and its question, the black
    // screen, and the kill camera with the killer's name.
    Q_PROPERTY(float damageOverlay MEMBER _damageOverlay NOTIFY hudChanged)
    Q_PROPERTY(QString spawnProtection MEMBER _spawnProtection NOTIFY hudChanged)
    Q_PROPERTY(bool menuOpen MEMBER _menuOpen NOTIFY hudChanged)
    Q_PROPERTY(QString leaveQuestion MEMBER _leaveQuestion NOTIFY hudChanged)
    Q_PROPERTY(float blackScreen MEMBER _blackScreen NOTIFY hudChanged)
    Q_PROPERTY(bool killCamera MEMBER _killCamera NOTIFY hudChanged)
    // The player holds his guns: a body of his own in the match, or the stage's own practice.
    Q_PROPERTY(bool armed READ Armed NOTIFY framed)
    Q_PROPERTY(QString killer MEMBER _killer NOTIFY hudChanged)
    Q_PROPERTY(QString watched MEMBER _watched NOTIFY hudChanged)
    Q_PROPERTY(QList<QVector3D> copyTrail READ copyTrail NOTIFY framed)
    Q_PROPERTY(QString weaponName MEMBER _weaponName NOTIFY hudChanged)
    Q_PROPERTY(QString fireMode MEMBER _fireMode NOTIFY hudChanged)
    // The gun in hand as its owner fitted it in the lobby: the camo's colour (empty for the stock one) and the nodes
    // of its attachments, which the first-person model shows as the others' copies do.
    Q_PROPERTY(QString weaponCamo MEMBER _weaponCamo NOTIFY hudChanged)
    Q_PROPERTY(QStringList weaponParts MEMBER _weaponParts NOTIFY hudChanged)
    Q_PROPERTY(QVector3D weaponOffset MEMBER _weaponOffset NOTIFY framed)
    Q_PROPERTY(float weaponPitch MEMBER _weaponPitch NOTIFY framed)
    Q_PROPERTY(float weaponAim MEMBER _weaponAim NOTIFY framed)
    Q_PROPERTY(QVector3D weaponAimOffset MEMBER _weaponAimOffset NOTIFY framed)
    Q_PROPERTY(QQuaternion weaponTurn MEMBER _weaponTurn NOTIFY framed)
    Q_PROPERTY(bool muzzleFlash MEMBER _muzzleFlash NOTIFY framed)
    // The match's overlay: its score panel, countdown, finish screen, waiting text and chat; empty without a match.
    Q_PROPERTY(QVariantMap match READ match NOTIFY hudChanged)
    // The round modes' and kill streaks' panels (stage_modes.cpp).
    Q_PROPERTY(QVariantMap modes MEMBER _modes NOTIFY hudChanged)
    Q_PROPERTY(bool killStreakLoadoutOpen MEMBER _killStreakLoadoutOpen NOTIFY hudChanged)
    Q_PROPERTY(QStringList loadoutSlots MEMBER _loadoutSlots NOTIFY hudChanged)
    Q_PROPERTY(int loadoutCurrent MEMBER _loadoutCurrent NOTIFY framed)
    Q_PROPERTY(float loadoutAlpha MEMBER _loadoutAlpha NOTIFY framed)
    Q_PROPERTY(float loadoutFrame MEMBER _loadoutFrame NOTIFY framed)
    // Around a vehicle: the prompt at its trigger, and inside it the panel with its health bar and the exit.
    Q_PROPERTY(QVariantMap vehicle MEMBER _vehicle NOTIFY framed)
    // The skidding wheels' trails, newest point first, and the sparks in flight: {place, size, glow}.
    Q_PROPERTY(QVariantList skidTrails MEMBER _skidTrails NOTIFY framed)
    Q_PROPERTY(QVariantList sparks MEMBER _sparks NOTIFY framed)
    // The smoke of damaged vehicles, their wrecks' blasts and fires: {place, size, color, opacity}.
    Q_PROPERTY(QVariantList plumes MEMBER _plumes NOTIFY framed)
    // The links on a tank's belts, placed by the belt's scroll: {place, turn, size}.
    Q_PROPERTY(QVariantList trackLinks MEMBER _trackLinks NOTIFY framed)
    // The HUD widgets: health, the gun's rounds and warning, crosshair, damage arrow, kill camera, scoreboard
    // (hud/stage_hud.cpp; the touch canvas and its editor in hud/stage_touch.cpp, the minimap in
    // hud/stage_minimap.cpp).
    Q_PROPERTY(QVariantMap hud MEMBER _hud NOTIFY hudChanged)
    // The settings screen while it is open: {open, title, windows [{name, pressable}], rows [{key, kind, label,
    // text, value, min, max, step}]} of the shown window, or {open: false}.
    Q_PROPERTY(QVariantMap settingsScreen MEMBER _settingsScreen NOTIFY settingsScreenChanged)
    // The ping label, the high-ping indicator and the warning before the kick: {text, high, warning}.
    Q_PROPERTY(QVariantMap ping MEMBER _ping NOTIFY pingChanged)
    // The traffic overlay of the match's connection, while the game data's `ShowNetworkStats` is on; else none.
    Q_PROPERTY(pelmix::ZorvNetworkStatsOverlay* networkStats READ networkStats NOTIFY networkStatsChanged)
    // The touch canvas: whether it draws (on touch input, or set), its controls in the HUD's units, the stick's knob.
    Q_PROPERTY(bool touchInput MEMBER _touchInput NOTIFY settingsChanged)
    // On the desktop, while the match's cursor is locked and a live body looks: the window hides the pointer and holds
    // it, so that turning never runs it out of the window.
    Q_PROPERTY(bool pointerHeld READ pointerHeld NOTIFY pointerHeldChanged)
    Q_PROPERTY(QVariantMap touch MEMBER _touch NOTIFY framed)
    // The minimap: the level's boxes from above (once a level), and where the player and the icons stand.
    Q_PROPERTY(QVariantMap minimapLevel MEMBER _minimapLevel NOTIFY hudChanged)
    Q_PROPERTY(QVariantMap minimap MEMBER _minimap NOTIFY framed)
    // The minimap's size in pixels, which the view gives: the icons are placed on it.
    Q_PROPERTY(QSizeF minimapSize MEMBER _minimapSize NOTIFY minimapSizeChanged)

public:
    explicit ShooterStage(QObject* parent = nullptr);
    ~ShooterStage() override;

    // Loads the level into a new client world, with a mannequin and a player to walk it.
    Q_INVOKABLE bool load(const QString& level, const QString& contentFolder = {});
    // An off-screen icon's place: the point held inside the screen's border and clear of the boxes in `keepClear`
    // (rectangles), for an icon `size` across (0: the off-screen icon's own size).
    Q_INVOKABLE QPointF clampIcon(double x, double y, double width, double height, const QVariantList& keepClear = {},
                                  double size = 0) const;
    // The level with the match's own player and a second player, who plays on a world of his own in this process
    // and whom this one sees as a copy; `script` makes him walk to the ladder and climb.
    Q_INVOKABLE bool loadMatch(const QString& level, const QString& contentFolder = {});
    // The second player's hit that kills this one.
    Q_INVOKABLE void killByCompanion();
    // This player is protected as after a spawn.
    Q_INVOKABLE void beginSpawnProtection();
    // Dead, the kill camera moves on to the next (or the previous) of the match's other players.
    Q_INVOKABLE void changeKillCameraTarget(bool next);
    Q_INVOKABLE void resume();
    Q_INVOKABLE bool suicide();
    Q_INVOKABLE void leaveMatch();
    // Any button of the pause menu by its name.
    Q_INVOKABLE void pressPauseOption(const QString& key);
    // The interaction prompt pressed, as a touch screen does: what it tells of is done; false when it does nothing.
    Q_INVOKABLE bool pressPrompt();
    Q_INVOKABLE void confirmLeave(bool yes);
    // The phone's back key in a server's match: it opens the pause menu, closes it again, or takes back the leave
    // question. False when the key means nothing here: no match, or one that has finished.
    bool backKey();
    // Leaving asked from outside the match, as the app's own game menu does: the pause menu's question. False when
    // there is no match to leave.
    bool askToLeave();
    // A chat that has the keyboard holds the player still.
    Q_INVOKABLE void setChatFocused(bool focused);
    // A team button of a room whose players choose their team: 1 or 2.
    bool Armed() const { return _weapons != nullptr; }
    Q_INVOKABLE void joinTeam(int team);
    // The free-flying spectator camera, in place of a team, and out of it again.
    Q_INVOKABLE void spectate(bool on);
    // A scoreboard table's join button: once until the scoreboard shows again.
    Q_INVOKABLE void joinFromScoreboard(int team);
    // The pick-up prompt tapped: the gun it shows is taken.
    Q_INVOKABLE void pickUp();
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
    // The waiting room before a room's match; none without a client world.
    zv_WaitingRoom* waitingRoom();
    // The match is over for this window: the session ends and the world goes.
    void unload();
    zv_ShooterSession* session() { return _session; }
    // Moves the world on by that much time, in frames of at most 1/50 s.
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void keyPressed(int qtKey);
    Q_INVOKABLE void keyReleased(int qtKey);
    Q_INVOKABLE void mouseMoved(double dx, double dy);
    Q_INVOKABLE void mouseButton(int qtButton, bool pressed);
    bool pointerHeld() const { return _pointerHeld; }
    // Holds the pointer in the area's window (or lets it go), and puts it back at the area's middle, which it returns
    // in the area's own coordinates: the look then reads each move from there.
    Q_INVOKABLE QPointF holdPointer(QObject* area, bool hold);
    // A line of the kill feed, in the match's own tags.
    Q_INVOKABLE void addFeedLine(const QString& text);
    Q_INVOKABLE void setPrompt(const QString& text);
    // The player before the concrete crate, and the nearer mannequin beside him with a rifle, showing another
    // player's shots at it.
    Q_INVOKABLE void showShootingRange();
    // The player looks at the farther mannequin, which a blast beside it throws down as a ragdoll.
    Q_INVOKABLE void showRagdoll();
    // The yard's car: "prompt" stands the player at its door, "drive" puts him at the wheel under the orbit
    // camera, "damaged" the same at half health.
    Q_INVOKABLE void showCar(const QString& mode);
    Q_INVOKABLE void enterVehicle();
    Q_INVOKABLE void exitVehicle();
    // The window turns to landscape for a match and back after it.
    Q_INVOKABLE void SetLandscape(bool landscape);

    VisualModel* visuals() { return &_visuals; }
    QVector3D cameraPosition() const { return _cameraPosition; }
    QQuaternion cameraRotation() const { return _cameraRotation; }
    bool running() const { return _timer.isActive(); }
    void setRunning(bool running);
    bool landscape() const { return _landscape; }
    QString levelName() const { return _levelName; }
    // The match's feed while a match runs, else the lines added by hand.
    QStringList killFeed() const {
        const QStringList feed = _match.value("feed").toStringList();
        return feed.isEmpty() ? _killFeed : feed;
    }
    // The same lines in parts, for the feed drawn with its icons; a line added by hand is a notice.
    QVariantList killFeedRows() const;
    QString prompt() const { return _prompt; }
    QString clock() const;
    QList<QVector3D> trail() const { return _trail; }
    World* world() { return _active; }
    // The second player's world in a match, else null.
    World* companion();
    QList<QVector3D> copyTrail() const { return _copyTrail; }
    StageWeapons* weapons() { return _weapons.get(); }
    QVariantMap match() const { return _match; }
    QVariantMap hud() const { return _hud; }
    bool killCamera() const { return _killCamera; }
    // The chat's line editor: the typed line goes to the match's chat, which closes the editor; an empty one only
    // closes it.
    Q_INVOKABLE void sendChat(const QString& text);
    // Reads the match's overlay out of the world now, as each frame does.
    Q_INVOKABLE void refreshMatch();
    // A click on an ability's slot of the HUD (its index there), which calls it as its key does; false when the
    // ability may not be called now.
    Q_INVOKABLE bool callAbility(int index);
    // The kill streaks' loadout: an ability equipped in its tier, or taken out.
    Q_INVOKABLE void equipAbility(int id);
    Q_INVOKABLE void unequipAbility(int id);
    // The kill streaks' loadout over the lobby, opened from its button and closed by its Back.
    Q_INVOKABLE void openKillStreakLoadout(bool open);
    // The modes' panels read out of the world; true when they changed.
    bool refreshModes();
    // Fingers on the touch canvas, in its units: each {id, x, y, dx, dy}, all of one phase (0 down, 1 moved, 3 up,
    // 4 cancelled); and the canvas's size.
    Q_INVOKABLE void touchEvent(const QVariantList& points, int phase);
    Q_INVOKABLE void setTouchCanvasSize(double width, double height);
    // The touch layout's editor, over the editor's model: opened (the canvas lets every finger go, the HUD hides) or
    // closed as at its opening; a control's mark dragged to a new centre or pressed (selected, or let go when it was
    // the one selected); the selected control moved a step by the window's buttons (1 right, 2 up, -1 left, -2 down),
    // set back to its first placement, or the window's panel folded; the layout saved to "LayoutSetups/default.json"
    // in the app's data folder and the editor closed (apply, false when the file could not be written), the controls
    // put back as they were at the opening and the editor closed (cancel), or every control back to its default and
    // saved at once, the editor staying open (reset).
    Q_INVOKABLE void editTouchLayout(bool on);
    Q_INVOKABLE void moveTouchControl(const QString& key, double x, double y);
    Q_INVOKABLE void selectTouchControl(const QString& key);
    Q_INVOKABLE void stepTouchControl(int direction);
    Q_INVOKABLE void resetTouchControl();
    Q_INVOKABLE void toggleLayoutWindow();
    Q_INVOKABLE bool applyTouchLayout();
    Q_INVOKABLE void cancelTouchLayout();
    Q_INVOKABLE void resetTouchLayout();
    // The editor's size (a factor of the default) and opacity of a control, each kept inside its limits; the control
    // becomes the window's.
    Q_INVOKABLE void resizeTouchControl(const QString& key, double factor);
    Q_INVOKABLE void setTouchControlOpacity(const QString& key, double opacity);
    // The touch canvas on or off, kept in the preferences: the first touch turns it on for the matches after.
    Q_INVOKABLE void setTouchControls(bool on);
    // The phone's two options, kept in the preferences: auto-fire and auto-aim.
    Q_INVOKABLE void setTouchOption(const QString& option, bool on);
    // The settings' view entry: 1 third person, else first person; applied at once, as the menu has no Apply.
    Q_INVOKABLE void setViewMode(int mode);
    // The operators' list for the local player's team (the pause menu's), a card chosen from it, and the items that
    // the signed-in account owns, which open the paid operators.
    Q_INVOKABLE void openOperators();
    Q_INVOKABLE bool chooseOperator(int id);
    Q_INVOKABLE void setOwnedItems(const QString& owned);
    // The settings screen over the match or the lobby: opened (its widgets made once a world) or closed, which
    // applies what was changed; a tab shown; a choice stepped forward or back; a slider moved; the profile saved and
    // applied; every setting back to its default.
    Q_INVOKABLE void openSettings(bool open);
    Q_INVOKABLE void showSettingsWindow(int index);
    Q_INVOKABLE void stepSetting(const QString& key, bool forward);
    Q_INVOKABLE void slideSetting(const QString& key, double value);
    Q_INVOKABLE void applySettings();
    Q_INVOKABLE void revertSettings();
    // The match world's ping tracker, none without a match world.
    zv_PingTracker* pingTracker();
    // Where the layouts are kept; the app's data folder unless set.
    void setLayoutFolder(const QString& folder);
    // Who this running client is beside others on the same machine: the configured client id, the process's
    // arguments ("-clientId") and the application's data folder (a ".clone" in it marks a development copy). Each
    // match world made afterwards takes it.
    void SetClientIdentity(std::string configuredId, std::vector<std::string> arguments,
                           std::filesystem::path dataFolder);
    ZorvNetworkStatsOverlay* networkStats() { return _networkStatsOverlay.get(); }

signals:
    void framed();
    void pointerHeldChanged();
    void settingsChanged();
    void settingsScreenChanged();
    void pingChanged();
    void networkStatsChanged();
    // Its own signal: the map's size follows the layout that the settings decide.
    void minimapSizeChanged();
    void runningChanged();
    void landscapeChanged();
    void loaded();
    void hudChanged();

private:
    void Frame();
    void Read();
    void ReadPointerHold();
    void ReadMatch();
    void ReadWeapon();
    void ReadLocalLook(zv_PlayerReferences* player);
    void ReadVehicles();
    void ReadVehicleEffects();
    void ReadHud();
    void ReadTouch();
    // The active world's layout editor, made and its setup loaded once a world; open or not.
    zv_LayoutCustomizer& LayoutEditor();
    bool EditingLayout() const;
    // After the editor closes: the canvas as the match has it, and the view told.
    void LayoutEditorClosed();
    void ReadMiniMap();
    // In a server's match the room's menu holds the pause; false without one, where the match's own interface does.
    void HookPauseMenu(zv_PauseMenu& pause);
    void ResumeMatch();
    bool SuicideInMatch();
    // A button of the pause menu pressed; false when its window has none of that name.
    bool PressPause(std::string_view key);
    // The room's menu of a server's match, with `playing` only while the joined player's match has not finished.
    zv_RoomMenu* RoomMenu(bool playing);
    // The plates on the screen, and in `edges` the team-mates out of the camera's sight, as a direction on the screen
    // that their icons follow to its edge.
    QVariantList ReadPlates(World& world, QVariantList& edges);
    // The traffic overlay over the session, when the game data asks for it; and gone before the session.
    void ShowNetworkStats();
    void DropNetworkStats();
    // A client world with the match, the player and his guns, the bots' side and the HUD, over a session of its own.
    void MakeMatchWorld(const std::string& nick, const QString& contentFolder, std::string bridgeUserId,
                        TicketSource tickets);

    VirtualLoop _loop;
    std::unique_ptr<World> _world;
    std::unique_ptr<zv_PlayerPair> _pair;
    World* _active = nullptr;
    float _damageOverlay = 0, _blackScreen = 0;
    QString _spawnProtection, _leaveQuestion, _killer, _watched;
    bool _menuOpen = false, _killCamera = false;
    // The match's world as the programs assemble it; the participant and the session are its.
    std::unique_ptr<zv_MatchAssembly> _assembly;
    std::string _configuredClientId;
    std::vector<std::string> _arguments;
    std::filesystem::path _dataFolder;
    std::unique_ptr<zv_RealtimeNetworkStats> _networkStats;
    std::unique_ptr<ZorvNetworkStatsOverlay> _networkStatsOverlay;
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
    float _weaponFieldOfView = 55;
    float _emissionMultiplier = 1;
    bool _landscape = false;
    QString _levelName;
    QStringList _killFeed;
    QString _prompt;
    int _health = 0, _ammo = 0, _reserve = 0;
    // The player-state icon: "stand" or "crouch".
    QString _stance = "stand";
    QList<QVector3D> _trail, _copyTrail;
    std::unique_ptr<StageWeapons> _weapons;
    GameObject* _shooter = nullptr;
    GameObject* _standing = nullptr;
    QString _weaponName, _fireMode;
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
    QVariantMap _match;
    QVariantMap _vehicle;
    QVariantList _skidTrails, _sparks, _plumes, _trackLinks;
    QVariantMap _hud;
    QVariantMap _settingsScreen{{"open", false}};
    bool _killStreakLoadoutOpen = false;
    QVariantMap _ping;
    // What the match world's ping tracker shows, read each frame: its label while the player's "Show Ping" setting
    // is on, its indicator and, while a kick is due, the warning.
    void ReadPing();
    void ReadSettingsScreen();
    QVariantMap _touch;
    QVariantMap _minimapLevel, _minimap;
    QSizeF _minimapSize{116, 116};
    bool _touchInput = false;
    bool _pointerHeld = false;
    // The keys pressed since the last frame began.
    std::set<int> _pressedSinceFrame;
    std::set<int> _clickedSinceFrame;
    // The fingers on the touch canvas: while one is down, the mouse events that the window makes of them are not the
    // mouse's, and neither turn the look nor press a button.
    std::set<int> _touchFingers;
    // The layout editor of the world `_layoutLoaded`, its storage and its match glue (which goes first).
    World* _layoutLoaded = nullptr;
    std::unique_ptr<LayoutStorage> _layoutStorage;
    std::unique_ptr<zv_LayoutCustomizer> _layoutEditor;
    std::unique_ptr<zv_LayoutCustomizerZORV> _layoutGlue;
    double _layoutFadeAt = 0;
    QString _layoutFolder;
    QStringList _loadoutSlots;
    int _loadoutCurrent = 0;
    float _loadoutAlpha = 0, _loadoutFrame = 0;
    QTimer _timer;
    QElapsedTimer _elapsed;
    QVariantMap _modes;
};

}  // namespace pelmix::shooter
