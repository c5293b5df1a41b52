// The small interfaces through which the client core reaches the features that are built on top of it. A feature
// derives from one and calls ClientCode::Install; until then every call does nothing, so callers never test for null.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmix {

class Screen;
struct MiniProfile;
struct Net_primaryRoom;
struct Net_Profile;
struct Net_RoomOrGameData;
struct Net_Speack;
struct RoomRecord;

/// The waiting room. It also adds its screen as a page of the type PageType::Room.
class IWaitingRoom {
public:
    virtual ~IWaitingRoom() = default;
    virtual std::string RoomId() const { return {}; }
    /// The room that is joined when the page is shown next.
    virtual void SetRoomId(std::string) {}
    virtual void SetRoomFromSession(const RoomRecord&) {}
    virtual void RefreshRoom(const Net_RoomOrGameData&) {}
    virtual void EmojiManager(const Net_Speack&) {}
    /// Tells the server that the user left the room.
    virtual void RemoveInRoom() {}
};

/// The room list and the room-creation panels. The list adds its screen as a page of the type PageType::RoomList.
class IRoomBrowser {
public:
    virtual ~IRoomBrowser() = default;
    virtual void OpenRoomView(const std::string& /*roomType*/) {}
    virtual void RoomCrate(const std::string& /*roomType*/) {}
    /// What a creation panel does with its settings, whose `Mode` and `Roomid` are those that it was opened with: names
    /// the moderator, draws the id of a new room, sends the record and shows the waiting room.
    virtual void SubmitRoom(const Net_primaryRoom&) {}
};

/// The chat-and-voice bar that lies over every game's table.
class IInGameBar {
public:
    virtual ~IInGameBar() = default;
    /// Called for every record of a running game, after MyRoom was replaced, with the buttons that the room admits.
    virtual void ShowButtons(bool /*chatButton*/, bool /*micButton*/) {}
    virtual void HideBar() {}
    /// Rebuilds the quick messages from the settings.
    virtual void SetMsg() {}
};

/// The lists of people that the waiting room and the game screens open.
class IPlayerLists {
public:
    static constexpr int Players = 1;
    static constexpr int Spectators = 2;

    virtual ~IPlayerLists() = default;
    virtual void ShowInviteOnlineList() {}
    virtual void ShowInGameUserList(int /*mode*/) {}
};

/// The chat hub. What it asks of the client in return is in ClientCode::Social() and ClientCode::History().
class IChatHub {
public:
    virtual ~IChatHub() = default;
    virtual void ConnectWithProfile(const std::string& /*userId*/, const std::string& /*name*/) {}
    virtual void SetFriends(const std::vector<Net_Profile>&) {}
    virtual void SetFriendRequests(const std::vector<Net_Profile>&) {}
    virtual void SetRecent(const std::vector<MiniProfile>&) {}
    virtual void UpdateFriendStatus(const Net_Profile&) {}
    virtual void DeleteConversationWith(const std::string& /*userId*/) {}
};

/// The text chat of a room. It reports unread messages through ClientEvents::RoomChatUnread.
class IInGameChat {
public:
    virtual ~IInGameChat() = default;
    virtual void SetIdentity(const std::string& /*userId*/, const std::string& /*name*/) {}
    virtual void RegisterRoom(const std::string& /*roomId*/) {}
    virtual void OpenInGameChat(const std::string& /*roomId*/, const std::string& /*roomName*/) {}
    virtual void CloseInGameChat() {}
    /// Says `text` in the current room, as the quick messages do.
    virtual void SendText(const std::string& /*text*/) {}
};

/// The connection to the voice servers. Voice rooms are named by the app's room id.
class IVoice {
public:
    virtual ~IVoice() = default;
    /// The address from the login; a room's own address replaces it.
    virtual void SetDefaultAddress(const std::string& /*address*/) {}
    /// Points the voice client at a server and returns whether that was a change, which stops the client.
    virtual bool EnsureVoiceServerAddress(const std::string& /*address*/, std::uint16_t /*port*/) { return false; }
    virtual void Connect() {}
    virtual void Disconnect() {}
    virtual void JoinRoom(const std::string& /*roomId*/) {}
    virtual void LeftInRoom() {}
    virtual bool IsConect(const std::string& /*roomId*/) const { return false; }
    virtual void OpenMic() {}
    virtual void CloseMic() {}
    virtual bool IsMuted() const { return true; }
    virtual void SetDeafened(bool /*deafened*/) {}
};

/// The hand-off to the shooter, which runs outside the lobby's pages.
class IShooter {
public:
    virtual ~IShooter() = default;
    virtual void ForceEndMatch() {}
    /// The room ended the match without a result (it is back in its waiting state, none credited).
    virtual void EndMatchWithoutResult() { ForceEndMatch(); }
    /// The back key while the shooter runs.
    virtual void OnBackKey() {}
    /// The system has suspended the app, or woken it.
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace pelmix
