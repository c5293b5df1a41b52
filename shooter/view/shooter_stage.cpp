#include "shooter/view/shooter_stage.h"

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <fmt/format.h>
#include <xcb/xcb.h>

#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/audio.h"
#include "shooter/core/camera_identity.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/rich_text.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/sound.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/loadout/customizer.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/match_participant.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/room_chat.h"
#include "shooter/match/room_menu.h"
#include "shooter/modes/round_modes.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/hud_state.h"
#include "shooter/player/match_ui.h"
#include "shooter/player/player_pair.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_settings.h"
#include "shooter/vehicles/vehicle_link.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/key_repeat.h"
#include "shooter/view/lobby/kill_cam_card.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/trail_ribbon.h"
#include "shooter/view/visual_model.h"
#include "shooter/weapons/bullet.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/loadout_display.h"

namespace pelmix::shooter {

namespace {

// The platform's mouse axes as the look reads them: a tenth of a degree a pixel at a sensitivity of 1, so that the
// default sensitivity of 3 turns a full circle in 1,200 pixels. The pair of players that the view shows alone turns
// at half that.
constexpr float MouseAxisScale = 0.1f, PairMouseScale = 0.05f;
// The longest frame of the world and its session that the stage runs at once, in seconds.
constexpr double SessionStep = 0.02;

KeyCode KeyFromQt(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + key - Qt::Key_0);
    }
    switch (key) {
        case Qt::Key_Space: return KeyCode::Space;
        case Qt::Key_Escape: return KeyCode::Escape;
        case Qt::Key_Tab: return KeyCode::Tab;
        case Qt::Key_Return: return KeyCode::Return;
        case Qt::Key_Backspace: return KeyCode::Backspace;
        case Qt::Key_Shift: return KeyCode::LeftShift;
        case Qt::Key_Control: return KeyCode::LeftControl;
        case Qt::Key_Alt: return KeyCode::LeftAlt;
        case Qt::Key_Up: return KeyCode::UpArrow;
        case Qt::Key_Down: return KeyCode::DownArrow;
        case Qt::Key_Left: return KeyCode::LeftArrow;
        case Qt::Key_Right: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

KeyCode ButtonFromQt(int button) {
    switch (button) {
        case Qt::LeftButton: return KeyCode::Mouse0;
        case Qt::RightButton: return KeyCode::Mouse1;
        case Qt::MiddleButton: return KeyCode::Mouse2;
        case Qt::BackButton: return KeyCode::Mouse3;
        case Qt::ForwardButton: return KeyCode::Mouse4;
        default: return KeyCode::None;
    }
}

// A held key stays one hold for the app's windows on an X server: the server is asked, once for the app, to repeat it
// by presses alone. Without that its repeats come as a release and a press each, and a release read before its press
// had come would cut the hold, a plant's or a defuse's among them.
void KeepHeldKeysWhole() {
    static const bool asked = [] {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return false;
        const bool on = SetDetectableAutoRepeat(x11->connection());
        if (!on) {
            Log::Warning(
                "the X server keeps sending a held key's repeats as releases and presses: a release that "
                "comes before its press may cut a hold");
        }
        return on;
    }();
    (void)asked;
}

}  // namespace

void RegisterStageTypes() {
    // The type registrar cannot see Qt Quick 3D's own types, so the ribbon, being one of them, is registered here
    // under a module of its own.
    static const int ribbon = qmlRegisterType<TrailRibbon>("Pelmix.Shooter.Geometry", 1, 0, "TrailRibbon");
    (void)ribbon;
}

ShooterStage::ShooterStage(QObject* parent) : QObject(parent) {
    RegisterStageTypes();
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        double seconds = static_cast<double>(_elapsed.restart()) / 1000;
        advance(seconds);
    });
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        KeepHeldKeysWhole();
    }
}

