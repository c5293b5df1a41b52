/*
 * Edits the friend, block and waiting-message lists of accounts as users ask, accept, part and
 * block. FriendMsgManager delivers a note or a request and keeps it in the receiver's
 * ListMsgwaite, from which FriendAdd or MeessageWaitDeleter can take it out. FriendAdd,
 * AddToBlockList and AddToBlockMeList each edit a single account, while FriendDeleter and
 * RemoveInBlockList deal with both sides. A change made outside Users.Change is followed by
 * MarkDirty.
 */
#include "server/store/services/friends.h"

namespace pelmix::store {
namespace {

constexpr std::size_t MaxFriends = 1000;
constexpr std::size_t CappedFriendCount = 50;

void RemoveMessagesWith(std::vector<Message>& messages, std::string_view other) {
    std::erase_if(messages,
                  [&](const Message& message) { return message.FromUserID == other || message.ToUserID == other; });
}

}  // namespace

// Sorts pointers, not profiles, by LastJoin with the latest first, and returns the ids from place
// 1,001 on. With 1,003 friends that gives 3 ids, with 1,000 or fewer none; equal times keep the
// order of the input.
std::vector<std::string> RemoveOldFriend(const std::vector<Net_Profile>& friends) {
    std::vector<const Net_Profile*> byActivity;
    for (const Net_Profile& profile : friends) {
        byActivity.push_back(&profile);
    }
    std::ranges::stable_sort(byActivity, std::greater(), &Net_Profile::LastJoin);
    std::vector<std::string> beyondLimit;
    for (const Net_Profile* profile : byActivity | std::views::drop(MaxFriends)) {
        beyondLimit.push_back(profile->UserId);
    }
    return beyondLimit;
}

// Drops the message when the receiver has no account or has blocked the sender. Notes may repeat,
// while a second request from the same sender is ignored as long as the first one waits.
void Friends::FriendMsgManager(const Net_FriendMsg& msg) {
    Account* receiver = _state.Users.GetUserById(msg.Reciver);
    if (!receiver || receiver->BlockList.Contains(msg.Sender)) {
        return;
    }
    if (msg.msgType == "msg" || msg.msgType == "gozaresh") {
        _state.Replies.Send(msg, receiver->userid);
        receiver->ListMsgwaite.push_back(msg);
        _state.Users.MarkDirty(*receiver);
    } else if (msg.msgType == FriendRequestType && !FindFriendRequest(msg.Reciver, msg.Sender)) {
        KeepFriendRequest(*receiver, msg);
    }
}

void Friends::KeepFriendRequest(Account& receiver, Net_FriendMsg request) {
    // The receiver answers with this id. An empty one would wipe his other requests, a repeated one hit the wrong one.
    std::vector<Net_FriendMsg>& waiting = receiver.ListMsgwaite;
    if (request.MsgId.empty() || std::ranges::find(waiting, request.MsgId, &Net_FriendMsg::MsgId) != waiting.end()) {
        request.MsgId = _state.Chance.NextGuid();
    }
    // The profile carries the id that is kept with the request, so that the receiver's answer
    // finds it. It is built before the request is moved into the list.
    Net_Profile sender = _profiles.GetProfile(request.Sender, FriendRequestType);
    sender.MsgID = request.MsgId;
    _state.Replies.Send(std::move(sender), receiver.userid);
    waiting.push_back(std::move(request));
    _state.Users.MarkDirty(receiver);
}

std::optional<std::string> Friends::FindFriendRequest(std::string_view receiver, std::string_view sender) {
    if (const Account* user = _state.Users.GetUserById(receiver)) {
        for (const Net_FriendMsg& message : user->ListMsgwaite) {
            if (message.msgType == FriendRequestType && message.Sender == sender) {
                return message.MsgId;
            }
        }
    }
    return std::nullopt;
}

// An empty id clears the list, and the search after it then finds nothing. Taking out a friend
// request also takes out the same sender's notes, while any other message goes alone.
void Friends::MeessageWaitDeleter(std::string_view userid, std::string_view msgId) {
    _state.Users.Change(userid, [&](Account& user) {
        std::vector<Net_FriendMsg>& waiting = user.ListMsgwaite;
        if (msgId.empty()) {
            waiting.clear();
        }
        const auto found =
            std::ranges::find_if(waiting, [&](const Net_FriendMsg& message) { return message.MsgId == msgId; });
        if (found == waiting.end()) {
            return;
        }
        if (found->msgType == FriendRequestType) {
            // The sender is captured by copy, since erase_if moves elements over the one that
            // `found` points to.
            std::erase_if(waiting,
                          [sender = found->Sender](const Net_FriendMsg& message) { return message.Sender == sender; });
        } else {
            waiting.erase(found);
        }
    });
}

// Adds user2 to the list of user1 only, and returns the profile of user1. An id paired with itself
// gives an empty profile, an unknown user1 gives nullopt, and neither changes anything.
std::optional<Net_Profile> Friends::FriendAdd(std::string_view user1, std::string_view user2, std::string_view msgId) {
    if (user1 == user2) {
        return Net_Profile();
    }
    Account* user = _state.Users.GetUserById(user1);
    if (!user) {
        return std::nullopt;
    }
    // Clients choose these ids, so somebody else's request may have the same one.
    std::erase_if(user->ListMsgwaite,
                  [&](const Net_FriendMsg& message) { return message.MsgId == msgId && message.Sender == user2; });
    // Done before the add, so that user2 is in the list afterwards, whoever gives way.
    MakeRoomForFriend(*user);
    user->FriendList.AddOnce(user2);
    _state.Users.MarkDirty(*user);
    return _profiles.GetProfile(user1, "friend");
}

// Applies to the owner account and to CappedAccounts. With 50 friends nobody leaves and the list
// can reach 51; with 51, the first friend who is not in TopFriendList goes. If all are top
// friends, the list keeps growing.
void Friends::MakeRoomForFriend(Account& user) {
    const bool capped = _state.Server.IsOwnerAccount(user.userid) || HasId(_state.Settings.CappedAccounts, user.userid);
    if (!capped || user.FriendList.size() <= CappedFriendCount) {
        return;
    }
    const auto ordinary =
        std::ranges::find_if(user.FriendList, [&](std::string_view id) { return !user.TopFriendList.Contains(id); });
    if (ordinary != user.FriendList.end()) {
        user.FriendList.RemoveFirst(*ordinary);
    }
}

void Friends::AddToTopFriend(std::string_view user1, std::string_view user2) {
    if (user1 != user2) {
        _state.Users.Change(user1, [&](Account& user) { user.TopFriendList.AddOnce(user2); });
    }
}

void Friends::FriendDeleter(std::string_view sender, std::string_view receiver) {
    _conversations.DeleteConversations(sender, receiver);
    PurgeUserRelation(sender, receiver);
    PurgeUserRelation(receiver, sender);
}

void Friends::PurgeUserRelation(std::string_view uid, std::string_view other) {
    _state.Users.Change(uid, [&](Account& user) {
        user.FriendList.RemoveAll(other);
        user.TopFriendList.RemoveAll(other);
        RemoveMessagesWith(user.UnreadMessages, other);
        RemoveMessagesWith(user.UnreadMentionMessages, other);
    });
}

void Friends::DeleteAllFriend(std::string_view userID) {
    _state.Users.Change(userID, [](Account& user) { user.FriendList = {}; });
}

// Edits the blocker's account; AddToBlockMeList is its counterpart for the blocked one. Waiting
// messages from the blocked user go as well, so an earlier request of his no longer waits for an
// answer.
void Friends::AddToBlockList(const Net_FriendMsg& msg) {
    const Text& blocked = msg.Reciver;
    _state.Users.Change(msg.Sender, [&](Account& user) {
        user.FriendList.RemoveIf([&](std::string_view id) { return id == blocked || id == msg.Sender; });
        user.BlockList.AddOnce(blocked);
        std::erase_if(user.ListMsgwaite, [&](const Net_FriendMsg& message) {
            return message.Sender == blocked || message.Reciver == blocked;
        });
        std::erase_if(user.UnreadMessages, [&](const Message& message) { return message.FromUserID == blocked; });
        RemoveMessagesWith(user.UnreadMentionMessages, blocked);
        _conversations.DeleteConversations(msg.Sender, blocked);
    });
}

void Friends::AddToBlockMeList(const Net_FriendMsg& msg) {
    _state.Users.Change(msg.Reciver, [&](Account& user) {
        user.FriendList.RemoveIf([&](std::string_view id) { return id == msg.Sender || id == msg.Reciver; });
        user.BlockMeList.AddOnce(msg.Sender);
        // Accepting a request that the blocker sent earlier would make the two friends in spite of the block.
        std::erase_if(user.ListMsgwaite, [&](const Net_FriendMsg& message) {
            return message.msgType == FriendRequestType && message.Sender == msg.Sender;
        });
    });
}

// Takes the entry out of both accounts, but does not bring back the friendship or the messages
// that the block removed.
void Friends::RemoveInBlockList(std::string_view blocker, std::string_view blocked) {
    _state.Users.Change(blocker, [&](Account& user) { user.BlockList.RemoveAll(blocked); });
    _state.Users.Change(blocked, [&](Account& user) { user.BlockMeList.RemoveAll(blocker); });
}

bool Friends::HasBlocked(std::string_view blocker, std::string_view blocked) {
    const Account* user = _state.Users.GetUserById(blocker);
    return user && user->BlockList.Contains(blocked);
}

}  // namespace pelmix::store
