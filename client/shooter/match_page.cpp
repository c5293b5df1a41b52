#include "client/shooter/match_page.h"

#include "client/core/client_code.h"

namespace pelmix {

ZorvMatchPage::ZorvMatchPage(ClientCode& client, QString contentFolder)
    : ClientScreen(client, "zorvMatch", ViewUrl("Pelmix.ShooterRoom", "ZorvMatchView")),
      _content(std::move(contentFolder)),
      _results(client) {
    shooter::RegisterStageTypes();
}

ZorvMatchPage::~ZorvMatchPage() {
    if (_bootstrap) _bootstrap->Stop();
}

void ZorvMatchPage::Wire(ZORVBridgeManager& manager, std::function<std::string()> ticket,
                         std::function<void()> matchStarted, std::function<void(const std::string&)> sceneLoaded) {
    _manager = &manager;
    _ticket = std::move(ticket);
    _bootstrap = std::make_unique<zv_BridgeBootstrap>(_client.GetClock(), _client.GetExecutor(), manager);
    _bootstrap->MatchStarted = std::move(matchStarted);
    _bootstrap->SceneLoaded = std::move(sceneLoaded);
    _bootstrap->Finished = [this](const FinishedMatch& match) { _results.ShowMatch(match); };
}

void ZorvMatchPage::HideHub() {
    if (std::exchange(_hubHidden, true)) return;
    emit changed();
}

void ZorvMatchPage::ShowHub() {
    if (!std::exchange(_hubHidden, false)) return;
    emit changed();
}

// The shooter's menu opens as a client world joined to the session's game server; the match's map loads into that
// world when its room starts. A second load of the same scene joins the first.
bool ZorvMatchPage::TryLoad(const std::string& sceneName) {
    if (sceneName.empty() || !_manager || !_manager->Session.IsActive) return false;
    if (_scene == QString::fromStdString(sceneName) && _stage) return true;
    UnloadAll();
    const ZORVBridgeSession& session = _manager->Session;
    _stage = std::make_unique<shooter::ShooterStage>();
    _stage->join(session.GameHost, static_cast<uint16_t>(session.GamePort), session.LocalDisplayName, _content,
                 session.LocalUserId, _ticket);
    _bootstrap->Start(*_stage->session(), *_stage->world());
    _stage->setRunning(true);
    _scene = QString::fromStdString(sceneName);
    emit changed();
    return true;
}

void ZorvMatchPage::UnloadAll() {
    _results.Hide();
    if (_bootstrap) _bootstrap->Stop();
    if (_stage) _stage->unload();
    // The view lets go of the stage before it goes.
    auto going = std::move(_stage);
    _scene.clear();
    emit changed();
    if (going) going.release()->deleteLater();
}

}  // namespace pelmix