ShooterStage::~ShooterStage() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
    if (_grabbing) _grabbing->setMouseGrabEnabled(false);
    MergeMoves(true);
    _hud.DropNetworkStats();
    if (_session) _session->Transport.Stop();
    if (_assembly) _assembly->Detach();
    _camera = nullptr;
    _assembly.reset();
    _world.reset();
    _pair.reset();
}

namespace {

std::string ContentFolder(const QString& given) {
    if (!given.isEmpty()) return given.toStdString();
    return QDir(QCoreApplication::applicationDirPath()).filePath("shooter").toStdString();
}

}  // namespace

bool ShooterStage::join(const std::string& address, uint16_t port, const std::string& nick,
                        const QString& contentFolder, std::string bridgeUserId, TicketSource tickets) {
    MakeMatchWorld(nick, contentFolder, std::move(bridgeUserId), std::move(tickets));
    // The app's hand-off: its room's seats decide the sides.
    if (auto* ui = zv_UIReferences::Instance(*_world)) ui->SidesFixed = true;
    _session->Transport.Connect(address, port);
    return true;
}

bool ShooterStage::host(const ZORVRoomInfo& room, const std::string& nick, const QString& contentFolder) {
    MakeMatchWorld(nick, contentFolder, {}, {});
    if (!_session->Transport.StartServer(0, "127.0.0.1")) return false;
    _session->RoomState.CreateRoom(room, 0);
    _session->Lobby.MarkJoinedLobbyRoom();
    _participant->Match().LoadScene(room.sceneName, [](bool) {});
    _levelName = QString::fromStdString(room.mapName);
    return true;
}

void ShooterStage::prepare(const std::string& nick, const QString& contentFolder, std::string bridgeUserId,
                           TicketSource tickets) {
    MakeMatchWorld(nick, contentFolder, std::move(bridgeUserId), std::move(tickets));
    // The lobby's music plays while the lobby shows, and fades once a room is entered.
    auto* audio = zv_AudioController::Instance(*_world);
    if (!audio) return;
    audio->PlayBackground();
    _session->Callbacks.JoinRoom.push_back([audio] { audio->StopBackground(); });
}

bool ShooterStage::onMap() const {
    if (!_session) return false;
    const std::string scene = _session->World.ActiveSceneName();
    return !scene.empty() && IsPlayableScene(_session->Settings.GameData, scene);
}

bool ShooterStage::hasLiveBody() const {
    if (!_world) return false;
    return !serverMatch() || _world->Service<zv_GameManager>().HasLiveLocalPlayerInstance();
}

zv_WaitingRoom* ShooterStage::waitingRoom() {
    return _participant ? _participant->Match().WaitingRoom() : nullptr;
}

void ShooterStage::MakeMatchWorld(const std::string& nick, const QString& contentFolder, std::string bridgeUserId,
                                  TicketSource tickets) {
    const std::string folder = ContentFolder(contentFolder);
    _camera = nullptr;
    // A world made before goes whole, its session first.
    _hud.DropNetworkStats();
    if (_session) _session->Transport.Stop();
    if (_assembly) _assembly->Detach();
    _session = nullptr;
    _participant = nullptr;
    _weapons.reset();
    _assembly.reset();
    _world.reset();
    // Each player's world draws its own chances: on one seed every client picked the same spawn, so team-mates
    // started on one point.
    const uint64_t seed = std::hash<std::string>()(nick + "/" + bridgeUserId);
    // The loop also runs the world's own timers, such as its ping's samples.
    _world = std::make_unique<World>(WorldOptions{&_loop, seed, Role::Client, folder, &_loop, _speaker});
    _active = _world.get();
    // A whole client, which serves its room as the dedicated server does when it hosts one.
    // The killer's card is drawn by the view.
    _assembly = AssembleClientMatch(*_world, Random(std::hash<std::string>()(nick)),
                                    {.ConfiguredClientId = _configuredClientId,
                                     .Arguments = _arguments,
                                     .DataFolder = _dataFolder,
                                     .NickName = nick,
                                     .BridgeUserId = std::move(bridgeUserId)},
                                    {}, InstallKillCamCard);
    _participant = &_assembly->Participant();
    _session = &_assembly->Session();
    if (tickets) _session->Lobby.SetTicketSource(std::move(tickets));
    if (_accountKeySource) _session->Lobby.SetAccountKeySource(_accountKeySource);
    _world->Service<Input>().SetCursorLocked(true);
    _levelName = "Sangar";
    if (GameDataOf(*_world).ShowNetworkStats) _hud.ShowNetworkStats(*_session, _loop);
}

