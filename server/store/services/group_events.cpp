/*
 * Applies one event to a group and passes it on to the users listed in AllOnlineUsers, which Open
 * and Close maintain. GroupChatManager looks up the group and the Handler for the event's Action,
 * turns barred senders away and calls the matching GroupEvent method. Changed marks the group
 * dirty and relays the event; it runs after a method has set the event's State or VoiceUser, so
 * receivers see the new values.
 */
#include "server/store/services/group_events.h"

namespace pelmix::store {
namespace {

constexpr std::size_t MaxHistory = 1000;

enum DeliveryState : int { Stored, Received, Read };

/// One event on its group; each operation is one `Action`.
struct GroupEvent {
    StoreState& State;
    Conversations& Unread;
    GroupChat& Group;
    // GroupChatManager's own copy, so the methods may change it before it is sent.
    Message& Event;

    void Post() {
        // Set before the copy, so that the kept message and the relayed one both start as Stored,
        // whatever the client sent.
        Event.State = Stored;
        Group.Messages.push_back(Event);
        if (Group.Messages.size() > MaxHistory) {
            // Drops the oldest: with 1,001 messages the first one goes and 1,000 stay.
            Group.Messages.erase(Group.Messages.begin(), Group.Messages.end() - MaxHistory);
        }
        if (Event.ReplyMessageID != 0 && Event.ReplyMessageUserID != Event.FromUserID) {
            Unread.AddToUnreadMentionMessagesInDB(Event);
        }
        Changed();
    }

    void Edit() {
        Event.State = Stored;
        // The message may be gone, deleted or pushed out of the history; the edit is relayed all
        // the same.
        if (Message* message = Target()) {
            *message = Event;
        }
        Changed();
    }

    void Delete() {
        std::erase_if(Group.Messages, [&](const Message& message) { return message.ID == Event.ID; });
        Changed();
    }

    // Serves `emoji` and `remove_emoji` alike, because the event's Emojies replace the kept ones
    // as a whole.
    void React() {
        if (Message* message = Target()) {
            message->Emojies = Event.Emojies;
        }
        Changed();
    }

    // Marks every message of the group, not just the one with the event's id.
    template <DeliveryState NewState>
    void MarkAll() {
        Event.State = NewState;
        for (Message& message : Group.Messages) {
            message.State = NewState;
        }
        Changed();
    }

    void Relay() { SendTo(Group.AllOnlineUsers); }

    void Pin() {
        if (IsFromOwner()) {
            Group.PinnedMessageId = Event;
            Changed();
        }
    }

    void Unpin() {
        if (IsFromOwner()) {
            Group.PinnedMessageId.reset();
            Changed();
        }
    }

    void Promote() {
        if (IsFromOwner()) {
            AddOnce(Group.AdminUsers, Event.ToUserID);
            Group.IsDirty = true;
        }
        SendTo(Group.AdminUsers);
    }

    void Demote() {
        // The owner cannot be demoted, not even by himself.
        if (IsFromOwner() && !Group.IsOwner(Event.ToUserID)) {
            RemoveAll(Group.AdminUsers, Event.ToUserID);
            Group.IsDirty = true;
        }
        SendTo(Group.AdminUsers);
    }

    void Unblock() {
        if (IsFromOwner()) {
            RemoveAll(Group.BlocksUsers, Event.ToUserID);
            Changed();
        }
    }

    void Block() {
        const Text& target = Event.ToUserID;
        if (!Group.IsAdmin(Event.FromUserID) || Group.IsAdmin(target)) {
            return;
        }
        // The list is copied and the target added to it before he is removed, so that the event is
        // addressed to him too, even if he did not have the group open.
        std::vector<std::string> receivers = Group.AllOnlineUsers;
        AddOnce(receivers, target);
        SendTo(std::move(receivers));
        std::erase_if(Group.Messages, [&](const Message& message) { return message.FromUserID == target; });
        std::erase_if(Group.VoiceUser, [&](const User& user) { return user.UserID == target; });
        Group.RemoveMember(target);
        AddOnce(Group.BlocksUsers, target);
    }

