// A signed-in client with bare pages in place of the shell and the lobby, and features that note what they are told.
#pragma once

#include <gmock/gmock.h>

#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "testing/client/offline_client.h"
#include "testing/client/stub_game.h"

namespace pelmix {

// One object plays four features and turns the calls into plain fields that a test can compare. An
// empty Bar means hidden, and an empty VoiceRoom means that no voice room is joined.
struct NotingFeatures : IWaitingRoom, IInGameBar, IVoice, IShooter {
    std::string RoomId() const override { return Room; }
    void SetRoomId(std::string id) override { Room = std::move(id); }
    void SetRoomFromSession(const RoomRecord& session) override { Room = session.room.Roomid; }
    void ShowButtons(bool chat, bool mic) override {
        // Chat without mic gives "bar chat". With neither it is "bar", which still differs from
        // the empty text of a hidden bar.
        Bar = std::string("bar") + (chat ? " chat" : "") + (mic ? " mic" : "");
    }
    void HideBar() override { Bar.clear(); }
    void JoinRoom(const std::string& id) override { VoiceRoom = id; }
    void Disconnect() override { VoiceRoom.clear(); }
    void SetDefaultAddress(const std::string& address) override { VoiceServer = address; }
    bool EnsureVoiceServerAddress(const std::string& address, uint16_t port) override {
        // Joined the way an address with a port is written, so both ways of setting the voice
        // server can be compared as one text.
        VoiceServer = address + ":" + std::to_string(port);
        return false;
    }
    void ForceEndMatch() override { MatchEnded = true; }

    std::string Room;
    std::string Bar;
    std::string VoiceRoom;
    std::string VoiceServer;
    bool MatchEnded = false;
};

class CoreTest : public testing::Test {
protected:
    // The id that App.LogIn() signs in with when a test names no other.
    static constexpr char Me[] = "1001";

    CoreTest() {
        // Pages and features are in place before LogIn at the end, because the login already opens
        // home.
        Client.AddPage(Home, {.type = PageType::Home, .isProtected = true});
        Client.AddPage(RoomList, {.type = PageType::RoomList});
        Client.AddPage(Room, {.type = PageType::Room});
        // Each cast picks one interface of the same object.
        Client.Install(static_cast<IWaitingRoom&>(Features));
        Client.Install(static_cast<IInGameBar&>(Features));
        Client.Install(static_cast<IVoice&>(Features));
        Client.Install(static_cast<IShooter&>(Features));
        App.LogIn();
    }

    static SessionUser Member(std::string id, bool spectator = false) {
        // Players share seat 0 and spectators have -1; a test that depends on different seats must
        // set them itself.
        return {
            .Profile = {.Name = "name " + id, .UserId = id}, .IsSpectator = spectator, .SeatIndex = spectator ? -1 : 0};
    }

    static RoomRecord RoomOf(std::string id, std::vector<SessionUser> users, RoomStatus status = RoomStatus::InRoom,
                             std::string type = "foursome") {
        RoomRecord room{.IpAddress = "127.0.0.1", .Port = 7778, .roomStatus = status, .users = std::move(users)};
        room.room.Roomid = std::move(id);
        room.room.roomType = std::move(type);
        return room;
    }

    static Net_RoomOrGameData Game(std::vector<SessionUser> users, const std::string& type = "foursome") {
        // The type goes into both the room and the game data. Tests that need a bare room update
        // set GameData to null afterwards.
        return {.Type = RoomDataType::GameData,
                .RoomData = RoomOf("77", std::move(users), RoomStatus::InGame, type),
                .GameData = DataHolder{.type = type}};
    }

    StubTable& Table(std::string_view type = "foursome") {
        // The cast holds because the fixture installs stub games; a type that is not installed has
        // no table to dereference.
        return static_cast<StubTable&>(*Client.Games().TableOf(type));
    }

    /// From the bottom up, with the hidden pages in brackets: "[home] [room] foursome".
    std::string Stack() const {
        QStringList names;
        for (const PageManager* page : Client.Pages().PageList) {
            const Screen& screen = page->GetScreen();
            names.append(screen.IsActive() ? screen.Name() : "[" + screen.Name() + "]");
        }
        return ToStd(names.join(u' '));
    }

    // App comes first, since Client refers into it and the screens are built from Client. They are
    // destroyed in the reverse order, before App.
    OfflineClient App{{StubGame("foursome", "چهارنفره"), StubGame("nightly", "شبانه")}};
    ClientCode& Client = App.Client;
    NotingFeatures Features;
    ClientScreen Home{Client, "home", {}};
    ClientScreen RoomList{Client, "list", {}};
    ClientScreen Room{Client, "room", {}};
};

}  // namespace pelmix
