// Hokm and its rooms as clients meet them: over UDP, through the whole server and its database. Only the clock is
// virtual.
#include <gmock/gmock.h>

#include <algorithm>
#include <future>

#include "games/cards/hokm/server.h"
#include "platform/log/log_capture.h"
#include "platform/log/log_helper.h"
#include "protocol/game_types.h"
#include "protocol/notice_records.h"
#include "server/hub/server_code.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"
#include "testing/games/room_bed.h"
#include "testing/server/test_server.h"

namespace pelmix {
namespace {

using hokm::Net_HokmCompleteGir;
using Client = ScriptedClient;
using enum RoomActionType;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs;

// Keeps one client per device name and one room, called "room". Sending through `Send`, `Act` or
// `MakeRoom` waits until the server has answered, so a test may read the inbox on the next line.
class ThroughTheServer : public testing::Test {
protected:
    // A second login on a device replaces its client, and references to the old one end there. The
    // new login is complete before the old client is destroyed.
    Client& LogIn(const std::string& device) { return *(Clients[device] = Server.LogIn(device)); }

    // Waits for the disconnection before the client is destroyed, then lets the rooms deal with
    // the absence.
    void Drop(const std::string& device) {
        Clients.at(device)->Send(Net_DisConnect());
        Clients.at(device)->WaitUntilDisconnected();
        Clients.erase(device);
        Settle();
    }

    // Returns when the rooms have done all that was sent or is due, and their answers have arrived.
    void Settle() {
        // The order matters: the first sync brings what was sent to the server, the empty actions
        // then wait behind the work queued in each room, and the last sync collects the answers.
        for (const auto& [device, client] : Clients) client->Sync();
        for (const RoomPtr& room : Server.Code().Rooms().Context().Registry.AllSessions()) {
            std::promise<void> done;
            const std::future<void> served = done.get_future();
            // The promise ends with the action, whether that runs or is dropped.
            room->Run([done = std::move(done)] {});
            // No value is ever set: destroying the promise makes the future ready, which is enough
            // for wait(), while get() would throw.
            served.wait();
        }
        for (const auto& [device, client] : Clients) client->Sync();
    }

    void Send(Client& client, const AnyRecord& record) {
        client.Send(record);
        Settle();
    }
    void Act(Client& client, RoomActionType action, const std::string& target = "", int seat = 0) {
        Send(client, Net_UpdateRoom{action, client.Profile(), "hokm", "room", target, seat});
    }
    // Also serves to change an existing room through `mode`; the room's id and capacity stay
    // fixed.
    void MakeRoom(Client& client, int mode = RoomMode::Create, const char* type = "hokm", int numdast = 1) {
        Send(client, Net_primaryRoom{.roomType = type,
                                     .Mode = mode,
                                     .Modir = client.UserId(),
                                     .Roomid = "room",
                                     .numdast = numdast,
                                     .PlayerGameCapacity = 4});
    }

    // Four people gather, and their game starts by itself.
    void StartHokm() {
        // The first player makes the room before anyone enters it. Players who are already logged
        // in are used again, so a test can call this for several games in a row.
        for (int seat = 0; seat < 4; ++seat) {
            Client& player = Clients.contains(Devices[seat]) ? *Clients[Devices[seat]] : LogIn(Devices[seat]);
            if (seat == 0) MakeRoom(player);
            Act(player, AddToRoom);
            Act(player, SetSeat, "", seat);
            Act(player, SetReady);
        }
    }

    // Needs at least one such record in the inbox, which `ClearInbox` empties.
    static RoomRecord Shown(const Client& client) { return client.Received<Net_RoomOrGameData>().back().RoomData; }
    // Room updates without this game's data are skipped, so the last view may be older than the
    // last record.
    static std::vector<Net_HokmCompleteGir> Views(const Client& client) {
        std::vector<Net_HokmCompleteGir> views;
        for (const auto& sent : client.Received<Net_RoomOrGameData>()) {
            if (const auto* view = sent.GameData.As<Net_HokmCompleteGir>()) views.push_back(*view);
        }
        return views;
    }
    Client& Player(const std::string& userId) {
        return *std::ranges::find_if(Clients, [&](auto& entry) { return entry.second->UserId() == userId; })->second;
    }
    // Reads north's view, as the views name the player on turn. Call it only when someone is on
    // turn and logged in, because `Player` does not check that it found anyone.
    Client& OnTurn() { return Player(Views(*Clients.at("north")).back().hokmnobat); }

