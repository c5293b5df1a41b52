/*
 * Keeps one level's number and name for the QML view, which rereads both on changed.
 */
#include "games/shooter/table/level_up_window.h"

#include "platform/ui/qt_text.h"

namespace pelmix {

ZorvLevelUpWindow::ZorvLevelUpWindow(ClientCode& client)
    : ClientScreen(client, "shooterLevelUp", ViewUrl("Pelmix.ShooterRoom", "ZorvLevelUpWindow")) {}

void ZorvLevelUpWindow::ShowLevel(int number, std::string name) {
    // The record is filled before Show, so the window never appears with the previous level's
    // data.
    _level = {.Root = true, .Icon = number, .LevelNameText = std::move(name)};
    emit changed();
    Show();
}

QString ZorvLevelUpWindow::LevelName() const {
    return ToQt(_level.LevelNameText);
}

void ZorvLevelUpWindow::OnHidden() {
    _level = {};
    emit changed();
}

}  // namespace pelmix
