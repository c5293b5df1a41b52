#include "games/shooter/table/match_page.h"

#include "client/core/client_code.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/stage_identity.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"
#include "shooter/core/event_hub.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix {
ShooterMatchPage::ShooterMatchPage(ClientCode& client, QString contentFolder)
    : ClientScreen(client, "shooterMatch", ViewUrl("Pelmix.ShooterRoom", "ZorvMatchView")),
      _content(std::move(contentFolder)),
      _results(client),
      _roomSettings(client, ToStd(_content)) {
    shooter::RegisterStageTypes();
}

ShooterMatchPage::~ShooterMatchPage() {
    QObject::disconnect(_pickClosed);
    if (_bootstrap) _bootstrap->Stop();
}

void ShooterMatchPage::Wire(ZORVBridgeManager& manager, shooter::TicketSource tickets,
                            std::function<void()> matchStarted, std::function<void(const std::string&)> sceneLoaded) {
    _manager = &manager;
    _tickets = std::move(tickets);
    _bootstrap = std::make_unique<zv_BridgeBootstrap>(_client.GetClock(), _client.GetExecutor(), manager);
    _bootstrap->MatchStarted = std::move(matchStarted);
    _bootstrap->SceneLoaded = std::move(sceneLoaded);
    _bootstrap->Finished = [this](const FinishedMatch& match) { _results.ShowMatch(match); };
    _bootstrap->PickRoomConfig = [this](auto answer) { PickRoomConfig(std::move(answer)); };
}

// The room's settings panel over the match page, for as many players as the roster lists; closing it gives up.
void ShooterMatchPage::PickRoomConfig(std::function<void(std::optional<ZorvRoomConfig>)> answer) {
    const ZORVBridgeSession& session = _manager->Session;
    const size_t players = session.Team1.size() + session.Team2.size() + session.Team3.size() + session.Team4.size();
    _picked = ZorvRoomConfig{};
    auto confirmed = std::make_shared<bool>(false);
    _pickConfirmed = _roomSettings.Confirmed.Subscribe([confirmed] { *confirmed = true; });
    QObject::disconnect(_pickClosed);
    _pickClosed = QObject::connect(&_roomSettings, &Screen::activeChanged, this, [this, confirmed, answer] {
        if (_roomSettings.IsActive()) return;
        QObject::disconnect(_pickClosed);
        _pickConfirmed = {};
        answer(*confirmed ? std::optional(_picked) : std::nullopt);
    });
    _roomSettings.Open(_picked, std::max<int>(2, static_cast<int>(players)));
}

void ShooterMatchPage::SetContentFolder(const std::filesystem::path& folder) {
    _content = QString::fromStdString(folder.string());
    _roomSettings.SetContentFolder(folder);
}

void ShooterMatchPage::AttachLobby(ShooterLobbyPage& lobby) {
    _lobby = &lobby;
    _summary = std::make_unique<zv_TessivarUI>(_client.GetClock(), _client.GetExecutor(), lobby.Content());
    // The count ends with the room's own return after the board's wait; the player may close the summary sooner
    // and read the board.
    _summary->LoadLobby = [this] {
        _summary->Hide();
        HandBackScore();
    };
    // The bar's sounds play through the match's own mixer, at the shooter's volume.
    _summarySounds.Wire(*_summary, [this] { return _stage ? _stage->world() : nullptr; });
    _client.AddOverlay(*_summary);
}

void ShooterMatchPage::InstallLobby(shooter::World& world) {
    if (!_lobby) return;
    world.Service<shooter::zv_SpawnLoadout>().Equip = _lobby->SpawnEquip();
    world.Service<shooter::zv_CustomizerSelection>().Lines = _lobby->FittedGuns();
    // The operator kept in the lobby for each team; the server checks it again.
    _lobby->KeepOperators(*_stage);
    shooter::zv_ShooterSession* session = _stage->session();
    _collecting = InstallMatchCollector(
        world, *session, [this] { FetchSummary(); },
        [this] {
            if (_summary) _summary->ShowSummary();
        });
    // A kick takes the player out of the match: the lobby tells him why.
    _lobby->WatchKicks(session->Network);
    _idleCheck = std::make_unique<shooter::zv_AFKWatch>(world);
    _idleFrames = _client.Frames().Subscribe([this, session](double seconds) {
        if (_idleCheck->Frame(seconds)) session->Network.OnAFKKick();
    });
    // The others' kill cameras draw the player's emblem and card once he is in the match's room.
    _publishCard = _client.Frames().Subscribe([this, session](double) {
        const shooter::PlayerPtr me = session->RoomState.LocalPlayer();
        if (!me || !session->Lobby.HasJoinedLobbyRoom()) return;
        OnPropertiesReset(*session);
        _publishCard = {};
    });
    // And again each time the room's properties are reset, as the badges equipped stand then.
    auto& resets = world.Service<shooter::zv_EventHandler>().onRoomPropertiesReset;
    _cardOnReset = resets.Add([this, session] {
        if (!_stage || _stage->session() != session) return;
        if (session->RoomState.LocalPlayer() && session->Lobby.HasJoinedLobbyRoom()) OnPropertiesReset(*session);
    });
}

