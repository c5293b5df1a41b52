/*
 * Runs a server with several clients and follows what the relay passes on, to whom and on which
 * channel. ShooterProbe clients behave like the game, while raw and rogue ones send whatever a
 * test likes, so the server's refusals show in its own state and in what the others receive. Where
 * nothing should happen, a test lets the session settle before it looks, since there is no event
 * to wait for. The clients' side is tested as well: which words of the server they take, and what
 * they hold back for later.
 */
#include "platform/async/virtual_loop.h"
#include "shooter/net/keys.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// Builds a table in place for the many events below. Entries are set in order, so a repeated key
// would keep its last value.
PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

class RelayTest : public ShooterSessionTest {
protected:
    // The room must exist before anyone can join it, so the host stays declared first. Joining one
    // after the other also fixes the actor numbers, and the rogue test counts on the first player
    // being 3.
    RelayTest() : host(Creator()), first(Joiner("First")), second(Joiner("Second")) {}

    // These refer to probes that the fixture owns.
    ShooterProbe& host;
    ShooterProbe& first;
    ShooterProbe& second;
};

TEST_F(RelayTest, SnapshotsAndActionsReachEveryOtherPlayerStampedWithTheirSender) {
    for (int i = 0; i < 20; ++i) {
        first.SendSnapshot();
        first.SendAction();
    }
    // Actions are reliable, so all 20 must arrive. Snapshots may be lost or overtaken on their
    // sequenced channel, so for them only the order and at least one arrival are required.
    ASSERT_TRUE(Until([&] { return second.CountFrom(EventCode::PlayerRpcEvent, first.Actor()) == 20; }));
    ASSERT_TRUE(Until([&] { return host.CountFrom(EventCode::PlayerRpcEvent, first.Actor()) == 20; }));
    EXPECT_EQ(second.ActionsOutOfOrder(), 0);
    EXPECT_EQ(second.SnapshotsOutOfOrder(), 0);
    EXPECT_GT(second.CountFrom(EventCode::PlayerSnapshotEvent, first.Actor()), 0);
    // The sender handles his own once, at once, and never gets it back.
    EXPECT_EQ(first.CountFrom(EventCode::PlayerRpcEvent, first.Actor()), 0);
    // An event that the client handles itself carries no stamp, and its sender reads as 0. The 20
    // found here are therefore his own, and the 0 above shows that the server sent none back.
    EXPECT_EQ(first.CountFrom(EventCode::PlayerRpcEvent, 0), 20);
}

TEST_F(RelayTest, SnapshotsKeepToTheSequencedChannelAndEverythingElseToTheReliableOne) {
    // A raw client is used because it records the channel of each message next to the message
    // itself.
    RawClient& watcher = AddRaw();
    watcher.SendEvent(EventCode::ClientRegisterEvent, Table({{"nickName", std::string("Watcher")}}));
    watcher.SendEvent(EventCode::JoinRoomRequestEvent, PropertyTable());
    // Host, first, second and the watcher make four. Sent any sooner, the two events could miss
    // the watcher.
    ASSERT_TRUE(Until([&] { return Server.RoomState.GetHumanPlayerCount() == 4; }));
    // Messages and channels are matched by position, so both lists have to be cleared together.
    watcher.Received.clear();
    watcher.Channels.clear();
    first.SendSnapshot();
    first.SendAction();
    ASSERT_TRUE(Until([&] { return watcher.Received.size() == 2; }));
    for (size_t i = 0; i < 2; ++i) {
        // The two travel on different channels and may arrive in either order, so each is
        // recognised by its code and not by its place.
        const bool snapshot = watcher.Received[i].Code == EventCode::PlayerSnapshotEvent;
        EXPECT_EQ(watcher.Channels[i],
                  snapshot ? zv_LiteNetTransport::SequencedChannel : zv_LiteNetTransport::ReliableChannel);
        EXPECT_EQ(watcher.Received[i].Table->ReadInt32(SenderActorKey, 0), first.Actor());
    }
}