void ShooterStage::SetClientIdentity(std::string configuredId, std::vector<std::string> arguments,
                                     std::filesystem::path dataFolder) {
    _configuredClientId = std::move(configuredId);
    _arguments = std::move(arguments);
    _dataFolder = std::move(dataFolder);
}

void ShooterStage::unload() {
    setRunning(false);
    _hud.DropNetworkStats();
    if (_session) {
        _session->Network.LeaveRoomForBridgeReturn();
        _session->Transport.FlushOutgoing();
        _session->Transport.Stop();
    }
    if (_assembly) _assembly->Detach();
    _camera = nullptr;
    _active = nullptr;
    _session = nullptr;
    _participant = nullptr;
    _assembly.reset();
    _weapons.reset();
    _world.reset();
    _hud.Clear();
}

bool ShooterStage::load(const QString& level, const QString& contentFolder) {
    if (_session) unload();
    const std::string folder = ContentFolder(contentFolder);
    _pair.reset();
    // The guns' owner outlives the world's objects, which still ask him as they go; the assembly goes before its world.
    _camera = nullptr;
    _assembly.reset();
    _world.reset();
    _weapons.reset();
    _world = std::make_unique<World>(WorldOptions{&_loop, 1, Role::Client, folder, nullptr, _speaker});
    _active = _world.get();
    // The match's own client world, whose level gets what a match's does; the preview only walks it, with no server
    // and so no round mode. The killer's card is drawn by the view.
    _assembly = AssembleClientMatch(*_world, Random(1), {.NickName = "Preview"}, {.Modes = false}, InstallKillCamCard);
    // By the levels' one road, as a match's map loads.
    Level* arena = zv_UtilityHelper::LoadLevel(*_world, level.toStdString());
    if (!arena) return false;
    _levelName = QString::fromStdString(arena->DisplayName);

    // Two mannequins between the first team's spawns and the middle, facing them.
    _shooter = Instantiate(*_world, "Mannequin", {1.5f, 0, -12}, Quat::Euler(0, 200, 0));
    _standing = Instantiate(*_world, "Mannequin", {-3, 0, -6}, Quat::Euler(0, 150, 0));
    const SpawnPoint* spawn = arena->SpawnsOf("Team1").size() < 3 ? nullptr : arena->SpawnsOf("Team1")[2];
    GameObject& player = _world->CreateObject("Player");
    player.SetTag("Player");
    player.SetPosition(spawn ? spawn->Position : Vec3{});
    player.SetEulerAngles({0, spawn ? spawn->Yaw : 0, 0});
    auto& body = player.AddComponent<PreviewPlayer>();
    _camera = body.Camera;
    ListenFrom(*_camera);
    _weapons = std::make_unique<StageWeapons>(*_world, player, *_camera);
    _world->Service<zv_HudGuns>().Practice = &_weapons->Manager();
    _world->Service<Input>().SetCursorLocked(true);
    _world->Frame();
    Read();
    emit loaded();
    return true;
}

zv_PingTracker* ShooterStage::pingTracker() {
    return _assembly ? _assembly->Ping() : nullptr;
}

World* ShooterStage::companion() {
    return _pair ? _pair->Second.GameWorld.get() : nullptr;
}

