/*
 * Turns a connection state and a count of tries into Persian lines that the QML view rereads on
 * changed, and passes a confirmed exit on as an event.
 */
#include "games/shooter/table/loading_cover.h"

#include "platform/ui/qt_text.h"

namespace pelmix {

ExternalGameLoadingScreen::ExternalGameLoadingScreen(ClientCode& client)
    : ClientScreen(client, "externalGameLoadingScreen", ViewUrl("Pelmix.ShooterRoom", "ZorvLoadingCover")) {}

QString ExternalGameLoadingScreen::StatusTextOf(State state) {
    switch (state) {
        case State::PreparingServer: return QString::fromUtf8("در حال آمادهسازی سرور بازی…");
        case State::Connecting: return QString::fromUtf8("در حال اتصال به بازی…");
        case State::Reconnecting: return QString::fromUtf8("در حال اتصال مجدد…");
        case State::Failed: return QString::fromUtf8("اتصال ناموفق بود");
    }
    return {};
}

QString ExternalGameLoadingScreen::AttemptTextOf(int attempt, int maxAttempts) {
    // Tries (2, 5) give "تلاش ۲ از ۵", (2, 0) give "تلاش ۲", and (0, 5) give an empty line.
    if (attempt < 1) return {};
    const QString count = ToPersianDigits(QString::number(attempt));
    if (maxAttempts < 1) return QString::fromUtf8("تلاش ") + count;
    return QString::fromUtf8("تلاش ") + count + QString::fromUtf8(" از ") +
           ToPersianDigits(QString::number(maxAttempts));
}

void ExternalGameLoadingScreen::Show(State state, int attempt, int maxAttempts) {
    _confirmShown = false;
    SetState(state, attempt, maxAttempts);
    Screen::Show();
}

// Leaves _confirmShown alone, so a new state arriving while the player is being asked does not
// close the question.
void ExternalGameLoadingScreen::SetState(State state, int attempt, int maxAttempts) {
    _statusText = StatusTextOf(state);
    _attemptText = AttemptTextOf(attempt, maxAttempts);
    emit changed();
}

void ExternalGameLoadingScreen::DestroySelf() {
    Hide();
    _confirmShown = false;
    _statusText.clear();
    _attemptText.clear();
    emit changed();
}

void ExternalGameLoadingScreen::ShowConfirm(bool show) {
    // The new value is stored either way, but changed goes out only when it differs from the old
    // one.
    if (std::exchange(_confirmShown, show) != show) emit changed();
}

void ExternalGameLoadingScreen::ConfirmExit() {
    // The question closes before listeners run; the cover itself is not hidden here.
    ShowConfirm(false);
    OnCancelConfirmed();
}

}  // namespace pelmix
