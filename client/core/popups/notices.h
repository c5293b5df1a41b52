// The two messages that close by themselves: the notice in the middle and the banner at the top.
#pragma once

#include "client/core/client_screen.h"
#include "client/core/popups/requests.h"

namespace pelmix {

class WindoseScripts : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(QString text MEMBER _textVorodi NOTIFY changed)
    Q_PROPERTY(QString icon MEMBER _icon NOTIFY changed)
    Q_PROPERTY(bool closeButton MEMBER _closeButton NOTIFY changed)

public:
    explicit WindoseScripts(ClientCode& client);

    /// Replaces the notice on screen. An empty text does nothing.
    void Open(const std::string& text, float seconds, const std::string& iconUrl);
    /// Empty while hidden.
    std::string ShownText() const { return IsActive() ? ToStd(_textVorodi) : ""; }
    /// Counts the notices opened, so that a screen can tell whether the one on screen came while it showed.
    int Opened() const { return _opened; }

private:
    QString _textVorodi;
    int _opened = 0;
    QString _icon;
    bool _closeButton = false;
};

class NotificationPopup : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(QString text MEMBER _title NOTIFY changed)
    Q_PROPERTY(bool clickable READ IsClickable NOTIFY changed)

public:
    explicit NotificationPopup(ClientCode& client);

    void Open(const std::string& markup, float seconds, Callback onClick);
    Q_INVOKABLE void Click();
    bool IsClickable() const { return _onClick != nullptr; }
    /// Empty while hidden.
    std::string ShownText() const { return IsActive() ? ToStd(_title) : ""; }

private:
    QString _title;
    Callback _onClick;
};

}  // namespace pelmix
