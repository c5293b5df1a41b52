// A short text that fades in over the chat screens and out again. There is no queue: a new toast replaces the old.
#pragma once

#include "platform/ui/screen.h"

namespace pelmix {

// Its view takes no presses, so it can lie on top of everything.
class ToastManager : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat screens own the toast")
    Q_PROPERTY(QString message READ Message NOTIFY changed)
    // The opacity being faded to, and the seconds that the fade takes.
    Q_PROPERTY(qreal alpha MEMBER _alpha NOTIFY changed)
    Q_PROPERTY(qreal fadeSeconds MEMBER _fadeSeconds NOTIFY changed)

public:
    ToastManager(Clock& clock, Executor& executor);

    void Notify(const std::string& message, double seconds);
    // For the chat client's ServerNotice: the server's seconds are held between 2 and 10.
    void OnServerNotice(const std::string& message, int seconds);

    const QString& Message() const { return _message; }

private:
    Task<> Run(double seconds);
    Task<> Fade(qreal alpha, double seconds);

    QString _message;
    qreal _alpha = 0;
    qreal _fadeSeconds = 0;
};

}  // namespace pelmix
