/*
 * Fills the two self-closing messages and starts their timers through one shared helper; a new
 * message replaces the one showing.
 */
#include "client/core/popups/notices.h"

namespace pelmix {
namespace {

constexpr float DefaultSeconds = 2;
constexpr float CloseButtonFromSeconds = 20;

// Hides first, so that a replacement counts as a new showing, and emits changed before Show, so
// that the view has the new content by then. Zero or negative seconds mean 2.
void ShowFor(Screen& screen, float seconds) {
    screen.Hide();
    emit screen.changed();
    screen.Show();
    screen.ShownScope().After(FromSeconds(seconds > 0 ? seconds : DefaultSeconds), [&screen] { screen.Hide(); });
}

}  // namespace

WindoseScripts::WindoseScripts(ClientCode& client)
    : ClientScreen(client, "notice", ViewUrl("Pelmix.Client", "NoticeView")) {}

void WindoseScripts::Open(const std::string& text, float seconds, const std::string& iconUrl) {
    if (text.empty()) return;
    _textVorodi = ToQt(text);
    _icon = ToQt(iconUrl);
    // A notice of 2 seconds gets no close button, one of 100 does.
    _closeButton = seconds >= CloseButtonFromSeconds;
    ++_opened;
    ShowFor(*this, seconds);
}

NotificationPopup::NotificationPopup(ClientCode& client)
    : ClientScreen(client, "notification", ViewUrl("Pelmix.Client", "NotificationView")) {}

void NotificationPopup::Open(const std::string& markup, float seconds, Callback onClick) {
    _title = ToQt(markup);
    _onClick = std::move(onClick);
    ShowFor(*this, seconds);
}

void NotificationPopup::Click() {
    // Taken out before anything runs, so that a second click finds no action and the action may
    // open another notification with its own callback.
    const Callback action = std::exchange(_onClick, nullptr);
    Hide();
    if (action) RunLogged(action, "[Notification]");
}

}  // namespace pelmix
