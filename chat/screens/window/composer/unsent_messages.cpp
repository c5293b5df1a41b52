/*
 * Keeps one user's list in memory and writes the whole of it to the file whenever a call has
 * changed it. EnsureLoadedFor or Of must name the user first, because the other calls work on
 * whichever list was loaded last. Messages go in at the back and leave from the front once there
 * are too many, so the order of the list is the order of sending.
 */
#include "chat/screens/window/composer/unsent_messages.h"

#include <algorithm>

#include "platform/json/json.h"

namespace pelmix::chat {

namespace {

// The recipient alone tells a private conversation, as only the user's own messages are kept here.
bool IsIn(const ChatMessage& message, bool isGroup, const std::string& peerId) {
    return message.IsGroupMessage == isGroup && (isGroup ? message.GroupId : message.ToUserId) == peerId;
}

}  // namespace

struct UnsentFile {
    std::vector<ChatMessage> messages;
};
PELMIX_RECORD(UnsentFile, "UnsentMessages.Data", messages);

void UnsentMessages::EnsureLoadedFor(const std::string& userId) {
    // When the file does not turn to another user, the list stays as it is, so messages still
    // waiting in this run are not marked failed.
    if (!_file.TurnTo(userId)) return;
    _messages = _file.Read<UnsentFile>().messages;
    for (ChatMessage& message : _messages) {
        // Not saved here, since reading the file again would give the same result.
        if (message.State == MessageState::Pending) message.State = MessageState::Failed;
    }
}

void UnsentMessages::Add(const ChatMessage& message) {
    // An id that is held already keeps its entry and its state.
    if (Holds(message.Id) || !message.MediaData.empty()) return;
    _messages.push_back(message);
    _messages.back().State = MessageState::Pending;
    // The 101st message pushes out the one added first.
    if (_messages.size() > MaxKept) _messages.erase(_messages.begin());
    Save();
}

void UnsentMessages::MarkFailed(MessageId id) {
    const auto found = std::ranges::find(_messages, id, &ChatMessage::Id);
    if (found == _messages.end() || found->State == MessageState::Failed) return;
    found->State = MessageState::Failed;
    Save();
}

void UnsentMessages::Forget(MessageId id) {
    // Nothing is written when the id was not held, so a caller need not check first.
    if (std::erase_if(_messages, [id](const ChatMessage& message) { return message.Id == id; }) > 0) Save();
}

void UnsentMessages::ForgetConversation(bool isGroup, const std::string& peerId) {
    if (std::erase_if(_messages, [&](const ChatMessage& message) { return IsIn(message, isGroup, peerId); }) > 0) {
        Save();
    }
}

bool UnsentMessages::Holds(MessageId id) const {
    return std::ranges::find(_messages, id, &ChatMessage::Id) != _messages.end();
}

std::vector<ChatMessage> UnsentMessages::In(bool isGroup, const std::string& peerId) const {
    std::vector<ChatMessage> found;
    std::ranges::copy_if(_messages, std::back_inserter(found),
                         [&](const ChatMessage& message) { return IsIn(message, isGroup, peerId); });
    return found;
}

void UnsentMessages::Save() const {
    _file.Write(UnsentFile{_messages});
}

}  // namespace pelmix::chat