TEST_F(RelayTest, HealthGoesToTheOthersOnceAndATargetedEventToItsActorOnly) {
    first.SendEvent(
        EventCode::HealthEvent,
        Table({{"cmd", int32_t{1}}, {"viewId", first.ViewId()}, {"actor", first.Actor()}, {"health", int32_t{80}}}));
    // Aimed at the second player, so the host must see nothing of it. The event still carries its
    // sender's stamp, by which it is counted below.
    first.Session().Transport.SendEventToActor(EventCode::PlayerRpcEvent, Table({{"viewId", first.ViewId()}}),
                                               second.Actor());
    ASSERT_TRUE(
        Until([&] { return second.Count(EventCode::HealthEvent) == 1 && host.Count(EventCode::HealthEvent) == 1; }));
    ASSERT_TRUE(Until([&] { return second.CountFrom(EventCode::PlayerRpcEvent, first.Actor()) == 1; }));
    // A second copy would come after the first, so the counts are taken again once everything has
    // arrived.
    Settle();
    EXPECT_EQ(host.Count(EventCode::PlayerRpcEvent), 0);
    EXPECT_EQ(second.Count(EventCode::HealthEvent), 1);
}

// A run-over counts by the server's word: the driver's own machine takes it only when the server sends it back, as it
// does once it passed; the others get it once. His kill line of it passes only for a death that the server credited
// to him, once.
TEST_F(RelayTest, ARunOverComesBackToItsDriverFromTheServerAndItsKillLineOnlyForACreditedDeath) {
    first.SendEvent(EventCode::HealthEvent, Table({{"cmd", int32_t{0}},
                                                   {"viewId", second.ViewId()},
                                                   {"actor", second.Actor()},
                                                   {"damage", int32_t{110}},
                                                   {"cause", int32_t{8}},
                                                   {"weapon", int32_t{300}}}));
    // Looks before anything is pumped: had the client applied the hit by itself, as it does with
    // its actions, the event would already be counted.
    EXPECT_EQ(first.Count(EventCode::HealthEvent), 0) << "taken before the server's word";
    ASSERT_TRUE(Until([&] {
        // Counting by sender shows that this copy came through the server, since only the server
        // adds the stamp.
        return first.CountFrom(EventCode::HealthEvent, first.Actor()) == 1 &&
               second.CountFrom(EventCode::HealthEvent, first.Actor()) == 1;
    }));
    Settle();
    EXPECT_EQ(first.Count(EventCode::HealthEvent), 1);
    EXPECT_EQ(second.Count(EventCode::HealthEvent), 1);

    std::vector<std::string> feed;
    // Collects the lines as the second player's client shows them, so a line that the server holds
    // back never gets here.
    second.Session().Network.KillFeed = [&](const PropertyTable& line) { feed.push_back(line.ReadString("left")); };
    const PropertyTable line = Table({{"type", int32_t{0}},
                                      {"left", first.Session().Network.NickName()},
                                      {"right", second.Session().Network.NickName()}});
    // The run-over has passed, but no death has been credited yet, so the server has nothing to
    // match this line with.
    first.SendEvent(EventCode::KillFeedEvent, line);
    Settle();
    EXPECT_TRUE(feed.empty()) << "a kill that nobody died of";
    // Credits the first player with one death of the second, under the same name that the line
    // carries on its right side.
    Server.Kills.Note(first.Actor(), second.Session().Network.NickName(), Server.Now());
    // Sends the line twice for the one credited death. The first copy uses the credit up, and the
    // second finds none.
    for (int i = 0; i < 2; ++i) first.SendEvent(EventCode::KillFeedEvent, line);
    ASSERT_TRUE(Until([&] { return feed.size() == 1; }));
    Settle();
    EXPECT_EQ(feed.size(), 1u) << "one death, one line";
}