bool ShooterStage::loadMatch(const QString& level, const QString& contentFolder) {
    if (_session) unload();
    // The worlds go before the guns' owner, whom their objects still ask as they go.
    _camera = nullptr;
    _assembly.reset();
    _world.reset();
    _pair.reset();
    _weapons.reset();
    _pair = std::make_unique<zv_PlayerPair>();
    _pair->Speaker = _speaker;
    // Each side is the match's own client world, with no server between them and so no round mode; the killer's card
    // is drawn by the view.
    _pair->Assemble = [](World& world, const std::string& nick) -> std::shared_ptr<void> {
        return AssembleClientMatch(world, Random(std::hash<std::string>()(nick)), {.NickName = nick}, {.Modes = false},
                                   InstallKillCamCard);
    };
    _active = nullptr;
    // This player stands back from the low tower's ladder, facing it; the other is on his way to it.
    if (!_pair->Load(ContentFolder(contentFolder), level.toStdString(), {20.5f, 0, 1}, 180, {22, 0, -7}, 180)) {
        _pair.reset();
        return false;
    }
    _active = _pair->First.GameWorld.get();
    if (const Level* arena = CurrentLevel(*_active)) _levelName = QString::fromStdString(arena->DisplayName);
    // The practice has no server to join: the match is ready as soon as its players stand.
    if (auto* ui = zv_UIReferences::Instance(*_active)) ui->MatchReady = [] { return true; };
    _camera = _pair->First.Player()->playerCamera;
    // The player's own guns, the rifle drawn.
    _weapons = std::make_unique<StageWeapons>(*_active, _pair->First.Player()->Object(), *_camera);
    _active->Frame();
    Read();
    emit loaded();
    return true;
}

void ShooterStage::killByCompanion() {
    zv_PlayerReferences* target = _pair ? _pair->Second.Copy() : nullptr;
    if (!target || !_pair->Second.Player()) return;
    DamageData hit;
    hit.Damage = 150;
    hit.From = _pair->Second.NickName;
    hit.Direction = _pair->Second.Player()->Position();
    hit.ZORVActor.Name = hit.From;
    hit.ZORVActor.Team = Team::Team2;
    target->playerHealthManager->DoDamage(hit);
}

void ShooterStage::beginSpawnProtection() {
    zv_PlayerReferences* player = _pair ? _pair->First.Player() : nullptr;
    if (player) player->playerHealthManager->BeginSpawnProtection();
}

void ShooterStage::advance(double seconds) {
    if (!_active) return;
    // The keys and buttons pressed since the last frame are this frame's to see held; an advance that runs no frame
    // leaves them for the next, or a press let go before it would count for no frame at all.
    if (seconds > 1e-6) {
        _pressedSinceFrame.clear();
        _clickedSinceFrame.clear();
    }
    if (_pair) {
        _pair->Advance(seconds);
        // The guns went with the player's body.
        if (!_pair->First.Player()) _weapons.reset();
        if (_weapons) _weapons->Frame();
        Read();
        return;
    }
    while (seconds > 1e-6) {
        double step = std::min(seconds, SessionStep);
        _loop.Advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(step)));
        if (_session) _session->Update();
        _world->Frame();
        if (_weapons) _weapons->Frame();
        seconds -= step;
    }
    Read();
}

void ShooterStage::frame(double seconds) {
    if (!_active || _pair) return advance(seconds);
    if (const double unseen = seconds - _world->Time().MaximumDeltaTime; unseen > 0) {
        for (double left = unseen; left > 1e-6; left -= SessionStep) {
            _loop.Advance(
                std::chrono::duration_cast<Duration>(std::chrono::duration<double>(std::min(left, SessionStep))));
            if (_session) _session->Update();
        }
        _world->ForgetElapsed();
        seconds -= unseen;
    }
    advance(seconds);
}

