/*
 * Keeps one configured user company by seeding conversations and groups in the store, then
 * answering what he sends. The constructor builds the friend list first, since the seeding, the
 * presence timer and the packet handler all read it, and subscribes to packets last. OnPacket
 * filters what arrives and starts a delayed task for each answer. Those tasks write the bot's
 * messages straight into the store, mark it dirty, and push the same message to the user over the
 * network.
 */
#include "chat/service/server/chat_test_bot.h"

#include "chat/service/server/bot_pictures.h"
#include "chat/service/server/chat_database.h"
#include "chat/service/server/chat_server_core.h"
#include "platform/async/wait.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace pelmix::chat {
namespace {

constexpr const char* Replies[] = {"Got it!",
                                   "Haha nice.",
                                   "Sure, sounds good.",
                                   "Really? Tell me more.",
                                   "I'm on my way.",
                                   "Let me check and get back to you.",
                                   "Agreed 👍",
                                   "That's hilarious 😂",
                                   "Can we talk later?",
                                   "Thanks for letting me know!",
                                   "Interesting point.",
                                   "Count me in.",
                                   "No worries.",
                                   "What time works for you?",
                                   "Perfect.",
                                   "Hmm, not sure about that.",
                                   "Good idea!",
                                   "See you soon."};
constexpr const char* GroupOpeners[] = {"Hey everyone!",
                                        "What's the plan?",
                                        "I'm free this weekend.",
                                        "Did you all see the news?",
                                        "Who's bringing snacks? 😄",
                                        "Let's do it!"};
constexpr const char* Answers[] = {"Good question!", "Let me think…", "Probably yes.", "Not sure, honestly."};
constexpr const char* ShortReplies[] = {"👍", "🙂", "ok", "Haha"};
constexpr const char* ReactionEmojis[] = {"👍", "❤", "😂", "👌"};

// In UTF-16 units, where one 👍 counts as 2: a single thumb is short, two of them (4) are not.
constexpr std::size_t ShortTextLength = 3;
constexpr std::size_t EchoLength = 40;
constexpr Duration AnnounceDelay = 500ms;
// With the default ReplyDelay of 0.9 s, a message is marked seen after 0.36 s and answered 0.9 s
// later, at about 1.26 s.
constexpr double ReadingShareOfDelay = 0.4;
constexpr double GroupJitterSeconds = 0.6;

}  // namespace

ChatTestBot::ChatTestBot(TestBotSettings settings, ChatNetworkServer& net, ChatDatabase& db, ChatServerCore& core,
                         Clock& clock, Executor& main, Random random)
    : _settings(std::move(settings)),
      _net(net),
      _db(db),
      _core(core),
      _clock(clock),
      _rng(random),
      _ids(clock, _rng),
      _presence(clock, main),
      _replies(clock, main) {
    // Names are trimmed before they are compared, so "Bob" and " Bob " make one friend, and blank
    // entries are dropped.
    for (const std::string& name : _settings.Friends) {
        if (!IsBlank(name)) AddOnce(_friendSet, Trim(name));
    }
    // The picture depends on the position in the list, so reordering the friends in the settings
    // changes their avatars.
    for (int i = 0; i < std::ssize(_friendSet); ++i) core.SetAvatar(_friendSet[i], ToBase64(MakeAvatarJpg(i).Jpeg));
    SeedPrivateChats();
    // The id uses the position in the settings, blanks included: {"A", "", "B"} gives testgroup_0
    // and testgroup_2. A group already in the store is found again under the same id.
    for (std::size_t i = 0; i < _settings.GroupNames.size(); ++i) {
        if (!IsBlank(_settings.GroupNames[i])) SeedGroup(fmt::format("testgroup_{}", i), _settings.GroupNames[i]);
    }
    Log::Info("[TestBot] Seeded {} friends and {} groups for '{}'. Connect with that exact user id to see them.",
              _friendSet.size(), _groupIds.size(), _settings.YourUserId);

    // Only now, because OnPacket looks up _friendSet and _groupIds, which the steps above fill.
    _subscription = net.PacketReceived.Subscribe(std::bind_front(&ChatTestBot::OnPacket, this));
    _presence.Repeat(0s, FromSeconds(_settings.PresenceInterval), [this] { AnnounceFriends(); });
}

void ChatTestBot::SeedPrivateChats() {
    for (const std::string& friendId : _friendSet) {
        Conversation& conversation = _db.GetOrCreateConversation(_settings.YourUserId, friendId);
        conversation.IsDirty = true;
        // A conversation that has any history keeps it, so restarting over a loaded store adds no
        // second greeting.
        if (!conversation.Messages.empty()) continue;
        const std::string greeting = fmt::format("Hi {}! This is {} 👋", _settings.YourUserId, friendId);
        conversation.Messages = {
            NewPrivateMessage(friendId, greeting, MessageState::Seen),
            NewPrivateMessage(friendId, "Send me a message to test private chat.", MessageState::Seen)};
    }
}