TEST_F(RelayTest, ARogueClientChangesNothingOfAnotherPlayerOrOfTheRoom) {
    RawClient& rogue = AddRaw();
    rogue.SendEvent(EventCode::ClientRegisterEvent, Table({{"nickName", std::string("Rogue")}}));
    rogue.SendEvent(EventCode::JoinRoomRequestEvent, PropertyTable());
    ASSERT_TRUE(Until([&] { return Server.RoomState.GetHumanPlayerCount() == 4; }));
    const PropertyTable roomBefore = RoomProperties();
    // Returns a copy of the properties as they are on the server. A reference would change along
    // with them, and the comparison at the end would hold whatever the rogue had done.
    const auto propertiesOf = [&](ShooterProbe& probe) {
        return *Server.RoomState.GetPlayer(probe.Actor())->CustomProperties;
    };
    const PropertyTable firstBefore = propertiesOf(first);
    // The probes received a join answer of their own while the fixture set them up. Without this
    // it would be taken for a forged one below.
    for (auto& probe : Probes) probe->ClearRecent();

    // Every code that only the server may send, broadcast and aimed at one player.
    for (const int code : {3, 4, 5, 101, 208, 209, 210, 211, 212, 213, 219, 223, 224, 225, 226, 228, 229, 231}) {
        // One table carries the fields that various server messages are read for, such as another
        // actor number, a state and a huge count, so every forged code has something to do harm
        // with.
        const auto forged = Table({{"actorNumber", int32_t{7}},
                                   {"reconnect", true},
                                   {"state", int32_t{3}},
                                   {"count", int32_t{2147483647}},
                                   {"joinFailed", true}});
        rogue.SendEvent(static_cast<uint8_t>(code), forged);
        rogue.SendTargeted(first.Actor(), static_cast<uint8_t>(code), forged);
    }
    // Objects of another player.
    rogue.SendEvent(EventCode::SpawnEvent, Table({{"viewId", first.ViewId()}, {"actor", first.Actor()}}));
    rogue.SendEvent(EventCode::DestroyEvent, Table({{"viewId", first.ViewId()}}));
    // By the numbering of views, 101000 belongs to actor 1, so this is yet another owner than the
    // player above.
    rogue.SendEvent(EventCode::DestroyEvent, Table({{"viewId", int32_t{100000 + 1000}}}));
    rogue.SendTargeted(first.Actor(), EventCode::PlayerSnapshotEvent, Table({{"viewId", second.ViewId()}}));
    // The room's authority keys, another player's properties, another's client id.
    rogue.SendEvent(EventCode::RoomPropertiesEvent,
                    Table({{"properties", std::make_shared<PropertyTable>(Table({{"WaitingState", int32_t{1}},
                                                                                 {"rTs1", int32_t{99}},
                                                                                 {"rPsw", std::string("x")},
                                                                                 {"roomHostActor", int32_t{9}}}))}}));
    // Names the first player as the owner of the change. The server must go by the connection it
    // came from, and his properties are compared with the earlier copy below.
    rogue.SendEvent(EventCode::PlayerPropertiesEvent,
                    Table({{"actorNumber", first.Actor()},
                           {"properties", std::make_shared<PropertyTable>(Table({{"Kills", int32_t{50}}}))}}));
    rogue.SendEvent(
        EventCode::ClientRegisterEvent,
        Table({{"nickName", std::string("Thief")}, {"clientId", first.Session().Lobby.ResolveNetworkClientId()}}));
    // A table nested 10,000 deep and a count of 2^31-1.
    std::string deep = "\x01\xCB";
    // Each layer is nine bytes, given by number because it contains zeros. With two bytes in front
    // and four behind, the message has 2 + 10,000 × 9 + 4 = 90,006 bytes.
    for (int i = 0; i < 10000; ++i) deep += std::string("\x01\0\0\0\x01\x02\0k\x12", 9);
    rogue.Send(deep + std::string(4, '\0'));
    rogue.Send(std::string("\x01\xCB\xFF\xFF\xFF\x7F", 6));
    // 10,000 actions for views that do not exist.
    for (int i = 0; i < 10000; ++i) {
        // Every action names another view, so entries held for them couldn't replace each other.
        // If receivers kept them all, their store would grow with the flood; its limit is checked
        // on every probe below.
        rogue.SendEvent(EventCode::PlayerRpcEvent, Table({{"viewId", 500000 + i}, {"cmd", int32_t{5}}}));
    }
    // The flood needs longer than the usual wait. Looking too early would pass simply because the
    // events hadn't been handled yet.
    Settle(1s);

    EXPECT_EQ(RoomProperties(), roomBefore);
    EXPECT_EQ(propertiesOf(first), firstBefore);
    EXPECT_FALSE(ServerLobby().IsMatchStarted());
    // Neither the forged room key nor a forged message may have moved the host's role.
    EXPECT_EQ(ServerLobby().GetRoomHostActor(), host.Actor());
    EXPECT_EQ(first.Actor(), 3);
    EXPECT_TRUE(first.Session().Transport.IsClientConnected());
    for (auto& probe : Probes) {
        // A forged join answer with actor number 7, if taken, would make the client believe it was
        // someone else.
        EXPECT_EQ(probe->Session().RoomState.LocalActorNumber(), probe->Actor());
        EXPECT_LE(probe->Session().Transport.PendingCustomizerActionCount(),
                  zv_LiteNetTransport::MaxPendingCustomizerActions);
        // These are the codes that would have changed a client's world. The rogue's harmless
        // actions may arrive and are not listed.
        for (const auto& arrival : probe->Recent()) {
            EXPECT_FALSE(arrival.Code == EventCode::SpawnEvent || arrival.Code == EventCode::DestroyEvent ||
                         arrival.Code == EventCode::MatchEndEvent || arrival.Code == EventCode::JoinInfo ||
                         arrival.Code == EventCode::MatchStateEvent)
                << int(arrival.Code) << " reached " << probe->Actor();
        }
    }
    // And play goes on.
    second.SendAction();
    EXPECT_TRUE(Until([&] { return first.CountFrom(EventCode::PlayerRpcEvent, second.Actor()) == 1; }));
}