void ShooterStage::Read() {
    // The player's part of the HUD, in practice and in a server's match alike.
    if (_pair || _participant) _hud.ReadPlayer();
    if (_pair) {
        // The stage's own pair looks through its kill camera while it has the killer to look at.
        zv_KillCam* killCam = _active->FindComponent<zv_KillCam>();
        zv_PlayerReferences* player = _pair->First.Player();
        _camera = killCam && killCam->Showable ? &killCam->Object() : player ? player->playerCamera : nullptr;
    }
    _visuals.Refresh(*_active);
    if (_participant) {
        // The map that the match loaded names the pause menu.
        if (const Level* map = CurrentLevel(*_world); map && !map->DisplayName.empty() && onMap()) {
            if (const QString name = QString::fromStdString(map->DisplayName); name != _levelName) {
                _levelName = name;
                emit loaded();
            }
        }
        // The local player's own camera and guns while he has a body; dead, the kill camera's.
        const auto& manager = _world->Service<zv_GameManager>();
        auto* player = manager.LocalPlayer ? manager.LocalPlayer->GetComponent<zv_PlayerReferences>() : nullptr;
        _camera = player ? player->playerCamera : nullptr;
        if (zv_KillCam* killCam = _world->FindComponent<zv_KillCam>(); killCam && killCam->Showable) {
            _camera = &killCam->Object();
        }
        auto* guns = player ? dynamic_cast<zv_GunManager*>(player->gunManager) : nullptr;
        if (_weapons && (!guns || manager.LocalPlayerViewID != _weaponsView || _weapons->Gone())) {
            _weapons->Release();
            _weapons.reset();
        }
        if (guns && !_weapons) {
            GameObject& under = player->weaponCamera ? *player->weaponCamera : *player->playerCamera;
            _weapons = std::make_unique<StageWeapons>(*_world, *guns, under);
            _weaponsView = manager.LocalPlayerViewID;
        }
        ReadLocalLook(player);
    }
    // The match is drawn through the camera that renders it: the player's, the kill camera's or the room's; a
    // vehicle's seat, through its own camera (the vehicles' read-out below).
    if (const Camera* rendering = _participant ? zv_CameraIdentity::CurrentCamera(*_world) : nullptr) {
        _cameraPosition = ToView(rendering->Object().Position());
        _cameraRotation = ToView(rendering->Object().Rotation());
    } else if (!_camera && _participant) {
        // Without a body, the room's camera shows the map.
        const auto& room = _world->Service<zv_RoomCamera>();
        _cameraPosition = ToView(room.Position());
        _cameraRotation = ToView(room.Rotation());
    } else if (_camera) {
        _cameraPosition = ToView(_camera->Position());
        _cameraRotation = ToView(_camera->Rotation());
    }
    _vehicles.Read();
    _trail.clear();
    _copyTrail.clear();
    _vehicleTrail.clear();
    // The rounds in the air, each its own stretch of the ribbon; the newest is drawn in a frame at least.
    const auto& rounds = _world->Service<VehicleRounds>().Recent;
    for (size_t i = 0; i < rounds.size(); ++i) {
        const bool newest = i + 1 == rounds.size();
        const std::vector<Vec3> line =
            TracerOf(*_world, &rounds[i].Bullet->Object(), rounds[i].FiredAt, newest ? &_vehicleTracerShown : nullptr);
        if (line.empty()) continue;
        if (!_vehicleTrail.isEmpty()) _vehicleTrail.push_back(TrailRibbon::Break());
        for (Vec3 point : line) _vehicleTrail.push_back(ToView(point));
    }
    // Read at the frame, as the rest: between frames the match may take the guns away with its scene.
    _weaponInHand = false;
    if (_weapons) {
        for (Vec3 point : _weapons->OwnTrail()) _trail.push_back(ToView(point));
        for (Vec3 point : _weapons->CopyTrail()) _copyTrail.push_back(ToView(point));
        ReadWeapon();
        const zv_Gun* gun = _weapons->Current();
        _weaponInHand = gun && gun->Object().ActiveInHierarchy();
    }
    _hud.ReadMatch();
    RefreshHud();
    _hud.ReadPing();
    ReadPointerHold();
    emit framed();
}