void ChatTestBot::SeedGroup(const std::string& groupId, const std::string& name) {
    ChatGroup* group = _db.GetGroup(groupId);
    // Applies to a new group only: one that exists keeps its name and owner, and just gains the
    // members it lacks.
    if (!group) group = &_db.CreateGroup(groupId, name, _friendSet.empty() ? _settings.YourUserId : _friendSet.front());
    AddOnce(group->Members, _settings.YourUserId);
    for (const std::string& friendId : _friendSet) AddOnce(group->Members, friendId);
    // Must follow the changes to Members, as the database finds a user's groups through its index.
    _db.ReindexGroup(*group);
    if (group->Messages.empty()) {
        // Without friends "Bot" speaks both lines, because NextFriend returns its argument when
        // there is nobody else to pick.
        const std::string first = _friendSet.empty() ? "Bot" : _friendSet.front();
        AddGroupMessage(*group, first, _rng.Pick(GroupOpeners));
        AddGroupMessage(*group, NextFriend(first), "Welcome! Type here to test group chat.");
    }
    group->IsDirty = true;
    _groupIds.push_back(groupId);
}

void ChatTestBot::AnnounceFriends() {
    for (const std::string& friendId : _friendSet)
        _net.SendToUser(_settings.YourUserId, Packet_Presence{friendId, true});
}

// The core has seen the packet first, so a good login has bound its connection by now.
void ChatTestBot::OnPacket(const PeerPtr& peer, const Packet& packet) {
    // Everybody else's traffic passes through the same event and is ignored here, as is a
    // connection that has not logged in.
    if (_net.TryGetUserId(peer) != _settings.YourUserId) return;
    // The timer alone could leave a user who logs in just after a tick without online friends for
    // nearly a whole PresenceInterval, 15 s by default.
    if (std::holds_alternative<Packet_Login>(packet)) return _replies.Spawn(AnnounceSoon());

    const auto* chat = std::get_if<Packet_Chat>(&packet);
    if (!chat || !chat->Message) return;
    const ChatMessage& message = *chat->Message;
    // Only new messages are answered, not edits, typing or reactions. If the user's own id is also
    // listed as a friend, nothing is answered at all.
    if (message.Action != ChatAction::Send || message.FromUserId != _settings.YourUserId ||
        IsFriend(message.FromUserId))
        return;
    if (message.IsGroupMessage) {
        // Groups that the bot did not seed stay quiet, even when the user is a member.
        if (std::ranges::count(_groupIds, message.GroupId.Str()) > 0)
            _replies.Spawn(GroupReply(message.GroupId, message.Text));
    } else if (IsFriend(message.ToUserId)) {
        // The tasks take their arguments by value, because they sleep first and the packet
        // referred to here may be gone when they wake.
        _replies.Spawn(message.Media == MediaKind::Image ? PrivateImageReply(message.ToUserId)
                                                         : PrivateReply(message.ToUserId, message));
    }
}

Task<> ChatTestBot::AnnounceSoon() {
    co_await Delay(AnnounceDelay);
    AnnounceFriends();
}

Task<> ChatTestBot::PrivateReply(std::string friendId, ChatMessage message) {
    co_await Delay(FromSeconds(_settings.ReplyDelay * ReadingShareOfDelay));
    MarkUserPrivateSeen(friendId);
    // About one message in three gets a reaction. It comes after the seen notice and before the
    // reply, as from somebody who has just read it.
    if (_rng.Next(3) == 0) SendReaction(friendId, message.Id);

    co_await Delay(FromSeconds(_settings.ReplyDelay));
    const ChatMessage reply = NewPrivateMessage(friendId, ComposeReply(message.Text), MessageState::Sent);
    StorePrivate(reply);
    _net.SendToUser(_settings.YourUserId, Packet_Chat{reply});
}

Task<> ChatTestBot::PrivateImageReply(std::string friendId) {
    co_await Delay(FromSeconds(_settings.ReplyDelay));
    const BotPicture picture = MakeColorCardJpg(_rng);
    const std::string base64 = ToBase64(picture.Jpeg);
    ChatMessage reply = NewPrivateMessage(friendId, "", MessageState::Sent);
    reply.Media = MediaKind::Image;
    reply.MediaMime = "image/jpeg";
    reply.ImageWidth = picture.Width;
    reply.ImageHeight = picture.Height;
    // The store keeps the picture as a blob, and the message refers to it by id.
    reply.MediaId = _core.StoreBlob(base64, reply.MediaMime);
    StorePrivate(reply);

    // Set only after StorePrivate has taken its copy, so the base64 data travels with the packet
    // but does not swell the stored history.
    reply.MediaData = base64;
    _net.SendToUser(_settings.YourUserId, Packet_Chat{reply});
}