TEST_F(RelayTest, OnlyTheHostChangesTheRoomsSettingsAndOnlyBeforeTheStart) {
    // Reads the server's copy afresh at each call, so it can be used inside Until.
    const auto goal = [&] { return RoomProperties().ReadInt32("rG", 0); };
    // A joiner changes nothing of the room; the host changes its settings, never its scores.
    first.Session().Network.SetRoomProperties(Table({{"rG", int32_t{1}}, {"rFf", true}}));
    // One event holds an allowed setting and a forbidden score. The goal becomes 40 while the
    // score stays, so a change is filtered key by key and not refused as a whole.
    host.Session().Network.SetRoomProperties(Table({{"rG", int32_t{40}}, {"rTs2", int32_t{5}}}));
    ASSERT_TRUE(Until([&] { return goal() == 40; }));
    // The fallback is -1 so that a missing score can't pass for an untouched one of 0.
    EXPECT_EQ(RoomProperties().ReadInt32("rTs2", -1), 0);
    EXPECT_FALSE(ReadRoomBool(RoomProperties().Find("rFf")));
    ASSERT_TRUE(
        Until([&] { return second.Session().RoomState.CurrentRoom()->CustomProperties->ReadInt32("rG", 0) == 40; }));
    // Values out of their range, and scenes that the server does not have, are refused.
    host.Session().Network.SetRoomProperties(Table({{"rG", int32_t{-5}}, {"rLn", std::string("../../etc/passwd")}}));
    Settle();
    EXPECT_EQ(goal(), 40);
    EXPECT_EQ(RoomProperties().ReadString("rLn"), "Sangar");
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return ServerLobby().IsMatchStarted(); }));
    // The goal would be valid and comes from the host. Only the started match stands against it.
    host.Session().Network.SetRoomProperties(Table({{"rG", int32_t{2}}}));
    Settle();
    EXPECT_EQ(goal(), 40);
}

// Each served request makes every player in the match send his player again, so one client
// repeating it could load all the others.
TEST_F(RelayTest, AResyncRequestIsServedOnceASecond) {
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return first.Session().Lobby.IsMatchStarted(); }));
    for (int i = 0; i < 5; ++i) {
        first.SendEvent(EventCode::ResyncSpawnsRequestEvent, Table({{"targetActor", first.Actor()}}));
    }
    // Of the five requests only the first gets through. The count is read again after settling, in
    // case the rest were merely late.
    ASSERT_TRUE(Until([&] { return second.RoomEventsSeen(EventCode::ResyncSpawnsRequestEvent) == 1; }));
    Settle();
    EXPECT_EQ(second.RoomEventsSeen(EventCode::ResyncSpawnsRequestEvent), 1);
    // Moves the clock past the one-second limit, after which the same player is served again and
    // the count reaches 2.
    Clock.Skip(std::chrono::seconds(2));
    first.SendEvent(EventCode::ResyncSpawnsRequestEvent, Table({{"targetActor", first.Actor()}}));
    EXPECT_TRUE(Until([&] { return second.RoomEventsSeen(EventCode::ResyncSpawnsRequestEvent) == 2; }));
}

