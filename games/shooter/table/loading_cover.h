// The cover that lies over the app while a handed-over match finds its game server and connects: a status line, the
// count of tries, a turning ring of dots, and a back button whose confirmed "yes" asks to leave the match.
#pragma once

#include "client/core/client_screen.h"
#include "platform/async/event.h"

namespace pelmix {

class ExternalGameLoadingScreen : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString statusText READ StatusText NOTIFY changed)
    Q_PROPERTY(QString attemptText READ AttemptText NOTIFY changed)
    Q_PROPERTY(bool confirmShown READ ConfirmShown NOTIFY changed)

public:
    enum class State { PreparingServer = 0, Connecting = 1, Reconnecting = 2, Failed = 3 };

    explicit ExternalGameLoadingScreen(ClientCode& client);

    // Shows the cover with the exit question closed.
    void Show(State state, int attempt = 0, int maxAttempts = 0);
    // The texts of the state: no attempt line below 1, "تلاش n" without a maximum, else "تلاش n از m".
    void SetState(State state, int attempt = 0, int maxAttempts = 0);
    // Takes the cover away; the next Show starts afresh.
    void DestroySelf();
    bool IsVisible() const { return IsActive(); }

    QString StatusText() const { return _statusText; }
    QString AttemptText() const { return _attemptText; }
    bool ConfirmShown() const { return _confirmShown; }

    // The back button and the device's back key.
    Q_INVOKABLE void ShowConfirm(bool show);
    // "بله" of the exit question.
    Q_INVOKABLE void ConfirmExit();

    static QString StatusTextOf(State state);
    static QString AttemptTextOf(int attempt, int maxAttempts);

    // The player confirmed leaving.
    Event<> OnCancelConfirmed;

private:
    QString _statusText, _attemptText;
    bool _confirmShown = false;
};

}  // namespace pelmix
