// The developer's panel for trying the chat by hand, and the only place where groups are created and joined.
#pragma once

#include <QStringList>

#include "chat/service/wire/packets.h"
#include "client/core/client_screen.h"
#include "platform/async/event.h"

namespace pelmix::chat {

// Held by reference only, so a declaration is enough here.
class ChatClient;
class VodAravHub;

// Its view stays loaded while the panel is hidden, so that F1 can bring it back.
class ChatTestHarness : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool showPanel MEMBER _showPanel NOTIFY changed)
    Q_PROPERTY(QString status READ Status NOTIFY changed)
    Q_PROPERTY(QString peerId MEMBER _peerId NOTIFY changed)
    Q_PROPERTY(QString peerName MEMBER _peerName NOTIFY changed)
    Q_PROPERTY(QString groupName MEMBER _groupName NOTIFY changed)
    Q_PROPERTY(QString joinGroupId MEMBER _joinGroupId NOTIFY changed)
    Q_PROPERTY(QString quickText MEMBER _quickText NOTIFY changed)
    Q_PROPERTY(QString lastGroupId MEMBER _lastGroupId NOTIFY changed)
    Q_PROPERTY(QString lastGroupName MEMBER _lastGroupName NOTIFY changed)
    Q_PROPERTY(QStringList log MEMBER _log NOTIFY logChanged)

public:
    // Keeps references to the chat and the hub, so both must outlive the panel.
    ChatTestHarness(ClientCode& app, ChatClient& chat, VodAravHub& hub);

    // In markup.
    QString Status() const;

    // With no peer typed, or with the user's own id, it logs the reason and opens nothing.
    Q_INVOKABLE void StartPrivate();
    Q_INVOKABLE void QuickSendPrivate();
    Q_INVOKABLE void CreateGroup();
    Q_INVOKABLE void JoinGroup();
    // Needs no connection, unlike the other buttons, as it only copies what is stored.
    Q_INVOKABLE void CopyGroupId();
    Q_INVOKABLE void OpenGroupChat();
    Q_INVOKABLE void EnterRoom();
    Q_INVOKABLE void QuickSendGroup();

signals:
    // Apart from changed(), so that a new log line does not make the view read all the other
    // properties again.
    void logChanged();

private:
    void Listen();
    void OnMessage(const ChatMessage& message);
    void OnGroupOp(const Packet_GroupOp& op);
    // Logs the reason itself when it gives false.
    bool EnsureConnected();
    std::string ChosenGroupId() const;
    void AddLog(const std::string& text);

    ChatClient& _chat;
    VodAravHub& _hub;
    bool _showPanel = true;
    QString _peerId;
    QString _peerName;
    QString _groupName = "Test Group";
    QString _joinGroupId;
    QString _quickText = "Hello from test harness 👋";
    // Set by OnGroupOp from the server's snapshot, together with the name, so that the two belong
    // to the same group.
    QString _lastGroupId;
    QString _lastGroupName;
    QStringList _log;
    // Last, and so destroyed first: its handlers use the members above.
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
