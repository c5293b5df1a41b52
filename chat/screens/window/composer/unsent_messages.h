// The user's own messages that the chat server has not echoed yet, kept on the device in a file for each user, so that
// one sent as the server went away is still in its conversation, marked failed, after the window closed or the app
// ended. A message leaves once the server shows that it has it.
#pragma once

#include <filesystem>
#include <vector>

#include "chat/kit/user_file.h"
#include "chat/service/wire/records.h"

namespace pelmix::chat {

class UnsentMessages {
public:
    // The oldest go first beyond this.
    static constexpr std::size_t MaxKept = 100;

    explicit UnsentMessages(std::filesystem::path folder)
        : _file(std::move(folder), "unsent_", "[UnsentMessages] The unsent messages") {}

    // A missing or damaged file keeps nothing. What a former run left waiting has failed.
    void EnsureLoadedFor(const std::string& userId);
    UnsentMessages& Of(const std::string& userId) {
        EnsureLoadedFor(userId);
        return *this;
    }
    std::filesystem::path PathFor(const std::string& userId) const { return _file.PathFor(userId); }

    // Pending until it fails or leaves. A message that carries its media itself is too big to be kept.
    void Add(const ChatMessage& message);
    void MarkFailed(MessageId id);
    // The server has it.
    void Forget(MessageId id);
    // The conversation was deleted or left: what failed in it goes with it.
    void ForgetConversation(bool isGroup, const std::string& peerId);
    bool Holds(MessageId id) const;
    // Oldest first.
    std::vector<ChatMessage> In(bool isGroup, const std::string& peerId) const;

private:
    void Save() const;

    UserFile _file;
    std::vector<ChatMessage> _messages;
};

}  // namespace pelmix::chat