    // Makes the client's move, if his last view gives him one.
    void Move(Client& client, const Net_HokmCompleteGir& view) {
        // With four cards down the view may already name the next to lead, but the trick is not
        // yet cleared and a card would be refused.
        if (view.hokmnobat != client.UserId() || view.bargrozamin.size() == 4 || view.playervaraqlist.empty()) return;
        // This key needs no switch in the room, so the hakem can use it in any of these games.
        if (view.selectHokmPanel)
            return Send(client, hokm::Net_activehokmselect{client.UserId(), view.hokmroomid, "vasat"});
        const std::string card = hokm::GetLegalMoves(view.playervaraqlist, view.bargrozamin).back();
        Send(client, hokm::Net_hokmremovevaraq{client.UserId(), card, view.hokmroomid});
    }

    // Gives the last view. The inboxes of the players are emptied on the way.
    Net_HokmCompleteGir PlayToTheEnd(const std::vector<std::string>& devices) {
        // Both the limit and the steps are virtual time. Each step lets due pauses, robots and
        // timeouts run, and `Settle` brings their views in before the next round.
        for (const Duration limit = Time.Now() + 2h; Time.Now() < limit; Time.Advance(500ms), Settle()) {
            for (const std::string& device : devices) {
                Client& client = *Clients.at(device);
                const auto views = Views(client);
                if (views.empty()) continue;
                // The final view stays in this inbox, and players later in the list may still have
                // unread ones.
                if (views.back().endGame) return views.back();
                // Emptied before the move, so that the same view is not answered twice and the
                // views that the move brings are kept. `views` holds copies and stays valid.
                client.ClearInbox();
                Move(client, views.back());
            }
        }
        throw Error("The game does not end");
    }

    static int HokmLevel(const Client& client) { return StaticProfileManager::GetLevel(client.Profile(), 0); }
    // Restarts the server at the first call and merely logs in at later ones, so the level read
    // has outlived the server that credited it. The restart ends all clients, and references to
    // them are invalid afterwards.
    int HokmLevelAfterRestart(const std::string& device) {
        if (!std::exchange(_restarted, true)) {
            Clients.clear();
            Server.Stop();
            Server.Start();
        }
        return HokmLevel(LogIn(device));
    }

