// The chat's tabs over a real chat client and hub on a virtual clock, with the test as both servers.
#pragma once

#include <gmock/gmock.h>

#include "chat/kit/toast_manager.h"
#include "chat/screens/lists/screen_navigator.h"
#include "chat/service/client/vod_arav_hub.h"
#include "chat/service/feature/app_lobby.h"
#include "testing/chat/fake_chat_connection.h"
#include "testing/client/offline_client.h"

namespace pelmix::chat {

using Ids = std::vector<std::string>;

// Keeps just the last peer it was opened for, and an empty PeerId means closed. The group flag is
// ignored, so a private chat and a group with the same id look alike to it.
struct FakeConversationWindow final : IConversationWindow {
    bool IsOpen() const override { return !PeerId.empty(); }
    bool IsOpenFor(const std::string& peerId, bool) const override { return PeerId == peerId; }
    void Open(const ConversationRow& row) override { PeerId = row.PeerId; }
    void OpenPeer(const std::string& peerId, const std::string&, bool) override { PeerId = peerId; }
    void Close() override { PeerId.clear(); }
    // Kept apart from PeerId, so a test can tell a row handed to an open window from a window
    // being opened. Close leaves it as it is.
    void AdoptRow(const ConversationRow& row) override { Adopted = row.PeerId; }
    void ForgetUnsent(const std::string&, bool) override {}
    void SetHeaderTitleExternal(const std::string&) override {}
    void SetPeerPresenceHint(const std::string&, PelmixPlayerStatus, const std::string&) override {}
    void RefreshStatusSubtitle() override {}

    ChatMode Mode() const override { return ChatMode::PrivateOrGroup; }
    void SetMode(ChatMode) override {}
    bool IsShowingInGameRoom(const std::string&) const override { return false; }
    void OpenInGame(const std::string&, const std::string&, const std::vector<ChatMessage>&) override {}
    void ReceiveInGameMessage(const ChatMessage&) override {}
    void RefreshInGameSubtitle() override {}
    void CloseInGame() override {}

    std::string PeerId;
    std::string Adopted;
};

struct ListsBed : testing::Test {
    ListsBed() {
        Chat.MyUserId = "me";
        // Lets tests use made-up peers without first making them friends. A test about the gate
        // turns it on itself.
        Chat.FriendGateEnabled = false;
        List.SetWindow(&Window);
        Hub.SetChatList(&List);
        Hub.SetPlayerList(&Players);
        App.LogIn();
        App.Client.AddPage(Navigator);
        Navigator.Show();
        // The connection opens last, when the lists, the window and the page are already attached
        // to hear what it brings.
        Server.Open();
    }

    // Counted back from the virtual clock, so Ago({}) is the present moment and ages stay exact
    // however long a test runs.
    std::string Ago(Duration age) { return (App.Loop.UtcNow() - age).ToFullString(); }

    // Each is an hour older than the one before.
    std::vector<ConversationPreview> Previews(const Ids& peerIds, bool isGroup = false) {
        // The number of previews so far sets the age: the first is 1 hour old, the third 3 hours.
        // The order of the ids is thus also newest to oldest.
        std::vector<ConversationPreview> previews;
        for (const std::string& id : peerIds)
            previews.push_back({isGroup, id, "name " + id, "سلام", Ago(1h * (previews.size() + 1))});
        return previews;
    }

    // Moves past the settle time, so that work put off until then is done before the test goes on.
    // A test about that interval must send Packet_LoginOk itself.
    void LogIn(std::vector<ConversationPreview> previews) {
        Server.PacketReceived(Packet_LoginOk{"me", std::move(previews)});
        App.Loop.Advance(ChatClient::FriendSettleSeconds);
    }

    void Receive(ChatMessage message) {
        // Replaces any date the caller set, which makes the message newer than every row made by
        // Previews.
        message.DateUtc = Ago({});
        Server.PacketReceived(Packet_Chat{std::move(message)});
    }

    void ReceiveFrom(const std::string& peerId, ChatAction action = ChatAction::Send) {
        Receive({.Text = "تازه", .FromUserId = peerId, .ToUserId = "me", .Action = action});
    }

    // Reads the private rows as the search has filtered them; groups are not included.
    Ids Shown() const {
        Ids ids;
        for (const ConversationRow& row : List.VisiblePrivateRows()) ids.push_back(row.PeerId);
        return ids;
    }

    // To whom that action has been sent since the last call.
    Ids TakeSent(ChatAction action) {
        Ids ids;
        // Takes chat packets of every action, so asking for one action also uses up the others.
        for (const Packet_Chat& chat : Server.Take<Packet_Chat>()) {
            if (chat.Message->Action == action) ids.push_back(chat.Message->ToUserId);
        }
        return ids;
    }

    std::string Toast() const { return ToStd(Toasts.Message()); }

    // Members are built in this order and destroyed in reverse. Chat refers to Server, Hub to Chat
    // and List to Hub, so each must come after what it is given.
    OfflineClient App;
    FakeChatConnection Server;
    FakeConversationWindow Window;
    AppLobby Lobby{App.Client};
    ChatClient Chat{Server, App.Loop, App.Loop, App.Chance};
    VodAravHub Hub{{}, Chat, Lobby, App.Loop, App.Loop};
    ToastManager Toasts{App.Loop, App.Loop};
    ChatListManager List{App.Client, Chat, Hub, Toasts};
    PlayerListManager Players{App.Loop, App.Loop};
    ScreenNavigator Navigator{App.Client, Chat, Hub, List, Players};
};

}  // namespace pelmix::chat
