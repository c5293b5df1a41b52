// A chat connection without a network, with the test in the server's place.
#pragma once

#include "chat/service/client/chat_network_client.h"

namespace pelmix::chat {

// Takes the packets of that type out of the list.
template <class Wanted>
std::vector<Wanted> TakePackets(std::vector<Packet>& packets) {
    std::vector<Wanted> taken;
    std::erase_if(packets, [&](const Packet& packet) {
        const Wanted* wanted = std::get_if<Wanted>(&packet);
        if (wanted) taken.push_back(*wanted);
        return wanted != nullptr;
    });
    return taken;
}

struct FakeChatConnection final : IChatConnection {
    void Connect(const std::string&, std::uint16_t) override { ++Attempts; }
    void Disconnect() override {
        if (std::exchange(IsOpen, false)) Disconnected();
    }
    bool IsConnected() const override { return IsOpen; }
    int PendingReliableCount() const override { return IsOpen ? Backlog : -1; }
    void Send(const Packet& packet) override {
        if (IsOpen) Sent.push_back(packet);
    }

    void Open() {
        IsOpen = true;
        Connected();
    }
    template <class Wanted>
    std::vector<Wanted> Take() {
        return TakePackets<Wanted>(Sent);
    }

    bool IsOpen = false;
    int Attempts = 0;
    int Backlog = 0;
    std::vector<Packet> Sent;
};

}  // namespace pelmix::chat