void ShooterMatchPage::OnPropertiesReset(shooter::zv_ShooterSession& session) {
    shooter::PropertyTable card;
    card.Set(std::string(shooter::Keys::CardIdKey), _lobby->CardID());
    session.Network.SetPlayerProperties(session.RoomState.LocalPlayer(), card);
}

// At the match's end, before its final countdown, while the room still holds its figures: the summary's, shown once
// that countdown is over.
void ShooterMatchPage::FetchSummary() {
    shooter::World* world = _stage ? _stage->world() : nullptr;
    shooter::zv_ShooterSession* session = _stage ? _stage->session() : nullptr;
    // Once a match: a room that the server starts again after its end ends again with nothing played.
    if (!_summary || !world || !session || std::exchange(_summaryFetched, true)) return;
    FetchMatchSummary(*_summary, _lobby->Content(), ReadFinishedMatch(*session, *world), *world, *session);
    _summarySounds.Keep(*world);
    _summaryScore = _summary->Stats().ScoreGained;
}

void ShooterMatchPage::HandBackScore() {
    const std::optional<int> score = std::exchange(_summaryScore, std::nullopt);
    if (_lobby && score) _lobby->TakeMatchScore(*score);
}

void ShooterMatchPage::HideHub() {
    if (std::exchange(_hubHidden, true)) return;
    emit changed();
}

void ShooterMatchPage::ShowHub() {
    if (!std::exchange(_hubHidden, false)) return;
    emit changed();
}

// The shooter's menu opens as a client world joined to the session's game server; the match's map loads into that
// world when its room starts. A second load of the same scene joins the first.
bool ShooterMatchPage::TryLoad(const std::string& sceneName) {
    if (sceneName.empty() || !_manager || !_manager->Session.IsActive) return false;
    if (_scene == QString::fromStdString(sceneName) && _stage) return true;
    UnloadAll();
    const ZORVBridgeSession& session = _manager->Session;
    _stage = std::make_unique<shooter::ShooterStage>();
    IdentifyStage(*_stage, _client);
    // The match credits the shooter account that he is signed in to.
    if (_lobby) _stage->SetAccountKeySource([lobby = _lobby] { return lobby->AccountKey(); });
    _stage->join(session.GameHost, static_cast<uint16_t>(session.GamePort), session.LocalDisplayName, _content,
                 session.LocalUserId, _tickets);
    InstallLobby(*_stage->world());
    _bootstrap->Start(*_stage->session(), *_stage->world());
    if (_teamVoice) {
        auto& voice = _stage->world()->Service<shooter::zv_ZorvTeamVoice>();
        voice.Link = _teamVoice;
        voice.ListenForGrants(_stage->session()->Network);
    }
    // A match is played sideways: a window that the phone keeps upright shows it turned a quarter.
    _stage->SetLandscape(true);
    _stage->setRunning(true);
    _scene = QString::fromStdString(sceneName);
    emit changed();
    return true;
}

void ShooterMatchPage::BeginMatch() {
    HandBackScore();
    _summaryFetched = false;
    if (_bootstrap) _bootstrap->ResetForNewMatch();
}

bool ShooterMatchPage::AskToLeave() {
    return _stage && _stage->menus()->askToLeave();
}

bool ShooterMatchPage::FinishMatchLeftByOthers() {
    return _stage && _bootstrap && _bootstrap->FinishLeftByOthers();
}

bool ShooterMatchPage::BackKey() {
    return _stage && _stage->menus()->backKey();
}

void ShooterMatchPage::UnloadAll() {
    _results.Hide();
    if (_summary) _summary->Hide();
    HandBackScore();
    _summarySounds.Reset();
    _summaryFetched = false;
    _collecting.reset();
    _publishCard = {};
    if (shooter::World* world = _stage ? _stage->world() : nullptr; world && _cardOnReset) {
        world->Service<shooter::zv_EventHandler>().onRoomPropertiesReset.Remove(_cardOnReset);
    }
    _cardOnReset.reset();
    _idleFrames = {};
    _idleCheck.reset();
    if (_bootstrap) _bootstrap->Stop();
    // However the match ends, the voice goes back to the app room's channel.
    if (_stage && _stage->world()) _stage->world()->Service<shooter::zv_ZorvTeamVoice>().OnMatchLeft();
    if (_stage) _stage->unload();
    // The view lets go of the stage before it goes.
    auto going = std::move(_stage);
    _scene.clear();
    emit changed();
    if (going) going.release()->deleteLater();
}

}  // namespace pelmix
