// The waiting room: the page inside a room before and between its games. Showing it joins the room and hiding it
// leaves the room, so whatever opens from it is an overlay.
#pragma once

#include "client/core/client_screen.h"
#include "client/core/collaborators.h"
#include "client/lobby/room/room_actions.h"
#include "client/lobby/room/room_moderation.h"
#include "client/lobby/room/room_seats.h"
#include "client/lobby/room/room_talk.h"
#include "client/lobby/room_extras.h"
#include "client/lobby/room_queries.h"
#include "platform/async/event.h"

namespace pelmix {

class RoomManager : public ClientScreen, public IWaitingRoom {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ Title NOTIFY changed)
    Q_PROPERTY(QString icon READ Icon NOTIFY changed)
    Q_PROPERTY(QString roomInfo READ RoomInfo NOTIFY changed)
    Q_PROPERTY(QString myUserId READ MyUserid NOTIFY changed)
    Q_PROPERTY(int readyCount READ ReadyCount NOTIFY changed)
    Q_PROPERTY(int bannedCount READ BannedCount NOTIFY changed)
    Q_PROPERTY(bool isPrivate READ IsPrivate NOTIFY changed)
    Q_PROPERTY(bool hasRoles READ HasRoles NOTIFY changed)
    Q_PROPERTY(bool hasFreeSeat READ HasFreeSeat NOTIFY changed)
    Q_PROPERTY(bool seated READ AmSeated NOTIFY changed)
    Q_PROPERTY(bool ready READ AmReady NOTIFY changed)
    Q_PROPERTY(bool silenced READ AmSilenced NOTIFY changed)
    Q_PROPERTY(bool canStart READ CanStart NOTIFY changed)
    Q_PROPERTY(QString waitingFor READ WaitingForText NOTIFY changed)
    Q_PROPERTY(bool canAddRobot READ CanAddRobot NOTIFY changed)
    Q_PROPERTY(bool canModerate READ CanModerate NOTIFY changed)
    Q_PROPERTY(bool newMessage MEMBER _newMessageNothif NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* seats READ Seats CONSTANT)
    Q_PROPERTY(pelmix::KeyedListModel* users READ Users CONSTANT)
    Q_PROPERTY(pelmix::RoomActions* actions READ PlayerActions CONSTANT)
    Q_PROPERTY(pelmix::RoomModeration* moderation READ Moderation CONSTANT)
    Q_PROPERTY(pelmix::RoomTalk* talk READ Talk CONSTANT)
    Q_PROPERTY(pelmix::RoomExtras* extras READ Extras CONSTANT)

public:
    RoomManager(ClientCode& client, MakeRoomManager& makeRoom, RoomExtras& extras);

    std::string RoomId() const override { return _room.room.Roomid; }
    void SetRoomId(std::string roomId) override { _room.room.Roomid = std::move(roomId); }
    void SetRoomFromSession(const RoomRecord& session) override;
    void RefreshRoom(const Net_RoomOrGameData& update) override;
    void EmojiManager(const Net_Speack& speack) override { _seats.EmojiManager(speack); }
    void RemoveInRoom() override;

    /// Shows the page for a room that the player has just asked the server to make, and so need not join.
    void AwaitNewRoom(std::string roomId);

    QString Title() const;
    QString Icon() const;
    QString RoomInfo() const;
    QString MyUserid() const;
    int ReadyCount() const;
    int BannedCount() const { return static_cast<int>(_room.BanedList.size()); }
    bool IsPrivate() const { return _room.IsPrivate(); }
    bool HasRoles() const { return HasHiddenRoles(_client, _room.room.roomType); }
    bool HasFreeSeat() const;
    bool AmSeated() const;
    bool AmReady() const;
    bool AmSilenced() const;
    bool CanStart() const;
    QString WaitingForText() const;
    bool CanAddRobot() const { return AmSeated() && _actions.CanAddRobot(); }
    bool CanModerate() const { return _moderation.HasModeratorAccess(); }
    KeyedListModel* Seats() { return &_seats.Seats(); }
    KeyedListModel* Users() { return &_seats.Users(); }
    RoomActions* PlayerActions() { return &_actions; }
    RoomModeration* Moderation() { return &_moderation; }
    RoomTalk* Talk() { return &_talk; }
    RoomExtras* Extras() { return &_extras; }

    Q_INVOKABLE void OpenChat();
    Q_INVOKABLE void Back();

private:
    void OnShown() override;
    void OnHidden() override;
    void Cache(RoomRecord room);
    void CheckPlayerChanges(const RoomRecord& update);
    /// Announces the people of `room` who are not in `other`.
    void Announce(const RoomRecord& room, const RoomRecord& other, const char* news);
    void HandleBanned();

    RoomRecord _room;  ///< As last received; empty while the page is hidden and no update has come.
    RoomExtras& _extras;
    RoomSeats _seats;
    RoomActions _actions;
    RoomModeration _moderation;
    RoomTalk _talk;
    std::string _awaitedRoomId;
    /// An update of this room may still be on its way; cached, it would make the next showing join the room again.
    std::string _leftRoomId;
    bool _newMessageNothif = false;
    Subscriptions _subscriptions;
};

}  // namespace pelmix