Task<> ChatTestBot::GroupReply(std::string groupId, std::string text) {
    std::vector<std::string> speakers = _friendSet;
    _rng.Shuffle(speakers);
    // At least one friend speaks even if the setting is 0 or negative, and never more than there
    // are: 5 replies asked of 3 friends give 3. With no friends the loop does not run.
    speakers.resize(std::min<std::size_t>(speakers.size(), std::max(1, _settings.GroupRepliesPerMessage)));
    for (const std::string& speaker : speakers) {
        // The speakers wait one after another, not side by side, so with the defaults each reply
        // follows the last by 0.9 to 1.5 s.
        co_await Delay(FromSeconds(_settings.ReplyDelay + _rng.NextDouble() * GroupJitterSeconds));
        // Looked up again after each wait, since the store may have changed while the task slept.
        ChatGroup& group = *_db.GetGroup(groupId);
        const Packet_Chat reply{AddGroupMessage(group, speaker, ComposeReply(text))};
        // When nobody has the group open, the reply still goes to the user, so that he sees it
        // outside the room.
        _net.SendToUsers(group.OnlineMembers.empty() ? std::vector{_settings.YourUserId} : group.OnlineMembers, reply);
    }
}

void ChatTestBot::MarkUserPrivateSeen(const std::string& friendId) {
    Conversation* conversation = _db.GetConversation(_settings.YourUserId, friendId);
    if (!conversation) return;
    for (ChatMessage& message : conversation->Messages) {
        if (message.FromUserId == _settings.YourUserId) message.State = MessageState::Seen;
    }
    conversation->RecomputeUnread();
    conversation->IsDirty = true;
    // The id is 0 because the notice covers the whole conversation and not a single message.
    _net.SendToUser(_settings.YourUserId, Packet_Chat{ToUser(friendId, 0, ChatAction::Seen)});
}

// Does not mark the conversation dirty itself: PrivateReply calls MarkUserPrivateSeen just before,
// which does.
void ChatTestBot::SendReaction(const std::string& friendId, MessageId id) {
    ChatMessage notice = ToUser(friendId, id, ChatAction::AddReaction);
    Conversation* conversation = _db.GetConversation(_settings.YourUserId, friendId);
    ChatMessage* stored = conversation ? FindMessage(conversation->Messages, id) : nullptr;
    // If the message is no longer stored, the reaction goes into the notice alone. Otherwise the
    // stored message takes it and the notice carries that message's whole list.
    SetReaction(stored ? *stored : notice, friendId, _rng.Pick(ReactionEmojis));
    if (stored) notice.Reactions = stored->Reactions;
    _net.SendToUser(_settings.YourUserId, Packet_Chat{notice});
}

// The conversation is found by the sender, so the message must come from a friend and not from the
// user.
void ChatTestBot::StorePrivate(const ChatMessage& message) {
    Conversation& conversation = _db.GetOrCreateConversation(_settings.YourUserId, message.FromUserId);
    conversation.Messages.push_back(message);
    conversation.RecomputeUnread();
    conversation.IsDirty = true;
}

ChatMessage ChatTestBot::ToUser(const std::string& from, MessageId id, ChatAction action) const {
    return ChatMessage::Create(id, "", from, _settings.YourUserId, action, false, "", _clock.UtcNow());
}

ChatMessage ChatTestBot::NewPrivateMessage(const std::string& from, const std::string& text, MessageState state) {
    ChatMessage message = ToUser(from, _ids.NewId(from), ChatAction::Send);
    message.Text = text;
    message.SenderName = from;
    message.State = state;
    return message;
}

// The result refers into group.Messages, so it holds only until that vector next changes; copy it
// before adding another message or waiting.
const ChatMessage& ChatTestBot::AddGroupMessage(ChatGroup& group, const std::string& from, const std::string& text) {
    ChatMessage& message = group.Messages.emplace_back(
        ChatMessage::Create(_ids.NewId(from), text, from, "", ChatAction::Send, true, group.GroupId, _clock.UtcNow()));
    message.SenderName = from;
    message.State = MessageState::Sent;
    group.IsDirty = true;
    return message;
}

bool ChatTestBot::IsFriend(const std::string& userId) const {
    return std::ranges::count(_friendSet, userId) > 0;
}

std::string ChatTestBot::NextFriend(const std::string& current) {
    std::vector<std::string> others = _friendSet;
    std::erase(others, current);
    return others.empty() ? current : _rng.Pick(others);
}

// The order of the tests matters: "ok?" is short but gets an answer to a question, because the
// question mark is checked first. An empty text, as a message with only media may have, counts as
// short. Of the rest, about one in four is quoted back, cut to EchoLength.
std::string ChatTestBot::ComposeReply(const std::string& incoming) {
    const std::string text = Trim(incoming);
    if (text.ends_with('?')) return _rng.Pick(Answers);
    if (Utf16Length(text) <= ShortTextLength) return _rng.Pick(ShortReplies);
    if (_rng.Next(4) != 0) return _rng.Pick(Replies);
    return fmt::format("You said: \"{}\" — got it!", Shorten(text, EchoLength));
}

}  // namespace pelmix::chat
