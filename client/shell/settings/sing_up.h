// Signing up by mobile number: first the number, then the code that the server texts to it.
#pragma once

#include "client/core/client_screen.h"
#include "platform/async/event.h"

namespace pelmix {

class SingUp : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the shell")
    Q_PROPERTY(QString mobile MEMBER _mobile NOTIFY changed)
    Q_PROPERTY(QString code MEMBER _code NOTIFY changed)
    Q_PROPERTY(bool askingCode MEMBER _askingCode NOTIFY changed)

public:
    explicit SingUp(ClientCode& client);

    Q_INVOKABLE void SendMobile();
    Q_INVOKABLE void SendCode();
    Q_INVOKABLE void ChangeNumber() { ShowPanel(false); }

private:
    void ShowPanel(bool askingCode);
    void Send(const char* type);

    QString _mobile;
    QString _code;
    bool _askingCode = false;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
