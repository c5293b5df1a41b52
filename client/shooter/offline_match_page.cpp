#include "client/shooter/offline_match_page.h"

#include "client/core/client_code.h"
#include "platform/log/log.h"

namespace pelmix {

ZorvOfflineMatchPage::ZorvOfflineMatchPage(ClientCode& client, std::filesystem::path content)
    : ClientScreen(client, "zorvOffline", ViewUrl("Pelmix.ShooterRoom", "ZorvOfflineMatchView")),
      _content(std::move(content)) {
    shooter::RegisterStageTypes();
}

ZorvOfflineMatchPage::~ZorvOfflineMatchPage() {
    _alive.reset();
    if (_stage) _stage->unload();
}

bool ZorvOfflineMatchPage::Play(const shooter::ZORVRoomInfo& room, const std::string& nick,
                                const std::function<void(shooter::ShooterStage&)>& prepare) {
    End();
    auto stage = std::make_unique<shooter::ShooterStage>();
    if (!stage->host(room, nick, QString::fromStdString(_content.string()))) {
        Log::Warning("[Lobby] The offline room on {} could not be hosted.", room.sceneName);
        stage->unload();
        return false;
    }
    if (prepare) prepare(*stage);
    _alive = std::make_shared<bool>(true);
    // The match is over for the player once his room is gone: he left it by the menu, or the room closed after the
    // match's end. Both come from inside the match's own call: the world goes after it has returned.
    const auto end = [this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock()) return;
        _client.GetExecutor().Post([this, alive] {
            if (alive.lock()) Hide();
        });
    };
    stage->session()->Callbacks.LeftRoom.push_back(end);
    connect(stage.get(), &shooter::ShooterStage::framed, this, [this, end] {
        if (_stage && !_stage->session()->RoomState.CurrentRoom()) end();
    });
    _stage = std::move(stage);
    _stage->SetLandscape(true);
    _stage->setRunning(true);
    Log::Info("[Lobby] Offline room on {} with bots, as {}.", room.sceneName, nick);
    emit changed();
    Show();
    return true;
}

void ZorvOfflineMatchPage::togglePause() {
    if (_stage) _stage->backKey();
}

void ZorvOfflineMatchPage::OnHidden() {
    End();
}

void ZorvOfflineMatchPage::End() {
    _alive.reset();
    if (!_stage) return;
    _stage->unload();
    // The view lets go of the stage before it goes.
    auto going = std::move(_stage);
    emit changed();
    going.release()->deleteLater();
}

}  // namespace pelmix