    // The position in this list is the seat, so north and south are partners against east and
    // west.
    const std::vector<std::string> Devices = {"north", "east", "south", "west"};
    const LogCapture Quiet;
    // Declared before the server, which keeps a pointer to it. The clients come after the server
    // and so are destroyed before it.
    VirtualLoop Time;
    TestServer Server{{.Time = &Time, .Games = [] { return GameCatalog({hokm::ServerEntry()}); }}};
    std::map<std::string, std::unique_ptr<Client>> Clients;

private:
    bool _restarted = false;
};

TEST_F(ThroughTheServer, AloneInTheQuickMatchOnePlaysAWholeGameWithRobots) {
    Client& me = LogIn("north");
    const int level = HokmLevel(me);
    me.Send(Net_AutoPlayData{.Type = "start", .UserID = me.UserId()});
    // One member waits at first and another joins every five seconds: two at 5 s, three at 10 s,
    // four at 15 s. The clock moves on only after the current size has been reported.
    for (size_t members = 1; members <= 4; ++members) {
        me.Expect<Net_AutoPlayData>([&](auto& group) { return group.AutoPlayUsers.size() == members; });
        if (members < 4) Time.Advance(5s);
    }
    me.Expect<Net_RoomOrGameData>([](auto& update) { return update.Type == RoomDataType::RoomUpdate; });

    const Net_HokmCompleteGir end = PlayToTheEnd({"north"});
    // A hand can give up to three points, so the winner may pass seven: from six, three more make
    // nine.
    EXPECT_GE(std::max(end.numkoltem1, end.numkoltem2), 7);
    // A win adds 30 to the level and a loss takes nothing away.
    EXPECT_EQ(HokmLevelAfterRestart("north"), level + (end.numkoltem1 >= 7 ? 30 : 0));
}

TEST_F(ThroughTheServer, FourPeoplePlayPastBadMovesADropOutAndASpectator) {
    StartHokm();
    const int level = HokmLevel(*Clients["north"]);
    // The first move names the trump and the second leads a card, so one card lies on the table
    // and the next player is on turn.
    for (int moves = 0; moves < 2; ++moves) Move(OnTurn(), Views(OnTurn()).back());

    Client& mover = OnTurn();
    const Net_HokmCompleteGir view = Views(mover).back();
    Client& leader = Player(view.TartibPlayer.at(0));
    const hokm::Cards legal = hokm::GetLegalMoves(view.playervaraqlist, view.bargrozamin);
    const size_t viewsSent = Views(mover).size();
    // For each card of the deck, the mover sends it if it is illegal, the leader sends it out of
    // turn, and the leader sends it in the mover's name, legal ones included.
    for (const std::string& card : hokm::FullDeck()) {
        if (!IsListed(legal, card)) mover.Send(hokm::Net_hokmremovevaraq{mover.UserId(), card, "room"});
        leader.Send(hokm::Net_hokmremovevaraq{leader.UserId(), card, "room"});
        leader.Send(hokm::Net_hokmremovevaraq{mover.UserId(), card, "room"});
    }
    Settle();
    // The clock stands still meanwhile, so no timeout could add a view, and an accepted move would
    // show up as one.
    EXPECT_THAT(Views(mover), SizeIs(viewsSent));

    const hokm::Cards hand = Views(*Clients["east"]).back().playervaraqlist;
    Drop("east");
    const auto back = LogIn("east").Expect<Net_RoomOrGameData>();
    EXPECT_EQ(back.GameData.As<Net_HokmCompleteGir>()->playervaraqlist, hand);
    // The reconnected player finds his old seat as well as his hand.
    EXPECT_EQ(back.RoomData.users.at(1).SeatIndex, 1);

    Client& watcher = LogIn("watcher");
    Send(watcher, Net_Follow{.RoomID = "room", .SenderUserID = watcher.UserId()});
    const Net_HokmCompleteGir end = PlayToTheEnd(Devices);
    const auto watched = Views(watcher);
    // Makes sure that the loop below has a long game to check.
    ASSERT_GT(watched.size(), 30u);
    for (size_t index = 0; index < watched.size(); ++index) {
        EXPECT_THAT(watched[index].playervaraqlist, IsEmpty());
        // The last four views: the deciding card, its trick, the cleared table, the end.
        EXPECT_TRUE(watched[index].vm.empty() || index + 4 >= watched.size());
    }
    // South shares north's side and west east's. The level read from north before play serves as
    // the starting level of both.
    EXPECT_EQ(HokmLevelAfterRestart("south"), level + (end.numkoltem1 > 0 ? 30 : 0));
    EXPECT_EQ(HokmLevelAfterRestart("west"), level + (end.numkoltem2 > 0 ? 30 : 0));
}

// When the hakem holds the trumps his side wins 7 to 0 for two points; when the next seat holds
// them, the other side does for three. The losing total is zero, so the sum is 2 +
// `seatsAfterHakem`.
TEST_F(ThroughTheServer, SevenToNothingScoresTwoForTheHakemAndThreeAgainstHim) {
    for (const int seatsAfterHakem : {0, 1}) {
        StartHokm();
        // Names the trump first, so that the whole deck is dealt before the hands are replaced.
        Move(OnTurn(), Views(OnTurn()).back());
        // Stacks the deck: each seat holds one whole suit, and one of them the trumps.
        const RoomPtr room = Server.Code().Rooms().Context().Registry.GetRoom("room");
        // Runs as the room's own action, in turn with its other work. The captured references stay
        // valid because `Settle` waits for the action before they go out of scope.
        room->Run([&] {
            auto& game = static_cast<hokm::HokmServer*>(room->GameServer())->Truth().Game;
            for (int seat = 0; seat < 4; ++seat)
                game.playervaraqlist[seat] = hokm::CardsOfSuit(hokm::FullDeck(), hokm::Suits[seat]);
            // The remainder wraps the seats: with the hakem at seat 3 and an offset of 1, seat 0
            // holds the trumps.
            game.hokmvaraq = hokm::Suits[(*SeatOf(game, game.hokmhakem) + seatsAfterHakem) % 4];
        });
        Settle();
        const Net_HokmCompleteGir end = PlayToTheEnd(Devices);
        EXPECT_EQ(end.numkoltem1 + end.numkoltem2, 2 + seatsAfterHakem);
    }
}

TEST_F(ThroughTheServer, VotesCancelAndRepeatedExitsBarTheSeat) {
    StartHokm();
    for (const char* voter : {"north", "east", "south"}) {
        // Checked before each vote, so it shows that two votes are not enough and the third
        // cancels.
        EXPECT_EQ(Shown(*Clients["west"]).roomStatus, RoomStatus::InGame);
        Act(*Clients[voter], RequestCancel);
    }
    EXPECT_EQ(Shown(*Clients["west"]).roomStatus, RoomStatus::BackToRoom);

    // Three exits are let through, and the notice comes when west tries to take part again. The
    // game cancelled by votes is not counted against him: his profile shows three.
    for (int exits = 0; exits < 3; ++exits) {
        StartHokm();
        Act(*Clients["west"], ExitGame);
    }
    StartHokm();
    Clients["west"]->ExpectNotice(RoomTexts::ExitPenalty.Text);
    EXPECT_EQ(LogIn("west").Profile().ExsitGame, 3);
}

TEST_F(ThroughTheServer, OnlyTheModeratorRunsTheRoom) {
    Client &first = LogIn("north"), &second = LogIn("east"), &guest = LogIn("south");
    MakeRoom(first);
    for (Client* joiner : {&second, &guest}) Act(*joiner, AddToRoom);
    // A type that this server hosts no game of: the room's record takes it all the same.
    constexpr char otherType[] = "unlisted";
    // The same requests run twice, first from a plain member and then from an admin. At first
    // nothing changes; later the type, the points and the silenced list do, and the removed guest
    // cannot come back, so two users remain.
    const auto runTheRoom = [&] {
        MakeRoom(second, RoomMode::ChangeType, otherType);
        MakeRoom(second, RoomMode::Edit, otherType, 5);
        Act(second, SilentUser, first.UserId());
        Act(second, RemoveFromRoom, guest.UserId());
        Act(guest, AddToRoom);
        // Read from the first player, who stays in the room through both runs.
        const RoomRecord room = Shown(first);
        return std::tuple(room.room.roomType, room.room.numdast, room.SilentList.size(), room.users.size());
    };
    EXPECT_EQ(runTheRoom(), std::tuple("hokm", 1, 0u, 3u));
    Act(first, SetAdmin, second.UserId());
    EXPECT_EQ(runTheRoom(), std::tuple(otherType, 5, 1u, 2u));
    EXPECT_THAT(Shown(guest).BanedList, ElementsAre(guest.UserId()));
}

TEST_F(ThroughTheServer, AFailingRoomLeavesAMaskedReportAndTheOthersCarryOn) {
    StartHokm();
    Client& loner = LogIn("loner");
    // A second room with one person in it, which must not be touched by the failure of the first.
    Send(loner, Net_primaryRoom{.roomType = "hokm",
                                .Mode = RoomMode::QuickStart,
                                .Modir = loner.UserId(),
                                .Roomid = "other",
                                .numdast = 1,
                                .PlayerGameCapacity = 4});
    // The exception is thrown inside the room's action, and the players learn of it by being sent
    // back to the waiting room.
    Server.Code().Rooms().Context().Registry.GetRoom("room")->Run([] { throw Error("broken"); });
    for (const std::string& device : Devices) {
        Clients[device]->Expect<Net_RoomOrGameData>(
            [](auto& sent) { return sent.RoomData.roomStatus == RoomStatus::BackToRoom; });
    }

    const std::vector<std::filesystem::path> reports(
        std::filesystem::directory_iterator(Server.Settings.Rooms.BugFolder), {});
    ASSERT_THAT(reports, SizeIs(1));
    // The id is searched with its quotation marks, so that the same digits inside a longer value
    // do not count.
    EXPECT_THAT(ReadFile(reports[0]).value(), testing::Not(HasSubstr('"' + Clients["north"]->UserId() + '"')));
    // The other room still plays through to its end after the failure.
    EXPECT_TRUE(PlayToTheEnd({"loner"}).endGame);
}

}  // namespace
}  // namespace pelmix