void ShooterStage::RefreshHud() {
    _hud.ReadKillCamera();
    _menus.Read();
    _hud.Read();
    _touch.Read();
    _minimap.Read();
}

void ShooterStage::SetView(Vec3 position, Quat rotation) {
    _cameraPosition = ToView(position);
    _cameraRotation = ToView(rotation);
}

void ShooterStage::ReadPointerHold() {
    // The match locks its cursor at a spawn and frees it for the pause menu, its question before a leave (which the
    // app's own menu asks too), the layout editor and the chat; the pointer is held only while a live body of the
    // match's own looks with it.
    bool held = false;
    if (_participant && !_keysElsewhere && !_touch.enabled() && !_menus.pauseOpen() &&
        _menus.leaveQuestion().isEmpty() && !_hud.killCamera()) {
        const auto& gate = _world->Service<InputGate>();
        held = _world->Service<Input>().CursorLocked() && !gate.Blocked() &&
               (_world->Service<zv_GameManager>().LocalPlayer != nullptr ||
                _world->Service<zv_SpectatorMode>().isActive());
    }
    if (held == _pointerHeld) return;
    _pointerHeld = held;
    emit pointerHeldChanged();
}

void ShooterStage::showShootingRange() {
    if (!_weapons || !_shooter || !_camera) return;
    GameObject& player = *_camera->Parent();
    player.SetPosition({-12.6f, 0, -0.2f});
    if (auto* body = player.GetComponent<PreviewPlayer>()) body->Face(8, 10);
    const Vec3 crate{-12.3f, 1.1f, 3};
    _shooter->SetPosition({-10.4f, 0, 2.4f});
    Vec3 way = crate - _shooter->Position();
    way.y = 0;
    _shooter->SetRotation(Quat::LookRotation(way));
    _weapons->AddShootingCopy(*_shooter, crate, 0.12);
    _world->Frame();
    Read();
}

void ShooterStage::showRagdoll() {
    if (!_standing || !_camera) return;
    GameObject& player = *_camera->Parent();
    player.SetPosition({-3.4f, 0, -9.6f});
    if (auto* body = player.GetComponent<PreviewPlayer>()) body->Face(2, 20);
    FallAsRagdoll(*_standing,
                  {_standing->Position() + Vec3{0.9f, 0.3f, -0.5f}, {-0.6f, 0, 0.5f}, true, false, nullptr});
    _world->Frame();
    Read();
}

void ShooterStage::ReadLocalLook(zv_PlayerReferences* player) {
    QColor pulse = Qt::transparent;
    if (player) {
        zv_Gun* gun = _weapons && !_weapons->Gone() ? _weapons->Current() : nullptr;
        _fieldOfView = gun ? gun->cameraFov : player->DefaultCameraFOV();
        if (const zv_PlayerSettings* settings = player->playerSettings; settings && settings->SpawnPulse.Active) {
            pulse = ColorFromText(settings->SpawnPulse.Color);
            pulse.setAlphaF(settings->SpawnPulse.Blend);
        }
    }
    _weaponPulse = pulse;
}

