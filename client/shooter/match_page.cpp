#include "client/shooter/match_page.h"

namespace pelmix {

ZorvMatchPage::ZorvMatchPage(ClientCode& client)
    : ClientScreen(client, "zorvMatch", ViewUrl("Pelmix.ShooterRoom", "ZorvMatchView")) {}

void ZorvMatchPage::HideHub() {
    if (std::exchange(_hubHidden, true)) return;
    emit changed();
}

void ZorvMatchPage::ShowHub() {
    if (!std::exchange(_hubHidden, false)) return;
    emit changed();
}

bool ZorvMatchPage::TryLoad(const std::string& sceneName) {
    if (sceneName.empty()) return false;
    _scene = QString::fromStdString(sceneName);
    emit changed();
    return true;
}

void ZorvMatchPage::UnloadAll() {
    _scene.clear();
    emit changed();
}

}  // namespace pelmix
