// The bar that lies over every game's table: its menu, the microphone, the chat, quick messages and emojis.
#pragma once

#include "client/core/client_screen.h"
#include "client/core/collaborators.h"
#include "client/lobby/room/room_talk.h"
#include "client/lobby/room_extras.h"
#include "platform/async/event.h"
#include "protocol/room_records.h"

namespace pelmix {

class InGameChatAndVoiceManager : public ClientScreen, public IInGameBar {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString info READ Info NOTIFY changed)
    Q_PROPERTY(bool chatButton MEMBER _chatButton NOTIFY changed)
    Q_PROPERTY(bool micButton MEMBER _micButton NOTIFY changed)
    Q_PROPERTY(bool newMessage MEMBER _newMessage NOTIFY changed)
    Q_PROPERTY(bool isPrivate MEMBER _isPrivate NOTIFY changed)
    Q_PROPERTY(bool isPlayer READ IsPlayer NOTIFY changed)
    Q_PROPERTY(bool silenced READ IsKeptQuiet NOTIFY changed)
    Q_PROPERTY(QStringList quickMessages MEMBER _quickMessages NOTIFY quickMessagesChanged)
    Q_PROPERTY(QVariantList emojis READ Emojis CONSTANT)
    Q_PROPERTY(pelmix::RoomExtras* extras READ Extras CONSTANT)

public:
    InGameChatAndVoiceManager(ClientCode& client, RoomExtras& extras);

    /// The menu button stays even when the room admits neither of the two, because it is the way out of the game.
    void ShowButtons(bool chatButton, bool micButton) override;
    void HideBar() override { Hide(); }
    void SetMsg() override;

    QString Info() const;
    bool IsPlayer() const;
    bool IsKeptQuiet() const;
    QVariantList Emojis() const { return StickerChoices(); }
    RoomExtras* Extras() { return &_extras; }

    Q_INVOKABLE void OnSetPrivateAction(bool isPrivate);
    /// Asks for the game to be cancelled.
    Q_INVOKABLE void Laqv();
    Q_INVOKABLE void Leave();
    Q_INVOKABLE void ShowPlayers();
    Q_INVOKABLE void OpenChat();
    Q_INVOKABLE void SendQuickMessage(const QString& text);
    Q_INVOKABLE void SendEmoji(const QString& name);
    Q_INVOKABLE void PressToTalk();
    Q_INVOKABLE void ReleaseToTalk();

signals:
    void quickMessagesChanged();

private:
    void OnShown() override { SetMsg(); }
    void SendAction(RoomActionType type);
    Net_Speack Signal(const char* type) const;

    RoomExtras& _extras;
    bool _chatButton = false;
    bool _micButton = false;
    bool _newMessage = false;
    bool _isPrivate = false;
    QStringList _quickMessages;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
