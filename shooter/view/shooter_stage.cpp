#include "shooter/view/shooter_stage.h"

#include <QCoreApplication>
#include <QDir>

#include <fmt/format.h>

#include "shooter/core/game_input.h"
#include "shooter/core/rich_text.h"
#include "shooter/engine/sound.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_camera.h"
#include "shooter/match/room_chat.h"
#include "shooter/view/coordinates.h"
#include "shooter/view/preview_player.h"
#include "shooter/view/trail_ribbon.h"

namespace pelmix::shooter {

namespace {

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

}  // namespace

ShooterStage::ShooterStage(QObject* parent) : QObject(parent) {
    // The type registrar cannot see Qt Quick 3D's own types, so the ribbon, being one of them, is registered here
    // under a module of its own.
    static const int ribbon = qmlRegisterType<TrailRibbon>("Pelmix.Shooter.Geometry", 1, 0, "TrailRibbon");
    (void)ribbon;
    _timer.setInterval(16);
    connect(&_timer, &QTimer::timeout, this, [this] {
        double seconds = static_cast<double>(_elapsed.restart()) / 1000;
        advance(seconds);
    });
}

ShooterStage::~ShooterStage() {
    if (_session) _session->Transport.Stop();
    if (_matchWorld) _matchWorld->Detach();
    _camera = nullptr;
    _world.reset();
}

bool ShooterStage::join(const std::string& address, uint16_t port, const std::string& nick,
                        const QString& contentFolder) {
    std::string folder = contentFolder.isEmpty() ? std::string() : contentFolder.toStdString();
    if (folder.empty()) folder = QDir(QCoreApplication::applicationDirPath()).filePath("shooter").toStdString();
    _camera = nullptr;
    _world = std::make_unique<World>(WorldOptions{&_loop, 1, Role::Client, folder});
    _matchWorld = std::make_unique<zv_MatchWorld>(*_world);
    _session = std::make_unique<zv_ShooterSession>(
        _loop, Random(std::hash<std::string>()(nick)), *_matchWorld,
        ShooterSessionSettings{.GameData = NetworkGameData(*_world), .NickName = nick});
    _matchWorld->Attach(*_session);
    // The local player walks as the preview's player does, with his own camera.
    _matchWorld->Host().PlayerPort.Instantiate = [this](const std::string&, Vec3 position, Quat rotation, Team) {
        GameObject& player = _world->CreateObject("Player");
        player.SetTag("Player");
        player.SetPose(position, rotation);
        auto& body = player.AddComponent<PreviewPlayer>();
        _camera = body.Camera;
        return &player;
    };
    _matchWorld->Host().PlayerPort.Destroy = [this](GameObject& player) {
        _camera = nullptr;
        _world->Destroy(player);
    };
    _world->Service<Input>().SetCursorLocked(true);
    _session->Transport.Connect(address, port);
    _levelName = "Sangar";
    return true;
}

bool ShooterStage::load(const QString& level, const QString& contentFolder) {
    std::string folder = contentFolder.isEmpty() ? std::string() : contentFolder.toStdString();
    if (folder.empty()) folder = QDir(QCoreApplication::applicationDirPath()).filePath("shooter").toStdString();
    _world.reset();
    _world = std::make_unique<World>(WorldOptions{&_loop, 1, Role::Client, folder});
    Level* arena = LoadLevel(*_world, level.toStdString());
    if (!arena) return false;
    _levelName = QString::fromStdString(arena->DisplayName);

    // Two mannequins between the first team's spawns and the middle, facing them.
    Instantiate(*_world, "Mannequin", {1.5f, 0, -12}, Quat::Euler(0, 200, 0));
    Instantiate(*_world, "Mannequin", {-3, 0, -6}, Quat::Euler(0, 150, 0));
    const SpawnPoint* spawn = arena->SpawnsOf("Team1").size() < 3 ? nullptr : arena->SpawnsOf("Team1")[2];
    GameObject& player = _world->CreateObject("Player");
    player.SetTag("Player");
    player.SetPosition(spawn ? spawn->Position : Vec3{});
    player.SetEulerAngles({0, spawn ? spawn->Yaw : 0, 0});
    auto& body = player.AddComponent<PreviewPlayer>();
    _camera = body.Camera;
    _camera->AddComponent<SoundListener>();
    _world->Service<Input>().SetCursorLocked(true);
    _world->Frame();
    Read();
    emit loaded();
    return true;
}

void ShooterStage::advance(double seconds) {
    if (!_world) return;
    while (seconds > 1e-6) {
        double step = std::min(seconds, 0.02);
        _loop.Advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(step)));
        if (_session) _session->Update();
        _world->Frame();
        seconds -= step;
    }
    Read();
}