TEST_F(RelayTest, AReceiverThatConfirmsNothingIsDroppedInsteadOfQueuedFor) {
    // Polled here until it is in the room, and never again.
    RogueProbe silent(Server.Transport.Port());
    // Polls the silent client along with the rest of the session. Once the test goes back to plain
    // Until, the client confirms nothing more while its connection still looks open to the server.
    const auto pollSilent = [&](const std::function<bool()>& done) {
        return Until([&] {
            silent.Poll();
            return done();
        });
    };
    ASSERT_TRUE(pollSilent([&] { return silent.Connected(); }));
    silent.Register("Silent");
    ASSERT_TRUE(pollSilent([&] { return silent.Actor() >= 2; }));
    silent.Join();
    // Kept now, because the silent client isn't polled after it has been admitted and its actor is
    // needed for the server's side.
    const int32_t actor = silent.Actor();
    ASSERT_TRUE(pollSilent([&] { return ServerLobby().IsActorAdmittedToRoom(actor); }));
    int sent = 0;
    // Sends 100 events a step until the server itself drops the silent client. Waiting for its
    // connection to time out would not do, as the number sent is limited below.
    EXPECT_TRUE(Until([&] {
        for (int i = 0; i < 100; ++i, ++sent)
            Server.Transport.SendEvent(EventCode::MatchStateEvent, Table({{"state", sent}}));
        return !Server.Transport.IsActorConnected(actor);
    }));
    // The bound shows that the backlog ended the connection. Had the server queued until a
    // timeout, many more events would have gone out.
    EXPECT_LT(sent, 3 * static_cast<int>(zv_LiteNetTransport::MaxPeerBacklog));
    // A player who does confirm gets every single event, so one stalled receiver costs the others
    // nothing.
    EXPECT_TRUE(Until([&] { return second.Count(EventCode::MatchStateEvent) == sent; }));
    EXPECT_TRUE(second.Session().Transport.IsClientConnected());
}

TEST_F(RelayTest, AClientTakesWhatOnlyTheServerSaysOnlyWithoutASendersStamp) {
    const auto score = Table({{"properties", std::make_shared<PropertyTable>(Table({{"rTs1", int32_t{99}}}))}});
    // The same score with and without a sender's stamp. The stamp marks an event as relayed for a
    // player, and a player has no say over the score, so a client must ignore it.
    PropertyTable stamped = score;
    stamped.Set(std::string(SenderActorKey), second.Actor());
    Server.Transport.SendEventToActor(EventCode::RoomPropertiesEvent, stamped, first.Actor());
    Server.Transport.SendEventToActor(EventCode::RoomPropertiesEvent, score, second.Actor());
    const auto seen = [](ShooterProbe& probe) {
        // Reads the client's own copy of the room, since the server's isn't touched by sending the
        // event directly.
        return probe.Session().RoomState.CurrentRoom()->CustomProperties->ReadInt32("rTs1", 0);
    };
    // The unstamped score went out second. Once it has been taken, the stamped one has had its
    // chance as well, and settling covers a difference between the two connections.
    ASSERT_TRUE(Until([&] { return seen(second) == 99; }));
    Settle();
    EXPECT_EQ(seen(first), 0);
}

// A client shows its own change at once, before the server has confirmed it. An older answer still
// under way must not undo that, but the protection has to end, or the server could no longer
// change the player's team.
TEST_F(RelayTest, APlayersOwnWriteOutlivesAnOlderWordOfTheServerAboutHimAndYieldsOnceItsCopyCaughtUp) {
    auto& network = first.Session().Network;
    const auto team = [](const PlayerPtr& player) { return player->CustomProperties->ReadString(Keys::TeamKey); };
    const auto ownTeam = [&] { return team(first.Session().RoomState.LocalPlayer()); };
    const auto serverTeam = [&] { return team(Server.RoomState.GetPlayer(first.Actor())); };
    // The snapshot asked for before the write is answered after it, with the server's older copy of him.
    first.Session().Lobby.RequestRoomSnapshot();
    // The write goes out while the snapshot is still unanswered, so the answer arrives with the
    // team he had before.
    network.SetPlayerProperties(network.LocalPlayer(), Table({{"Team", std::string("Team2")}}));
    ASSERT_TRUE(Until([&] { return serverTeam() == "Team2"; }));
    Settle();
    // The outdated snapshot has arrived by now and must not have put the old team back.
    EXPECT_EQ(ownTeam(), "Team2");
    EXPECT_EQ(team(host.Session().RoomState.GetPlayer(first.Actor())), "Team2");
    // Once a word of the server shows his write, the server's later words about him hold again (a second snapshot is
    // served a second after the first).
    Settle(1100ms);
    // This answer contains Team2, which tells the client that its write has arrived. From then on
    // the server's word counts again.
    first.Session().Lobby.RequestRoomSnapshot();
    Settle();
    Server.RoomState.SetPlayerProperties(Server.RoomState.GetPlayer(first.Actor()),
                                         Table({{"Team", std::string("Team1")}}), true);
    // Without the confirmation above, this change would look like another outdated copy and be
    // held off.
    EXPECT_TRUE(Until([&] { return ownTeam() == "Team1"; }));
}

