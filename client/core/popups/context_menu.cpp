/*
 * Holds the entries of one menu at a time, gives them to the view as rows, and closes before it
 * runs the chosen action.
 */
#include "client/core/popups/context_menu.h"

namespace pelmix {

ContextMenu::ContextMenu(ClientCode& client) : ClientScreen(client, "menu", ViewUrl("Pelmix.Client", "MenuView")) {}

void ContextMenu::Open(std::vector<MenuClass> entries, const std::string& title) {
    _entries = std::move(entries);
    _title = ToQt(title);
    emit changed();
    Show();
}

void ContextMenu::Choose(int index) {
    if (index < 0 || index >= std::ssize(_entries)) return;
    // Copied, since the action may call Open, which replaces _entries while it is still running.
    const Callback action = _entries[index].action;
    // First, since the action may open the next menu.
    Hide();
    // An entry without an action just closes the menu.
    if (action) RunLogged(action, "[ContextMenu]");
}

QVariantList ContextMenu::Rows() const {
    QVariantList rows;
    for (const MenuClass& entry : _entries) {
        rows.append(QVariantMap{{"label", ToQt(entry.Name)}, {"icon", ToQt(entry.Icon)}, {"danger", entry.Danger}});
    }
    return rows;
}

}  // namespace pelmix
