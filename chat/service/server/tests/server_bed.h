// The chat server's logic on a virtual clock, with a store that keeps to memory and connections without a network.
#pragma once

#include "chat/service/server/chat_database.h"
#include "chat/service/server/chat_server_core.h"
#include "chat/service/wire/packet_serializer.h"
#include "platform/async/random.h"
#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "testing/chat/fake_chat_connection.h"

namespace pelmix::chat {

// Stands for both ends of a connection: the server sends through the Peer methods, the test speaks
// through the others. It must be owned by a shared pointer, as Connect does, because it hands
// itself to the server. UserId is only a claim until a login packet was accepted.
struct BedPeer final : Peer, std::enable_shared_from_this<BedPeer> {
    BedPeer(ChatNetworkServer& net, std::uint64_t id, std::string userId) : Net(net), Number(id), UserId(userId) {}

    std::uint64_t Id() const override { return Number; }
    std::string Address() const override { return {}; }
    std::uint16_t Port() const override { return 0; }
    bool IsConnected() const override { return IsOpen; }
    int RoundTripMs() const override { return 0; }
    // Decodes a real frame, so the server's packets have to survive the wire format here too.
    // Packets are recorded even after the peer was closed.
    void Send(SharedBytes frame, Delivery, std::uint8_t) override {
        Inbox.push_back(PacketSerializer::Unframe(*frame).value());
    }
    // What has not been taken counts as not acknowledged.
    std::size_t Backlog() const override { return Inbox.size(); }
    // Only lowers the flag. The server hears of the end when the test calls Leave, which lets a
    // test delay that report.
    void Disconnect() override { IsOpen = false; }
    void Abort() override { IsOpen = false; }

    void Say(const Packet& packet) { Net.OnReceived(shared_from_this(), PacketSerializer::Frame(packet).value()); }
    void Say(const ChatMessage& message) { Say(Packet_Chat{message}); }
    void Leave() {
        IsOpen = false;
        Net.OnDisconnected(shared_from_this());
    }

    template <class Wanted>
    std::vector<Wanted> Take() {
        // Packets of other types stay in the inbox, keep their order and still count towards the
        // backlog.
        return TakePackets<Wanted>(Inbox);
    }
    // The actions of the chat packets that have come since the last call.
    std::vector<ChatAction> TakeActions() {
        std::vector<ChatAction> actions;
        for (const Packet_Chat& chat : Take<Packet_Chat>()) actions.push_back(chat.Message->Action);
        return actions;
    }

    // A message of this user: private, or to the group when `peerId` starts with '#'.
    ChatMessage Message(ChatAction action, const std::string& peerId, MessageId id = 0, std::string text = "") const {
        // The id doubles as the time in milliseconds, so a higher id is also a later message.
        const bool isGroup = peerId.starts_with('#');
        return ChatMessage::Create(id, text, UserId, isGroup ? "" : peerId, action, isGroup, isGroup ? peerId : "",
                                   DateTime::FromUnixMilliseconds(id));
    }
    void Do(ChatAction action, const std::string& peerId, MessageId id = 0, std::string text = "") {
        Say(Message(action, peerId, id, text));
    }
    Packet_MessagePage Page(const std::string& peerId, int page = 1, std::optional<MessageId> anchor = {}) {
        ChatMessage request = Message(ChatAction::LoadPage, peerId);
        request.Page = page;
        request.AnchorMessageId = anchor;
        Say(request);
        // The loop is not run here, so the server has to answer within Say itself. Without an
        // answer, at() throws and the test fails.
        return Take<Packet_MessagePage>().at(0);
    }
    std::vector<ConversationPreview> Previews(bool groups = false) {
        Say(Packet_RequestConversations{UserId, groups});
        return Take<Packet_Conversations>().at(0).Items;
    }

    ChatNetworkServer& Net;
    const std::uint64_t Number;
    const std::string UserId;
    bool IsOpen = true;
    std::vector<Packet> Inbox;
};

struct ServerBed {
    // Core receives references to the members declared before it. Keep that order, so that they
    // are built first and destroyed after it.
    explicit ServerBed(const ChatLimits& limits = {}) : Core(Net, Db, Blobs, Loop, Loop, Chance, Tickets, limits) {}

    BedPeer& Connect(const std::string& userId) {
        // Peers are never removed, so the current count is a number not yet used. The reference
        // returned outlives any growth of the vector, which moves only the pointers.
        return *Peers.emplace_back(std::make_shared<BedPeer>(Net, Peers.size(), userId));
    }
    BedPeer& LogIn(const std::string& userId, const std::string& avatar = "") {
        BedPeer& peer = Connect(userId);
        // Signs a valid ticket for whichever id is given. Logging in again under the same id adds
        // a new peer and replaces the user's earlier connection on the server.
        peer.Say(Packet_Login{userId, userId, avatar, Tickets.Sign({userId})});
        return peer;
    }

    VirtualLoop Loop;
    // A fixed seed makes each run repeat the same choices.
    Random Chance{3};
    const TicketSigner Tickets{Loop, "secret"};
    const TemporaryFolder Folder;
    // Open is not called on it, so nothing is loaded from or written to a server.
    ChatDatabase Db{{}, Loop, Loop, Loop};
    // Has no database to fall back on; files go to the temporary folder.
    MediaBlobStore Blobs{Folder.Path(), nullptr, Loop, Loop};
    ChatNetworkServer Net;
    ChatServerCore Core;
    std::vector<std::shared_ptr<BedPeer>> Peers;
};

}  // namespace pelmix::chat