TEST_F(RelayTest, ABotBatchIsReadOnlyAsFarAsItsEntries) {
    // The count promises 2^31-1 entries, but only id0, id1 and id300 exist. The first two are read
    // and the one beyond the gap isn't, so the work is bounded by what the batch holds and not by
    // what it claims.
    const PropertyTable batch =
        Table({{"count", int32_t{2147483647}}, {"id0", int32_t{1}}, {"id1", int32_t{2}}, {"id300", int32_t{3}}});
    Server.Transport.SendEvent(EventCode::BotTransformBatchEvent, batch);
    ASSERT_TRUE(Until([&] { return first.BotEntriesSeen() == 2; }));
    // Gives a reader that went on past the gap time to show a third entry.
    Settle();
    EXPECT_EQ(first.BotEntriesSeen(), 2);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// A player whose clock the test turns: attachment lines held for a view he does not have yet last 30 s and go at the
// match's end.
TEST_F(RelayTest, AttachmentsHeldForAnUnknownViewLastThirtySecondsAndTheMatch) {
    // The late player runs on a clock of his own, so his 30 s can pass without moving the time of
    // the server and the other players.
    VirtualLoop clock;
    Probes.push_back(std::make_unique<ShooterProbe>(clock, "Late", 9));
    ShooterProbe& late = *Probes.back();
    late.Connect("127.0.0.1", Server.Transport.Port());
    ASSERT_TRUE(Until([&] { return late.Registered(); }));
    late.JoinRoom();
    ASSERT_TRUE(Until([&] { return late.Joined(); }));
    auto& transport = late.Session().Transport;
    // A view of the first player's that nobody has spawned yet, and one more.
    const int32_t unseen = first.ViewId() + 1, other = first.ViewId() + 2;
    // Sends an attachment line from the first player. The late client has no such view yet, so it
    // holds the line instead of applying it.
    auto attach = [&](int32_t view, std::string line, int32_t gun = 0) {
        first.SendEvent(EventCode::PlayerRpcEvent,
                        Table({{"viewId", view}, {"cmd", int32_t{5}}, {"gunId", gun}, {"line", line}}));
    };
    attach(unseen, "scope=2");
    ASSERT_TRUE(Until([&] { return transport.PendingCustomizerActionCount() == 1; }));
    // 31 s is just past the 30 s for which a line is held, so taking it must give nothing.
    clock.Advance(31s);
    EXPECT_TRUE(transport.TakePendingCustomizerActions(unseen).empty()) << "30 s later it is of no use";
    // Each gun's latest line is kept until the view comes.
    attach(unseen, "scope=1");
    attach(unseen, "scope=2");
    attach(unseen, "grip=1", 1);
    // Lines are kept by view and gun. Of the three sent, scope=2 replaces scope=1 for gun 0 and
    // grip=1 is held for gun 1, which makes two. The count can't reach 2 before the last has
    // arrived.
    ASSERT_TRUE(Until([&] { return transport.PendingCustomizerActionCount() == 2; }));
    // Taking hands the lines over and removes them; the count of 2 further down is made up of new
    // lines only.
    const auto held = transport.TakePendingCustomizerActions(unseen);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].ReadString("line"), "scope=2");
    EXPECT_EQ(held[1].ReadString("line"), "grip=1");
    attach(unseen, "scope=2");
    // A second view is used so that the end of the match is seen to clear the whole store and not
    // one view's lines.
    attach(other, "grip=1");
    ASSERT_TRUE(Until([&] { return transport.PendingCustomizerActionCount() == 2; }));
    // Views belong to a match, so lines held for them must not reach the next one. The late
    // player's clock stands still here, which rules out that they simply expired.
    Server.Transport.SendEvent(EventCode::MatchEndEvent, Table({{"cause", int32_t{0}}}));
    EXPECT_TRUE(Until([&] { return transport.PendingCustomizerActionCount() == 0; }));
}

}  // namespace
}  // namespace pelmix::shooter