    void JoinVoice() {
        // Entries for which VojodDarNcList is false go first, so that the list sent out does not
        // carry them. The joiner is then listed once, however often he joins.
        std::erase_if(Group.VoiceUser, [&](const User& user) { return !State.Server.VojodDarNcList(user.UserID); });
        if (std::ranges::find(Group.VoiceUser, Event.FromUserID, &User::UserID) == Group.VoiceUser.end()) {
            Group.VoiceUser.push_back({.UserID = Event.FromUserID, .Username = Event.Text, .IsOnline = true});
        }
        VoiceChanged();
    }

    void LeaveVoice() {
        std::erase_if(Group.VoiceUser, [&](const User& user) { return user.UserID == Event.FromUserID; });
        VoiceChanged();
    }

    void Open() { AddOnce(Group.AllOnlineUsers, Event.FromUserID); }
    void Close() { RemoveAll(Group.AllOnlineUsers, Event.FromUserID); }

private:
    bool IsFromOwner() const { return Group.IsOwner(Event.FromUserID); }

    Message* Target() {
        const auto found = std::ranges::find(Group.Messages, Event.ID, &Message::ID);
        return found == Group.Messages.end() ? nullptr : &*found;
    }

    void SendTo(std::vector<std::string> userIds) { State.Replies.Send(Net_MessageChat{Event}, std::move(userIds)); }

    void Changed() {
        Group.IsDirty = true;
        Relay();
    }

    void VoiceChanged() {
        // Receivers get the whole voice list, not just the user who came or went.
        std::ranges::copy(Group.VoiceUser, std::back_inserter(Event.VoiceUser));
        Changed();
    }
};

struct Handler {
    std::string_view Action;
    void (GroupEvent::*Apply)();
};

// Actions are matched exactly and an unknown one is ignored. A new action needs a row here and a
// GroupEvent method without parameters.
constexpr Handler Handlers[] = {
    {"text_message", &GroupEvent::Post},
    {"edit", &GroupEvent::Edit},
    {"delete", &GroupEvent::Delete},
    {"emoji", &GroupEvent::React},
    {"remove_emoji", &GroupEvent::React},
    {"readed", &GroupEvent::MarkAll<Read>},
    {"recived", &GroupEvent::MarkAll<Received>},
    {"istyping", &GroupEvent::Relay},
    {"endtyping", &GroupEvent::Relay},
    {"pin", &GroupEvent::Pin},
    {"unpin", &GroupEvent::Unpin},
    {"admin", &GroupEvent::Promote},
    {"unadmin", &GroupEvent::Demote},
    {"unblock_group_user", &GroupEvent::Unblock},
    {"block_group_user", &GroupEvent::Block},
    {"addtovoice", &GroupEvent::JoinVoice},
    {"removeinvoice", &GroupEvent::LeaveVoice},
    {"addtoonlinelist", &GroupEvent::Open},
    {"removeinonlinelist", &GroupEvent::Close},
};

}  // namespace

void GroupChatManager(StoreState& state, Conversations& conversations, Message event) {
    // Game chat goes to Rooms and needs no group, so it is handled before the lookup.
    if (event.Action2 == "chatgame") {
        state.Replies.Later([&rooms = state.Rooms, event = std::move(event)] { rooms.SendMessageToRoom(event); });
        return;
    }
    GroupChat* group = Find(state.Groups, event.GroupId);
    const Handler* handler = std::ranges::find(Handlers, std::string_view(event.Action), &Handler::Action);
    if (!group || handler == std::end(Handlers)) {
        return;
    }
    // A barred sender's event is dropped. Only an attempt to join the voice list gets an answer, a
    // message of CloseAppMessageType in the name of the owner account.
    if (!group->HasBlocked(event.FromUserID)) {
        (GroupEvent{state, conversations, *group, event}.*handler->Apply)();
    } else if (handler->Apply == &GroupEvent::JoinVoice) {
        state.Replies.Send(
            Net_FriendMsg{
                .msgType = CloseAppMessageType, .Reciver = event.FromUserID, .Sender = state.Server.OwnerAccount()},
            event.FromUserID);
    }
}

}  // namespace pelmix::store