void ShooterStage::ReadWeapon() {
    zv_Gun* gun = _weapons->Current();
    // The weapon camera looks down its own -z, as the player's camera does down the world's.
    Vec3 offset = _weapons->WeaponOffset();
    _weaponOffset = QVector3D(offset.x, offset.y, -offset.z);
    _weaponPitch = _weapons->WeaponPitch();
    _weaponAim = _weapons->AimProgress();
    Vec3 aim = _weapons->AimOffset();
    _weaponAimOffset = QVector3D(aim.x, aim.y, -aim.z);
    _weaponTurn = ToView(_weapons->WeaponTurn());
    _muzzleFlash = _weapons->MuzzleFlash();
    if (_weaponFieldOfView != _weapons->Manager().WeaponCameraFOV) {
        _weaponFieldOfView = _weapons->Manager().WeaponCameraFOV;
        emit settingsChanged();
    }
    _hud.ReadWeapon(*_weapons);
    // The lobby's line for the gun in hand, drawn on the first-person model.
    std::optional<AttachmentIds> ids;
    if (gun) {
        const auto& lines = gun->Object().GetWorld().Service<zv_CustomizerSelection>().Lines;
        if (const auto line = lines.find(gun->GunID); line != lines.end()) ids = line->second;
    }
    if (gun == _fittedGun && ids == _fittedLine) return;
    _fittedGun = gun;
    _fittedLine = ids;
    QString camo;
    QStringList parts;
    if (ids) {
        World& world = gun->Object().GetWorld();
        const zv_CustomizerData& data = world.Service<zv_CustomizerSelection>().Data(world.ContentFolder());
        camo = QString::fromStdString(data.CamoColourOf(gun->GunID, (*ids)[static_cast<size_t>(zv_AttachType::Camo)]));
        for (const std::string& part : data.ModelsOf(gun->GunID, *ids)) parts.append(QString::fromStdString(part));
    }
    if (camo == _weaponCamo && parts == _weaponParts) return;
    _weaponCamo = camo;
    _weaponParts = parts;
    emit fittedChanged();
}

void ShooterStage::keyPressed(int qtKey) {
    if (!_active) return;
    _active->Service<Input>().Press(KeyFromQt(qtKey));
    _pressedSinceFrame.insert(qtKey);
}

void ShooterStage::keyReleased(int qtKey) {
    if (!_active) return;
    // A key let go before any frame saw it held is still a press of the next frame: a tap of the interact key enters
    // a vehicle.
    if (_pressedSinceFrame.erase(qtKey)) _active->Service<Input>().Tap(KeyFromQt(qtKey));
    _active->Service<Input>().Release(KeyFromQt(qtKey));
}

void ShooterStage::mouseMoved(double dx, double dy) {
    // The game's mouse axes grow rightwards and upwards.
    const float scale = _pair ? PairMouseScale : MouseAxisScale;
    // Another window has the keys: the hand's moves over this one are meant for that.
    if (_touch.FingersDown() || _keysElsewhere) return;
    if (_active) _active->Service<Input>().MoveMouse(static_cast<float>(dx) * scale, static_cast<float>(-dy) * scale);
}

bool ShooterStage::holdPointer(QObject* object, bool hold) {
    auto* area = qobject_cast<QQuickItem*>(object);
    if (!area) return false;
    // On whole pixels, where the pointer lands exactly: half a pixel off, every put-back would read as a move.
    const QPointF middle(std::floor(area->width() / 2), std::floor(area->height() / 2));
    if (QQuickWindow* window = area->window()) {
        // Moves made outside the window come to it too while it holds the pointer, where the platform can grab it.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Taken anew, not put back while it was held already.
            const bool anew = !_grabbing || _grabbing != window || _holdingArea != area;
            Grab(hold ? window : nullptr, hold ? area : nullptr);
            MergeMoves(!hold);
            if (!hold) _heldPointer.Forget();
            if (hold && _heldPointer.onX()) {
                _heldWindow = window->winId();
                const bool there = QCursor::pos(window->screen()) == area->mapToGlobal(middle).toPoint();
                _heldPointer.PutBack(*window, *area, anew);
                return there;
            }
        }
        if (hold) {
            _heldWindow = window->winId();
            const QPoint target = area->mapToGlobal(middle).toPoint();
            const bool there = QCursor::pos(window->screen()) == target;
            QCursor::setPos(window->screen(), target);
            return there;
        }
    }
    return false;
}

bool ShooterStage::pointerOverWindow(QObject* object) const {
    auto* area = qobject_cast<QQuickItem*>(object);
    QQuickWindow* window = area ? area->window() : nullptr;
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).contains(QCursor::pos(window->screen()));
}