void ShooterStage::Read() {
    _visuals.Refresh(*_world);
    if (!_camera && _matchWorld) {
        // Without a body, the room's camera shows the map.
        const auto& room = _world->Service<zv_RoomCamera>();
        _cameraPosition = ToView(room.Position());
        _cameraRotation = ToView(room.Rotation());
    }
    if (_camera) {
        _cameraPosition = ToView(_camera->Position());
        _cameraRotation = ToView(_camera->Rotation());
    }
    // A short trail behind the camera's aim, as a shot's tracer would leave.
    _trail.clear();
    if (_camera) {
        Vec3 start = _camera->Position() + _camera->Forward() * 3 + _camera->Right() * 0.4f - Vec3{0, 0.3f, 0};
        for (int i = 0; i < 8; ++i) _trail.push_back(ToView(start + _camera->Forward() * (1.5f * i)));
    }
    refreshMatch();
    emit framed();
}

void ShooterStage::sendChat(const QString& text) {
    if (!_world) return;
    auto* chat = _world->FindComponent<zv_RoomChat>();
    if (!chat || !chat->IsEditorOpen()) return;
    chat->InputText = text.toStdString();
    chat->OnSubmit();
    refreshMatch();
}

void ShooterStage::refreshMatch() {
    if (!_world) return;
    const MatchHudState state = ReadMatchHud(*_world);
    auto text = [](const std::string& value) { return QString::fromStdString(value); };
    auto rich = [](const std::string& value) { return QString::fromStdString(GameRichTextToHtml(value)); };
    QStringList feed, chat;
    QVariantList scoreboard;
    for (const auto& row : state.Scoreboard) {
        scoreboard.append(QVariantMap{{"name", text(row.Name)},
                                      {"team", row.Team},
                                      {"kills", row.Kills},
                                      {"deaths", row.Deaths},
                                      {"score", row.Score},
                                      {"local", row.Local}});
    }
    for (const std::string& line : state.Feed) feed.append(rich(line));
    for (const std::string& line : state.Chat) chat.append(text(line));
    QVariantMap match{
        {"mode", text(state.Mode)},
        {"scorePanel", state.ScorePanelShown},
        {"team1Score", state.Team1Score},
        {"team2Score", state.Team2Score},
        {"team1Name", text(state.Team1Name)},
        {"team2Name", text(state.Team2Name)},
        {"team1Color", text(state.Team1Color)},
        {"team2Color", text(state.Team2Color)},
        {"flag1State", state.Flag1State},
        {"flag2State", state.Flag2State},
        {"countdown", state.Countdown},
        {"waiting", rich(state.WaitingText)},
        {"finishShown", state.FinishShown},
        {"finishHeader", text(state.FinishHeader)},
        {"finishWinner", text(state.FinishWinner)},
        {"finishCount", state.FinishCount},
        {"matchFinished", state.MatchFinished},
        {"clock", text(state.Clock)},
        {"feed", feed},
        {"chat", chat},
        {"chatAlpha", state.ChatAlpha},
        {"chatOpen", state.ChatOpen},
        {"chatTarget", text(state.ChatTarget)},
        {"scoreboardShown", state.ScoreboardShown},
        {"scoreboard", scoreboard},
    };
    if (match == _match) return;
    _match = std::move(match);
    emit hudChanged();
}

void ShooterStage::keyPressed(int qtKey) {
    if (_world) _world->Service<Input>().Press(KeyFromQt(qtKey));
}

void ShooterStage::keyReleased(int qtKey) {
    if (_world) _world->Service<Input>().Release(KeyFromQt(qtKey));
}

void ShooterStage::mouseMoved(double dx, double dy) {
    // The game's mouse axes grow rightwards and upwards.
    if (_world) _world->Service<Input>().MoveMouse(static_cast<float>(dx), static_cast<float>(-dy));
}

void ShooterStage::mouseButton(int qtButton, bool pressed) {
    if (!_world) return;
    if (pressed)
        _world->Service<Input>().Press(ButtonFromQt(qtButton));
    else
        _world->Service<Input>().Release(ButtonFromQt(qtButton));
}

void ShooterStage::addFeedLine(const QString& text) {
    _killFeed.append(QString::fromStdString(GameRichTextToHtml(text.toStdString())));
    while (_killFeed.size() > 4) _killFeed.removeFirst();
    emit hudChanged();
}

void ShooterStage::setPrompt(const QString& text) {
    _prompt = QString::fromStdString(GameRichTextToHtml(text.toStdString()));
    emit hudChanged();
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
    }
    emit runningChanged();
}

QString ShooterStage::clock() const {
    if (!_world) return {};
    // In a server's match the clock is the round's, and shows nothing before the round starts.
    if (_matchWorld || !_match.value("clock").toString().isEmpty()) return _match.value("clock").toString();
    int seconds = static_cast<int>(_world->Time().Time);
    return QString::fromStdString(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

}  // namespace pelmix::shooter
