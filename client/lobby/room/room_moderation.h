// The moderator's menus in the waiting room: for the whole room, for its settings and for one user.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "protocol/room_records.h"

namespace pelmix {

class ClientCode;
class MakeRoomManager;

class RoomModeration : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool settingsOpen MEMBER _settingsOpen NOTIFY settingsChanged)
    Q_PROPERTY(bool silentMode MEMBER _silentModeToggle NOTIFY settingsChanged)
    Q_PROPERTY(bool membersOnlyLogin MEMBER _membersOnlyLoginToggle NOTIFY settingsChanged)

public:
    /// `room` is the waiting room's cache.
    RoomModeration(ClientCode& client, const RoomRecord& room, MakeRoomManager& makeRoom)
        : _client(client), _room(room), _makeRoom(makeRoom) {}

    bool HasModeratorAccess() const;
    bool IsUserAdminClan(std::string_view userId) const;

    // The whole room.
    Q_INVOKABLE void OpenRoomMenu();
    void SilentAll();
    void OpenAllMic();
    void EditGame();
    void OpenChangeGamePanel();
    void ChangeGame(const std::string& roomType);

    // Its settings.
    void OpenRoomSetting();
    Q_INVOKABLE void CloseRoomSetting();
    Q_INVOKABLE void OkButtonMenu();
    Q_INVOKABLE void ClearBlockList();

    // One user.
    /// Opens the moderator's menu for the user, or his profile card for a player who has no say over him.
    Q_INVOKABLE void OnClickProfile(const QString& userId);
    /// Makes him stand up.
    void barkhastanByAdmin(const std::string& userId);
    void SilentUser(const std::string& userId);
    void OpenUserMic(const std::string& userId);
    /// Hands the room over to him.
    void SetAdmin(const std::string& userId);
    void BanUser(const std::string& userId);
    void InviteToClan(const std::string& userId);

signals:
    void settingsChanged();

private:
    bool IsModerator() const;
    /// The moderator, or an account that stands above every moderator.
    bool MayRuleRoom() const;
    bool MaySilence() const;
    /// Tells the player when he is not allowed.
    bool Require(bool allowed);
    void Send(RoomActionType type, Text targetUser = {});
    void OpenModirMenu(const std::string& userId);

    ClientCode& _client;
    const RoomRecord& _room;
    MakeRoomManager& _makeRoom;
    bool _settingsOpen = false;
    bool _silentModeToggle = false;
    bool _membersOnlyLoginToggle = false;
};

}  // namespace pelmix