void ShooterStage::Grab(QQuickWindow* window, QQuickItem* area) {
    if (_grabbing && _grabbing != window) {
        _grabbing->setMouseGrabEnabled(false);
        _grabbing->removeEventFilter(this);
    }
    if (window && _grabbing != window) window->installEventFilter(this);
    if (window) window->setMouseGrabEnabled(true);
    _grabbing = window;
    _holdingArea = area;
}

bool ShooterStage::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !message || !_heldWindow) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The held pointer's moves, wherever they land: the window's grab brings them all.
    if (_grabbing && _holdingArea && _heldPointer.Read(message, _grabbing, _holdingArea)) return false;
    const uint8_t kind = event->response_type & ~0x80;
    if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    // Those sent only because the pointer stands over the window, and those of a keyboard's grab, move no keys.
    if (focus->event != _heldWindow || focus->detail == XCB_NOTIFY_DETAIL_POINTER ||
        focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB) {
        return false;
    }
    const bool elsewhere = kind == XCB_FOCUS_OUT;
    if (elsewhere == _keysElsewhere) return false;
    _keysElsewhere = elsewhere;
    if (elsewhere) LetPointerGo();
    if (_world) ReadPointerHold();
    return false;
}

bool ShooterStage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove || watched != _grabbing || !_holdingArea) return false;
    const QPointF at = _holdingArea->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition());
    if (!_holdingArea->contains(at)) emit heldPointerMovedOutside(at);
    return false;
}

void ShooterStage::MergeMoves(bool merge) {
    // The platform merges the moves that come faster than the window takes them. While the pointer is held, the
    // put-back's own move merged with the hand's next ones would land away from the middle, where it cannot be told
    // from a move made before it; each comes alone then.
    if (merge == _mergesMoves) return;
    if (!merge) _mergedBefore = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, merge ? _mergedBefore : false);
    _mergesMoves = merge;
}

void ShooterStage::mouseButton(int qtButton, bool pressed) {
    if (!_active || (pressed && _touch.FingersDown())) return;
    if (pressed) {
        _active->Service<Input>().Press(ButtonFromQt(qtButton));
        _clickedSinceFrame.insert(qtButton);
        return;
    }
    // A click let go before any frame saw the button down still fires once, as a key's tap does.
    if (_clickedSinceFrame.erase(qtButton)) _active->Service<Input>().Tap(ButtonFromQt(qtButton));
    _active->Service<Input>().Release(ButtonFromQt(qtButton));
}

void ShooterStage::mouseWheel(double notches) {
    if (_active) _active->Service<Input>().Scroll(static_cast<float>(notches));
}

void ShooterStage::freeWith(QObject* object, QObject* owner) {
    if (!object || !owner || object == owner) return;
    // The particle lets go of its instance's parent after the instance is complete, so it is given one afterwards.
    QMetaObject::invokeMethod(
        this,
        [object = QPointer<QObject>(object), owner = QPointer<QObject>(owner)] {
            if (object && owner) object->setParent(owner);
        },
        Qt::QueuedConnection);
}

void ShooterStage::SetLandscape(bool landscape) {
    if (_landscape == landscape) return;
    _landscape = landscape;
    emit landscapeChanged();
}

void ShooterStage::setRunning(bool running) {
    if (running == _timer.isActive()) return;
    if (running) {
        _elapsed.start();
        _timer.start();
    } else {
        _timer.stop();
        LetPointerGo();
    }
    emit runningChanged();
}

void ShooterStage::LetPointerGo() {
    // A match that stops, by its end, a leave or a kick, no longer frames the look that held the pointer: the scene
    // may go with its grab still on, and the desktop's clicks would all come to this window.
    Grab(nullptr, nullptr);
    MergeMoves(true);
    if (!_pointerHeld) return;
    _pointerHeld = false;
    emit pointerHeldChanged();
}

}  // namespace pelmix::shooter
