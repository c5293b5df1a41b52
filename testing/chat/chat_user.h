// The real chat client without screens, over real UDP, for tests to script.
#pragma once

#include <algorithm>

#include "chat/service/client/chat_client.h"
#include "platform/async/virtual_loop.h"

namespace pelmix::chat {

// Its friend gate is off. It only receives while it waits, and every wait throws after a minute.
class ChatUser {
public:
    // Sends the login, and does not wait for its answer.
    ChatUser(std::uint16_t port, const std::string& userId, const std::string& ticket);

    // Waits for the first such packet and takes it out of the inbox.
    template <class Wanted>
    Wanted Expect(std::type_identity_t<std::function<bool(const Wanted&)>> matches = {}) {
        const auto fits = [&](const Packet& packet) {
            const Wanted* wanted = std::get_if<Wanted>(&packet);
            return wanted && (!matches || matches(*wanted));
        };
        PollUntil([&] { return std::ranges::any_of(Inbox, fits); }, TypeOf<Wanted>().ShortName());
        const auto found = std::ranges::find_if(Inbox, fits);
        Wanted packet = std::get<Wanted>(std::move(*found));
        Inbox.erase(found);
        return packet;
    }
    ChatMessage ExpectMessage(ChatAction action);

    // Sends a new message, and waits until the server has stored it.
    ChatMessage Write(const std::string& peerId, const std::string& text, bool isGroup = false);
    Packet_MessagePage Page(const std::string& peerId, int page, bool isGroup = false);
    // Returns when the server has handled all that was sent.
    void Sync();
    void PollUntil(const std::function<bool()>& condition, std::string_view what);

    VirtualLoop Loop;
    Random Chance = Random::FromEntropy();
    ChatNetworkClient Network{Loop};
    ChatClient Client{Network, Loop, Loop, Chance};
    std::vector<Packet> Inbox;

private:
    Subscription _listening;
};

}  // namespace pelmix::chat
