// Another user's profile card, with the buttons to befriend, block and report them.
#pragma once

#include "client/core/client_screen.h"
#include "client/shell/action_list.h"
#include "client/shell/game_rows.h"
#include "platform/async/event.h"
#include "protocol/profile_records.h"

namespace pelmix {

class ProfileView : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the shell")
    Q_PROPERTY(QString userId READ UserId NOTIFY changed)
    Q_PROPERTY(QString userName READ UserName NOTIFY changed)
    Q_PROPERTY(QString inviteCode READ InviteCode NOTIFY changed)
    Q_PROPERTY(int exitGames READ ExitGames NOTIFY changed)
    Q_PROPERTY(bool bestPlayer READ IsBestPlayer NOTIFY changed)
    Q_PROPERTY(bool isFriend READ IsFriend NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* favorites READ Favorites CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* buttons READ ButtonModel CONSTANT)

public:
    explicit ProfileView(ClientCode& client);

    /// The user shown; an empty record while the card is closed.
    const Net_Profile& Profile() const { return _profile; }

    Q_INVOKABLE void Press(const QString& buttonId) { Buttons.Run(buttonId); }
    Q_INVOKABLE void CopyInviteCode();
    /// Asks for the user's finished games of that type, and closes the card.
    Q_INVOKABLE void OpenSavedGames(const QString& type);

    ActionList Buttons;

private:
    QString UserId() const { return ToQt(_profile.UserId); }
    QString UserName() const { return ToQt(_profile.Name); }
    QString InviteCode() const { return ToQt(_profile.MyInviteID); }
    int ExitGames() const { return _profile.ExsitGame; }
    bool IsBestPlayer() const { return _profile.accountType == AccountType::BestPlayer; }
    bool IsFriend() const;
    bool IsBlocked() const;
    bool IsViewerPrivileged() const;
    KeyedListModel* Favorites() { return &_favorites; }
    KeyedListModel* ButtonModel() { return &Buttons; }

    void OnHidden() override;
    void AddCommand(ActionEntry button, const char* question);
    void Refresh();
    void SetupFavoriteGames();

    Net_Profile _profile;
    GameRows _favorites;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
