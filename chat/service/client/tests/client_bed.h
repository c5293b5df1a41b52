// A chat client on a virtual clock, with the test as its server, its app and its screens.
#pragma once

#include <gmock/gmock.h>

#include "chat/service/client/chat_client.h"
#include "chat/service/client/chat_lobby.h"
#include "chat/service/client/screens.h"
#include "platform/async/virtual_loop.h"
#include "testing/chat/fake_chat_connection.h"

namespace pelmix::chat {

// The fakes below write what they are asked into one list.
using Calls = std::vector<std::string>;

// Requests that matter by their order go into the shared list as strings, while records are kept
// whole in Sent, so that a test can read their fields.
struct FakeLobby final : IChatLobby {
    explicit FakeLobby(Calls& calls) : Asked(calls) {}

    const Net_Profile& MyProfile() const override { return Me; }
    void SetMyClan(const std::string& clanId) override { Me.ClanID = clanId; }
    RoomFacts CurrentRoom() const override { return Room; }
    void SendDataToServer(AnyRecord record) override { Sent.push_back(std::move(record)); }
    // The request stays open until the test raises TicketArrives with a ticket, or with an empty
    // text for a refusal.
    Subscription RequestTicket(TextHandler done) override { return TicketArrives.Subscribe(std::move(done)); }
    // Answers inside the call itself, so whatever follows from the typed text has happened by the
    // time the caller goes on.
    void AskText(const std::string&, TextHandler ok) override { ok("typed"); }
    void SetRoomChatUnread(bool unread) override { Unread = unread; }
    std::string ResolveUsername(const std::string& id) const override { return "name of " + id; }
    void OnFollowRequested(const std::string& id) override { Asked.push_back("follow " + id); }
    void OnProfileRequested(const std::string& id) override { Asked.push_back("profile " + id); }
    void OnRecentDeleteRequested(const std::string& id) override { Asked.push_back("forget " + id); }
    void OnFriendRequestAccepted(const std::string& id) override { Asked.push_back("accept " + id); }
    void OnFriendRequestRejected(const std::string& id) override { Asked.push_back("reject " + id); }

    Calls& Asked;
    // The same id that ClientBed gives the client, so both sides agree on who the user is.
    Net_Profile Me{.UserId = "me"};
    RoomFacts Room;
    std::vector<AnyRecord> Sent;
    Event<const std::string&> TicketArrives;
    bool Unread = false;
};

struct FakeWindow final : IChatWindow {
    bool IsOpen() const override { return Open; }
    ChatMode Mode() const override { return ShownMode; }
    void SetMode(ChatMode mode) override { ShownMode = mode; }
    void Close() override { Open = false; }
    bool IsShowingInGameRoom(const std::string& roomId) const override {
        // With the window open on "room" in in-game mode, "room" and the empty id match and "next"
        // does not.
        return Open && ShownMode == ChatMode::InGame && (roomId.empty() || roomId == RoomId);
    }
    void OpenInGame(const std::string& roomId, const std::string&, const std::vector<ChatMessage>& history) override {
        Open = true;
        ShownMode = ChatMode::InGame;
        RoomId = roomId;
        // The given history replaces the lines, so nothing of the room shown before can stay
        // behind unnoticed.
        Lines = history;
    }
    void ReceiveInGameMessage(const ChatMessage& message) override { Lines.push_back(message); }
    void RefreshInGameSubtitle() override {}
    void CloseInGame() override { Open = false; }

    bool Open = false;
    ChatMode ShownMode = ChatMode::PrivateOrGroup;
    std::string RoomId;
    std::vector<ChatMessage> Lines;
};

struct ClientBed : testing::Test {
    ClientBed() { Client.MyUserId = "me"; }

    // Opens the connection and at once plays the server's acceptance, without looking at what the
    // client sent. The previews are the conversations that the server reports with it.
    void LogIn(std::vector<ConversationPreview> previews = {}) {
        Server.Open();
        Server.PacketReceived(Packet_LoginOk{"me", std::move(previews)});
    }

    // The order of these members matters: the lobby keeps a reference to this list, and the client
    // is built from the server, the loop and the random source. Being last, the client is also
    // destroyed first, while they still exist.
    Calls Asked;
    VirtualLoop Loop;
    Random Chance{1};
    FakeChatConnection Server;
    FakeLobby Lobby{Asked};
    FakeWindow Window;
    ChatClient Client{Server, Loop, Loop, Chance};
};

}  // namespace pelmix::chat
