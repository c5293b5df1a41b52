// Signing up by mobile number: first the number, then the code that the server texts to it.
#pragma once

#include "client/core/client_screen.h"
#include "platform/async/event.h"

namespace pelmix {

class SingUp : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the shell")
    // What the player types, in the Persian digits of the app's other numbers; the server is sent Latin ones.
    Q_PROPERTY(QString mobile READ Mobile WRITE SetMobile NOTIFY changed)
    Q_PROPERTY(QString code READ Code WRITE SetCode NOTIFY changed)
    Q_PROPERTY(bool askingCode MEMBER _askingCode NOTIFY changed)

public:
    explicit SingUp(ClientCode& client);

    Q_INVOKABLE void SendMobile();
    Q_INVOKABLE void SendCode();
    Q_INVOKABLE void ChangeNumber() { ShowPanel(false); }

    QString Mobile() const { return _mobile; }
    QString Code() const { return _code; }
    void SetMobile(const QString& typed);
    void SetCode(const QString& typed);

private:
    void ShowPanel(bool askingCode);
    void Send(const char* type);

    QString _mobile;
    QString _code;
    bool _askingCode = false;
    // A code has gone to the server, which answers a wrong one by asking for the sign-up again.
    bool _codeSent = false;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
