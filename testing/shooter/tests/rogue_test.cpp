// A rogue client against the real `pelmix-server shooter` on the loopback address: three honest players in a
// private room and one who sends whatever he likes. After each attack nothing has changed on the server or on an
// honest client, and a newcomer still joins within two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <tuple>

#include <fmt/format.h>

#include "shooter/net/keys.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

// Shared by the room's maker and the others who join it properly. The watcher's two tries, an
// empty string and "guess", must stay different from it, or he would get in.
constexpr std::string_view Password = "sesame";

PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

// A table goes inside another by shared pointer, so a nested value is built here and not with
// Table. Each call allocates a table of its own.
TablePtr Nested(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    return std::make_shared<PropertyTable>(Table(entries));
}

// The fixture leaves four members in one private room: three honest players, who know the
// password, and the rogue, who knows it too. The attacks are thus those of a full member, except
// where a test adds another rogue.
class RogueTest : public ShooterServerTest {
protected:
    // The references are bound in the order of their declaration, host first. The checks are
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. A failure here therefore still runs the test body.
    RogueTest() : host(Honest("Host")), first(Honest("Dara")), second(Honest("Sima")) {
        host.CreateRoom({.roomName = "Private", .sceneName = "Sangar", .password = std::string(Password)});
        EXPECT_TRUE(Until([&] { return host.Joined(); }));
        first.JoinRoom(std::string(Password));
        second.JoinRoom(std::string(Password));
        EXPECT_TRUE(Until([&] { return first.Joined() && second.Joined(); }));
        // He is added only after the three are in. The test of names adds a second rogue and goes
        // on using this pointer, so AddRogue must leave earlier probes where they are.
        rogue = &AddRogue();
        rogue->Register("Rogue");
        // A number below 2 counts as not registered yet. Join is sent only after this wait, so
        // that it comes from an actor the server has already numbered.
        EXPECT_TRUE(Until([&] { return rogue->Actor() >= 2; }));
        rogue->Join(std::string(Password));
        // His joining is judged by what the host sees: the host himself, two honest players and
        // the rogue make 4.
        EXPECT_TRUE(Until([&] { return MemberCount(host) == 4; }));
    }

    // Counts the humans on the probe's own copy of the list, the probe included. That copy follows
    // the server with a delay, so a change in the count has to be waited for with Until.
    static size_t MemberCount(ShooterProbe& probe) { return probe.Session().RoomState.HumanPlayerList().size(); }

    // An honest newcomer who knows the password is in the room within two seconds, and leaves again. What his
    // snapshot shows is the server's own state.
    void ANewcomerStillJoins(const std::function<void(ShooterProbe&)>& check = {}) {
        // The clock starts before Honest, so the check against two seconds below also covers
        // connecting. The limit given to Until covers the join alone, and a slow connection can
        // pass that wait and still fail the later check.
        const auto started = std::chrono::steady_clock::now();
        ShooterProbe& newcomer = Honest("Newcomer");
        newcomer.JoinRoom(std::string(Password));
        // Three honest players and the newcomer make 4, so the condition also holds after the
        // rogue has been disconnected. With the rogue still there the count is 5, hence "at
        // least".
        EXPECT_TRUE(Until([&] { return newcomer.Joined() && MemberCount(newcomer) >= 4; }, 2s))
            << newcomer.Session().Lobby.LastJoinFailure();
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
        // The check runs only for a newcomer who is in, since the helpers it uses read his current
        // room without testing for one. An empty std::function, the default, must not be called:
        // it would throw.
        if (check && newcomer.Joined()) check(newcomer);
        newcomer.Leave();
        // Nothing waits here for the others to see him go, so their member counts may still
        // include him for a moment. The tests call this as their last step for that reason.
        newcomer.Session().Transport.Stop();
    }

    // Returns the probe's live table, which changes as events arrive. A caller who wants the
    // earlier state must copy it. The probe has to be in a room.
    const PropertyTable& RoomOf(ShooterProbe& probe) {
        return *probe.Session().RoomState.CurrentRoom()->CustomProperties;
    }
    // What one player sees of another: the same actor can look different to two seers until both
    // have the latest event. The actor must be in the seer's room, because the result of the
    // lookup is used directly.
    const PropertyTable& PlayerOf(ShooterProbe& seer, int32_t actor) {
        return *seer.Session().RoomState.GetPlayer(actor)->CustomProperties;
    }

    ShooterProbe& host;
    ShooterProbe& first;
    ShooterProbe& second;
    RogueProbe* rogue = nullptr;
};

TEST_F(RogueTest, TheRoomAndThePlayersTablesAreTheServersHoweverTheyAreAddressed) {
    // A copy, not a reference: a reference to the live table would later be compared with itself
    // and could never differ.
    const PropertyTable roomBefore = RoomOf(first);
    const auto forgedRoom = Table({{"properties", Nested({{"rTs1", int32_t{99}},
                                                          {"WaitingState", int32_t{1}},
                                                          {"rG", int32_t{1}},
                                                          {"rFf", true},
                                                          {"roomHostActor", rogue->Actor()}})}});
    const auto forgedKills = Table({{"actorNumber", host.Actor()},
                                    {"nickName", std::string("Host")},
                                    {"properties", Nested({{"Kills", int32_t{50}}, {"Score", int32_t{900}}})}});
    // The same two forgeries go by both routes, first addressed to one honest player and then as
    // ordinary events, so that a refusal on one route cannot hide a relay on the other.
    rogue->SendTargeted(first.Actor(), EventCode::RoomPropertiesEvent, forgedRoom);
    rogue->SendTargeted(first.Actor(), EventCode::PlayerPropertiesEvent, forgedKills);
    rogue->SendEvent(EventCode::RoomPropertiesEvent, forgedRoom);
    rogue->SendEvent(EventCode::PlayerPropertiesEvent, forgedKills);
    // The bots among his own kills, which the account counts by the content's rule, alone.
    rogue->SendEvent(EventCode::PlayerPropertiesEvent, Table({{"properties", Nested({{"BotKills", int32_t{50}}})}}));
    // That nothing changes cannot be waited for as a condition. The test gives the forgeries time
    // to arrive and only then looks.
    Settle();

    for (ShooterProbe* honest : {&host, &first, &second}) {
        // The whole table is compared, so a forged key that was added would be caught as well as a
        // changed value.
        EXPECT_EQ(RoomOf(*honest), roomBefore) << honest->Session().Network.NickName();
        EXPECT_FALSE(honest->Session().Lobby.IsMatchStarted());
        // The default of -1 makes a missing entry fail: Kills and Score must be present and 0.
        // BotKills below is read with a default of 0, so there a missing entry passes too.
        EXPECT_EQ(PlayerOf(*honest, host.Actor()).ReadInt32("Kills", -1), 0);
        EXPECT_EQ(PlayerOf(*honest, rogue->Actor()).ReadInt32("Kills", -1), 0);
        EXPECT_EQ(PlayerOf(*honest, rogue->Actor()).ReadInt32("Score", -1), 0);
        EXPECT_EQ(PlayerOf(*honest, rogue->Actor()).ReadInt32("BotKills", 0), 0);
    }
    EXPECT_EQ(first.Session().Lobby.GetRoomHostActor(), host.Actor());
    // Each refusal is logged once for the connection.
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code 206 from actor {}", rogue->Actor())));
    ANewcomerStillJoins([&](ShooterProbe& newcomer) {
        EXPECT_EQ(RoomOf(newcomer), roomBefore);
        EXPECT_EQ(PlayerOf(newcomer, host.Actor()).ReadInt32("Kills", -1), 0);
    });
}

TEST_F(RogueTest, AWatcherWithoutThePasswordReceivesNothingOfThePrivateRoom) {
    RogueProbe& watcher = AddRogue();
    watcher.Register("Watcher");
    ASSERT_TRUE(Until([&] { return watcher.Actor() >= 2; }));
    // The first try has an empty password and the next five have "guess". The pauses add up to
    // about 3.6 s, well inside the minute, so the first five still count when the sixth arrives.
    // Each pause also leaves time for the answer.
    for (int i = 0; i < 6; ++i) {
        watcher.Join(i == 0 ? "" : "guess");
        Settle(600ms);
    }
    // Five tries a minute; the sixth is not even weighed.
    const auto refusals = [&](std::string_view reason) {
        // A refused join is answered with a room snapshot that carries a "reason" in place of a
        // room. The code is compared first, so the table is read only for messages of that kind.
        return std::ranges::count_if(watcher.Received, [&](const ShooterMessage& message) {
            return message.Code == EventCode::RoomSnapshotEvent && message.Table->ReadString("reason") == reason;
        });
    };
    EXPECT_EQ(refusals("Wrong room password."), 5);
    EXPECT_EQ(refusals("Too many password tries; wait a minute."), 1);
    // Drops the refusals just counted, so that the last loop sees only what reached the watcher
    // while the room was busy.
    watcher.Received.clear();

    int chats = 0;
    second.Session().Network.AddCallback(EventCode::ChatEvent, [&](const PropertyTable&) { ++chats; });
    // Ten actions are sent and exactly ten must arrive, so they are never sent again below.
    // Snapshots may be lost, and one from each sender is enough.
    for (int i = 0; i < 10; ++i) {
        first.SendSnapshot();
        first.SendAction();
        host.SendSnapshot();
    }
    first.Session().Network.SendDataOverNetwork(EventCode::ChatEvent, Table({{"chat", std::string("salaam")}}));
    first.Session().Network.SetPlayerProperties(first.Session().Network.LocalPlayer(),
                                                Table({{"Team", std::string("Team1")}}));
    // Snapshots travel unreliably: one lost on a busy machine is sent again a tenth of a second later.
    auto resent = std::chrono::steady_clock::now();
    ASSERT_TRUE(Until([&] {
        const bool hostHasFirst = host.CountFrom(EventCode::PlayerSnapshotEvent, first.Actor()) > 0;
        const bool secondHasHost = second.CountFrom(EventCode::PlayerSnapshotEvent, host.Actor()) > 0;
        if (const auto now = std::chrono::steady_clock::now(); now - resent > 100ms) {
            resent = now;
            if (!hostHasFirst) first.SendSnapshot();
            if (!secondHasHost) host.SendSnapshot();
        }
        // Proves that the traffic really passed between the members. Without this, an empty list
        // at the watcher could simply mean that nothing had been relayed to anybody.
        return second.CountFrom(EventCode::PlayerRpcEvent, first.Actor()) == 10 && chats == 1 && hostHasFirst &&
               secondHasHost;
    }));
    Settle();
    for (const ShooterMessage& message : watcher.Received) {
        // The refresh of the room list is the one thing that somebody outside a room may receive
        // here. The code is cast to int for the message, since a stream would print a one-byte
        // code as a character.
        EXPECT_EQ(message.Code, EventCode::RoomListRefreshEvent) << int(message.Code) << " reached the watcher";
    }
}

TEST_F(RogueTest, TheTablesKeepToTheirBudgetsSoThatANewcomerStillGetsTheSnapshot) {
    // 61,440 characters, so that each of the five values is far too large by itself. The five have
    // different keys and could not replace one another if they were taken.
    const std::string big(60 * 1024, 'x');
    for (int i = 0; i < 5; ++i) {
        rogue->SendEvent(
            EventCode::PlayerPropertiesEvent,
            Table({{"actorNumber", rogue->Actor()}, {"properties", Nested({{fmt::format("junk{}", i), big}})}}));
    }
    // Many small values that together pass the player's budget are refused whole, and so is a nested table.
    PropertyTable many;
    // 40 values of 200 characters are 8,000 bytes of text before the keys are counted. Each alone
    // is small, so only a check of the total refuses them.
    for (int i = 0; i < 40; ++i) many.Set(fmt::format("k{}", i), std::string(200, 'y'));
    rogue->SendEvent(EventCode::PlayerPropertiesEvent, Table({{"properties", std::make_shared<PropertyTable>(many)}}));
    rogue->SendEvent(EventCode::PlayerPropertiesEvent,
                     Table({{"properties", Nested({{"deep", Nested({{"a", int32_t{1}}})}})}}));
    // What fits is taken.
    rogue->SendEvent(EventCode::PlayerPropertiesEvent,
                     Table({{"properties", Nested({{"Team", std::string("Team2")}})}}));
    // This change was sent last, so its arrival also marks that the server has dealt with the
    // attacks before it. That is why no Settle is needed before the checks below.
    ASSERT_TRUE(Until([&] { return PlayerOf(first, rogue->Actor()).ReadString("Team") == "Team2"; }));
    const PropertyTable& seen = PlayerOf(first, rogue->Actor());
    // One key stands for each group. The forty travel in one message that is refused whole, so
    // even k0, which would fit alone, must be missing.
    EXPECT_FALSE(seen.Has("junk0") || seen.Has("k0") || seen.Has("deep"));
    EXPECT_LE(EncodedBytes(seen), MaxPlayerTableBytes);
    ANewcomerStillJoins();
}

TEST_F(RogueTest, AFloodIsCutToTheRatesAndLoggedOnce) {
    // A view from the block of numbers that belongs to his actor. The snapshots are thus cut for
    // their rate and not refused for touching somebody else's view.
    const int32_t view = rogue->Actor() * Keys::ViewIdsPerActor + 1000;
    // Send puts raw bytes on the wire, where SendEvent would build a message from a table. The
    // length is given explicitly and has to match the literal if its bytes are changed.
    for (int i = 0; i < 1000; ++i) rogue->Send(std::string("\x01\xCB\xFF\xFF\xFF\x7F", 6));
    for (int i = 0; i < 3000; ++i) {
        rogue->SendEvent(EventCode::PlayerSnapshotEvent, Table({{"viewId", view}, {"seq", int32_t{i}}}),
                         Delivery::Sequenced);
    }
    Settle(1500ms);
    const int relayed = first.CountFrom(EventCode::PlayerSnapshotEvent, rogue->Actor());
    EXPECT_GT(relayed, 0);
    // The bound is twice the allowance of one second, as the flood can touch more than one second
    // on the server. With the check above it shows that the excess is cut while the sender is not
    // silenced altogether.
    EXPECT_LE(relayed, 2 * static_cast<int>(PeerGuard::SequencedPerSecond));
    EXPECT_TRUE(LoggedOnce(fmt::format("Actor {} is over its rates", rogue->Actor())));
    EXPECT_TRUE(LoggedOnce("Dropped a message from"));
    // Honest play goes on.
    host.SendAction();
    EXPECT_TRUE(Until([&] { return first.CountFrom(EventCode::PlayerRpcEvent, host.Actor()) == 1; }));
    ANewcomerStillJoins();
}

TEST_F(RogueTest, ARogueWhoStaysOverHisRatesIsDisconnected) {
    // Read before the flood, since the number is needed for the log line after he has been
    // disconnected.
    const int32_t actor = rogue->Actor();
    const int32_t view = actor * Keys::ViewIdsPerActor + 1000;
    ASSERT_TRUE(Until(
        [&] {
            // The flood is sent from inside the condition, so another 20 messages go out at each
            // poll until the server closes the connection. One single burst would not keep him
            // over his rates for long enough.
            for (int i = 0; i < 20; ++i) {
                rogue->SendEvent(EventCode::PlayerSnapshotEvent, Table({{"viewId", view}}), Delivery::Sequenced);
            }
            return !rogue->Connected();
        },
        15s));
    EXPECT_TRUE(LoggedOnce(fmt::format("Actor {} stayed over its rates", actor)));
    // Four members less the rogue. The others must see him leave the room, not merely lose his
    // messages.
    EXPECT_TRUE(Until([&] { return MemberCount(host) == 3; }));
    ANewcomerStillJoins();
}

TEST_F(RogueTest, ShotsDamageAndPickUpsAreTheWeaponsToCheck) {
    constexpr uint8_t PickUp = 113;
    constexpr int32_t Rifle = 0, Knife = 5;
    const int32_t view = rogue->Actor() * Keys::ViewIdsPerActor + 1000;
    std::vector<PropertyTable> answers;
    // Only tables marked as decided are kept: those are the server's verdicts on a pick-up, and
    // the test expects exactly one.
    first.Session().Network.AddCallback(PickUp, [&](const PropertyTable& table) {
        if (table.ReadTrue("decided")) answers.push_back(table);
    });
    first.ClearRecent();
    auto shot = [&] {
        rogue->SendEvent(EventCode::PlayerRpcEvent, Table({{"viewId", view},
                                                           {"cmd", int32_t{0}},
                                                           {"weaponType", int32_t{1}},
                                                           {"gunId", Rifle},
                                                           {"hx", 0.0f},
                                                           {"hy", 1.0f},
                                                           {"hz", 9.0f}}));
    };
    // The victim is the first honest player, by view and by actor, while the points and the gun
    // vary. A shot of the same gun has to come before it, or the server refuses the damage.
    auto damage = [&](int32_t points, int32_t gun) {
        rogue->SendEvent(EventCode::HealthEvent, Table({{"cmd", int32_t{0}},
                                                        {"viewId", first.ViewId()},
                                                        {"actor", first.Actor()},
                                                        {"damage", points},
                                                        {"cause", int32_t{0}},
                                                        {"weapon", gun}}));
    };
    // Ten times the rifle's rate for a second.
    const auto burstStart = std::chrono::steady_clock::now();
    // 100 shots at least 10 ms apart take a second or more, while the rifle fires ten times a
    // second. Most of them must therefore be dropped.
    for (int i = 0; i < 100; ++i) {
        shot();
        Settle(10ms);
    }
    // The rifle's rate over the time the burst took (a slow machine stretches it), with three bunched and slack.
    const double burst = std::chrono::duration<double>(std::chrono::steady_clock::now() - burstStart).count();
    // The rifle's interval of 0.1 s is shortened by a fifth to 0.08 s. For a burst of 1 s that
    // gives 3 + 12 + 1 = 16 shots, and for one of 2 s it gives 3 + 25 + 1 = 29.
    const int mostAllowed = 3 + static_cast<int>(burst / (0.1 * 0.8)) + 1;
    // The rifle has just been fired, so 999 points can fail only for their size. The knife has not
    // been fired at all, so its 50 points fail for want of a shot. The two cases reach different
    // log lines.
    damage(999, Rifle);
    damage(50, Knife);
    // A pick-up that the first honest player takes, then the rogue.
    const PropertyTable take = Table({{"type", int32_t{0}},
                                      {"name", std::string("RiflePickUp")},
                                      {"gunID", Rifle},
                                      {"bullets", int32_t{30}},
                                      {"clips", int32_t{3}},
                                      {"actorID", rogue->Actor()}});
    first.SendEvent(PickUp, take);
    // The two claims travel on separate connections, which have no order between them. The pause
    // makes sure that the honest one is weighed first.
    Settle(100ms);
    rogue->SendEvent(PickUp, take);
    Settle(800ms);

    int fires = 0;
    for (const auto& arrival : first.Recent()) {
        fires += arrival.Code == EventCode::PlayerRpcEvent && arrival.Sender == rogue->Actor();
    }
    // The burst lasts a second or more, so at least ten shots at the rifle's own rate must get
    // through. A guard that dropped too much would fail here.
    EXPECT_GE(fires, 10);
    // On a very slow machine, from about 7.7 s for the burst, the computed bound reaches 100 and
    // would prove nothing. The limit of 99 still demands that at least one shot was dropped.
    EXPECT_LE(fires, std::min(mostAllowed, 99));
    EXPECT_EQ(first.CountFrom(EventCode::HealthEvent, rogue->Actor()), 0);
    ASSERT_EQ(answers.size(), 1u);
    // Both claims named the rogue in actorID, yet the answer names the honest sender: the server
    // goes by the connection and not by the table.
    EXPECT_EQ(answers[0].ReadInt32("actorID", 0), first.Actor());
    for (std::string_view kind : {"shots faster than the gun fires", "damage beyond the gun's",
                                  "damage without a shot of that gun", "a pick-up already taken"}) {
        EXPECT_TRUE(LoggedOnce(kind)) << kind;
    }
    // Drops of a gun that are not whole or not his own reach nobody.
    int drops = 0;
    first.Session().Network.AddCallback(PickUp,
                                        [&](const PropertyTable& table) { drops += table.ReadInt32("type", 0); });
    // The first list is too short to describe a gun. The second is long enough but names a view of
    // the honest player. The drop counter adds the "type" of each table, so only a drop, which has
    // type 1, could raise it.
    for (std::vector<int32_t> info : {std::vector<int32_t>{1}, std::vector<int32_t>{3, 30, first.ViewId()}}) {
        rogue->SendEvent(PickUp, Table({{"type", int32_t{1}},
                                        {"name", std::string("Rogue7")},
                                        {"gunID", Rifle},
                                        {"info", std::move(info)},
                                        {"origin", Vector3{0, 1, 0}},
                                        {"dir", Vector3{0, 0, 1}}}));
    }
    // Attachments for 10,000 of his views that nobody has: an honest client holds 64 at most.
    for (int i = 0; i < 10000; ++i) {
        rogue->SendEvent(EventCode::PlayerRpcEvent,
                         Table({{"viewId", view + 1 + i}, {"cmd", int32_t{5}}, {"gunId", Rifle}, {"line", "scope"}}));
    }
    Settle(1500ms);
    EXPECT_EQ(drops, 0);
    EXPECT_LE(first.Session().Transport.PendingCustomizerActionCount(),
              zv_LiteNetTransport::MaxPendingCustomizerActions);
    // An honest hit after a shot still reaches its victim, and a newcomer still joins.
    Settle(300ms);
    shot();
    // 120 points after one shot are within what the server takes for this gun, unlike the 999
    // above. No damage had reached the victim before, so the count must become exactly 1.
    damage(24 * 5, Rifle);
    EXPECT_TRUE(Until([&] { return first.CountFrom(EventCode::HealthEvent, rogue->Actor()) == 1; }));
    ANewcomerStillJoins();
}

TEST_F(RogueTest, ForgedPlayerAndMatchEventsReachNobodyAndAreLoggedOnceAKind) {
    // His own view, so that most of the attacks below can fail only for what they contain and not
    // for whose view they name.
    const int32_t own = rogue->Actor() * Keys::ViewIdsPerActor + 1000;
    const float nan = std::nanf("");
    first.ClearRecent();
    // Each attack twice: the second is dropped without a word.
    const std::vector<std::tuple<uint8_t, PropertyTable, std::string>> attacks = {
        {EventCode::PlayerSnapshotEvent, Table({{"viewId", own}, {"px", 1.0f}, {"py", nan}, {"pz", 1.0f}}),
         "a snapshot with a bad vector"},
        {EventCode::PlayerSnapshotEvent,
         Table({{"viewId", own},
                {"px", 1.0f},
                {"py", 1.0f},
                {"pz", 1.0f},
                {"rx", 0.0f},
                {"ry", 0.0f},
                {"rz", 0.0f},
                {"rw", 0.0f}}),
         "a snapshot with a bad vector"},
        {EventCode::HealthEvent, Table({{"cmd", int32_t{2}}, {"viewId", own}, {"health", int32_t{100000}}}),
         "a health value out of range"},
        // The table itself keeps a player's health commands to his own views.
        {EventCode::HealthEvent, Table({{"cmd", int32_t{1}}, {"viewId", first.ViewId()}, {"health", int32_t{100}}}),
         "code 205"},
        {EventCode::HealthEvent, Table({{"cmd", int32_t{0}}, {"viewId", own}, {"damage", int32_t{-50}}}),
         "damage out of range"},
        {EventCode::HealthEvent, Table({{"cmd", int32_t{0}}, {"viewId", own}, {"damage", int32_t{1000000}}}),
         "damage out of range"},
        {EventCode::HealthEvent,
         Table({{"cmd", int32_t{0}}, {"viewId", own}, {"damage", int32_t{10}}, {"cause", int32_t{1}}}),
         "a bot's damage from a client"},
        // The match's codes that are the server's alone, and a ready in another's name.
        {EventCode::CountdownEvent, Table({{"c", int32_t{3}}}), "code 120"},
        {EventCode::MatchStateEvent, Table({{"state", int32_t{3}}}), "code 209"},
        {EventCode::CaptureOfFlagMode, Table({{"cmd", int32_t{2}}, {"team", int32_t{1}}}), "code 117"},
        {EventCode::WaitingPlayerReadyEvent,
         Table({{std::string(Keys::WaitingState), int32_t{1}}, {"playerID", first.Actor()}}), "code 102"},
    };
    for (const auto& [code, table, kind] : attacks) {
        // Some attacks share a kind: the two bad snapshots make four messages under one name, and
        // so do the two damages out of range. Each kind must still leave a single log line.
        for (int i = 0; i < 2; ++i) rogue->SendEvent(code, table);
    }
    Settle(800ms);
    // The list was emptied before the attacks, so a single arrival from the rogue, whatever its
    // code, is a failure.
    for (const auto& arrival : first.Recent()) {
        EXPECT_NE(arrival.Sender, rogue->Actor()) << "code " << static_cast<int>(arrival.Code) << " reached a player";
    }
    for (const auto& [code, table, kind] : attacks) {
        EXPECT_TRUE(LoggedOnce(fmt::format("Dropped {} from actor {}", kind, rogue->Actor()))) << kind;
    }
    // His own honest snapshot still goes through.
    rogue->SendEvent(EventCode::PlayerSnapshotEvent,
                     Table({{"viewId", own}, {"px", 1.0f}, {"py", 0.0f}, {"pz", 1.0f}}));
    // This snapshot has no rotation at all and is accepted, while the one above with a rotation of
    // four zeros was refused. It also shows that the refusals did not block the code for him.
    EXPECT_TRUE(Until([&] { return first.CountFrom(EventCode::PlayerSnapshotEvent, rogue->Actor()) == 1; }));
    ANewcomerStillJoins();
}

TEST_F(RogueTest, ChatLinesAreStampedAndCutAndARoomOfAPathLoadsNothing) {
    std::vector<PropertyTable> lines;
    first.Session().Network.AddCallback(EventCode::ChatEvent,
                                        [&](const PropertyTable& table) { lines.push_back(table); });
    // A line in another's name that runs on for 5,000 characters, twice.
    const PropertyTable forged =
        Table({{"sender", first.Actor()}, {"target", int32_t{0}}, {"chat", std::string(5000, 'x')}});
    // Sent twice to show that both lines are cut and delivered while the log mentions it once.
    for (int i = 0; i < 2; ++i) rogue->SendEvent(EventCode::ChatEvent, forged);
    ASSERT_TRUE(Until([&] { return lines.size() == 2; }));
    for (const PropertyTable& line : lines) {
        // The line claimed the first player as its sender and arrives under the rogue's number.
        // Its 5,000 characters come out as the first 200.
        EXPECT_EQ(line.ReadInt32("sender", 0), rogue->Actor());
        EXPECT_EQ(line.ReadString("chat"), std::string(200, 'x'));
    }
    EXPECT_TRUE(LoggedOnce(fmt::format("Dropped code 105 from actor {}: a chat line cut to size", rogue->Actor())));

    // A kill line is its victim's, or its killer's of a death that the server credited to him: the victim tells of
    // his death, and a kill that nobody died of and a line about two others reach nobody.
    std::vector<PropertyTable> feed;
    host.Session().Network.KillFeed = [&](const PropertyTable& table) { feed.push_back(table); };
    auto kill = [](const char* killer, const char* killed) {
        return Table({{"type", int32_t{0}},
                      {"left", std::string(killer)},
                      {"right", std::string(killed)},
                      {"gunid", int32_t{0}},
                      {"headshot", false}});
    };
    first.SendEvent(EventCode::KillFeedEvent, kill("Dara", "Sima"));
    // The only one of the three lines that is told by its victim, so it alone may appear. It is
    // sent between the two false ones, and the name on the right tells which of them arrived.
    first.SendEvent(EventCode::KillFeedEvent, kill("Sima", "Dara"));
    rogue->SendEvent(EventCode::KillFeedEvent, kill("Dara", "Sima"));
    ASSERT_TRUE(Until([&] { return feed.size() == 1; }));
    // The wait above ends at the first line. This pause gives a wrongly relayed second one time to
    // show up before the size is checked again.
    Settle(300ms);
    EXPECT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed.front().ReadString("right"), "Dara");

    // A room whose scene is a path is refused, and nothing is loaded.
    ShooterProbe& other = Honest("Kaveh");
    // Taken as a baseline, since the fixture's own room may already have written such lines. The
    // test compares the count before and after, not with zero.
    const int scenesLoaded = LogLines("Simulation scene loaded");
    other.CreateRoom({.roomName = "Paths", .sceneName = "../../levels/Sangar"});
    EXPECT_TRUE(Until([&] { return !other.Session().Lobby.LastJoinFailure().empty(); }));
    EXPECT_FALSE(other.Joined());
    EXPECT_TRUE(LoggedOnce("asked for the unknown scene '../../levels/Sangar'"));
    Settle();
    EXPECT_EQ(LogLines("Simulation scene loaded"), scenesLoaded);
    ANewcomerStillJoins();
}

TEST_F(RogueTest, NamesAndVoicesAreTheServersToGive) {
    // A nick that forges a log line and takes another's name.
    RogueProbe& forger = AddRogue();
    forger.Register("Host\nFORGED [LiteNetLobby] Room created by actor 9 <b>|,&</b>", "sess:x\nFORGED id");
    ASSERT_TRUE(Until([&] { return forger.Actor() >= 2; }));
    forger.Join(std::string(Password));
    // The fixture's four members and the forger. His nick can be looked up only once the first
    // player has him on the list.
    ASSERT_TRUE(Until([&] { return MemberCount(first) == 5; }));
    const std::string nick = first.Session().RoomState.GetPlayer(forger.Actor())->NickName;
    EXPECT_EQ(nick.find('\n'), std::string::npos);
    EXPECT_EQ(nick.find('<'), std::string::npos);
    EXPECT_EQ(nick.find('|'), std::string::npos);
    EXPECT_NE(nick, "Host");
    // Covers the nick and the id given at registration, as both carry a line break followed by the
    // same word. Neither may start a line of its own in the log.
    EXPECT_EQ(LogLines("\nFORGED"), 0);

    // A renaming by his own player's properties is made the same way.
    rogue->SendEvent(EventCode::PlayerPropertiesEvent,
                     Table({{"nickName", std::string("Dara")}, {"properties", Nested({{"x", int32_t{1}}})}}));
    // The harmless key came in the same event as the new nick, so its arrival shows that the
    // renaming has been handled too.
    ASSERT_TRUE(Until([&] { return PlayerOf(second, rogue->Actor()).Has("x"); }));
    // "Dara" belongs to the first honest player, so the server adds a number to the wanted nick
    // instead of refusing it.
    EXPECT_EQ(second.Session().RoomState.GetPlayer(rogue->Actor())->NickName, "Dara 2");
    // Kills, deaths, score and the app's user are the server's.
    rogue->SendEvent(
        EventCode::PlayerPropertiesEvent,
        Table({{"properties",
                Nested({{"Kills", int32_t{9}}, {"Deaths", int32_t{-1}}, {"bridgeUserId", std::string("1")}})}}));

    std::vector<PropertyTable> lines;
    second.Session().Network.AddCallback(EventCode::ChatEvent,
                                         [&](const PropertyTable& line) { lines.push_back(line); });
    int kills = 0, waiting = 0;
    second.Session().Network.KillFeed = [&](const PropertyTable&) { ++kills; };
    second.Session().Network.AddCallback(EventCode::WaitingPlayerReadyEvent, [&](const PropertyTable&) { ++waiting; });
    const int32_t view = rogue->Actor() * Keys::ViewIdsPerActor + 1000;
    const float nan = std::nanf("");
    // A chat line and a spawn under another's name; a kill feed line, a ready and a goal request for others.
    rogue->SendEvent(EventCode::ChatEvent, Table({{"sender", PlayerActor{host.Actor()}}, {"chat", std::string("gg")}}));
    // Only the name is false here; the view, the actor and the template are in order. The spawn
    // must therefore be relayed, but with the nick the server gave him, "Dara 2".
    rogue->SendEvent(EventCode::SpawnEvent, Table({{"viewId", view},
                                                   {"actor", rogue->Actor()},
                                                   {"template", std::string("MPlayer")},
                                                   {"name", std::string("Host")},
                                                   {"px", 1.0f},
                                                   {"py", 0.0f},
                                                   {"pz", 2.0f}}));
    // Of his own views, but a bot, which only the server has, or of a template outside the templates' folder.
    for (const auto& [offset, bot, name] : {std::tuple{1, 1, "MPlayer"}, std::tuple{2, 0, "../levels/Sangar"}}) {
        // Each of the two has a view of its own, apart from that of the good spawn, so neither can
        // be refused merely because its view is already taken.
        rogue->SendEvent(EventCode::SpawnEvent, Table({{"viewId", view + offset},
                                                       {"actor", rogue->Actor()},
                                                       {"template", std::string(name)},
                                                       {"bot", bot},
                                                       {"px", 1.0f},
                                                       {"py", 0.0f},
                                                       {"pz", 2.0f}}));
    }
    rogue->SendEvent(EventCode::KillFeedEvent, Table({{"LeftText", std::string("Host")}}));
    rogue->SendEvent(EventCode::WaitingPlayerReadyEvent,
                     Table({{"WaitingState", int32_t{1}}, {"playerID", host.Actor()}}));
    rogue->SendEvent(EventCode::MatchGoalRequestEvent, PropertyTable());
    // Poses that are no numbers, health of another's view, and the codes whose checks are still to come.
    rogue->SendEvent(EventCode::PlayerSnapshotEvent, Table({{"viewId", view}, {"px", nan}}), Delivery::Sequenced);
    rogue->SendEvent(EventCode::PlayerRpcEvent, Table({{"viewId", view}, {"pos", Vector3{1e30f, 0, 0}}}));
    rogue->SendEvent(EventCode::HealthEvent, Table({{"viewId", first.ViewId()}, {"actor", first.Actor()}}));
    for (const uint8_t code : {EventCode::BotDamageEvent, EventCode::VehicleRpcEvent, EventCode::VehicleSnapshotEvent,
                               EventCode::SentryAimEvent, EventCode::SentryDamageEvent}) {
        rogue->SendEvent(code, Table({{"viewId", view}}));
    }
    // Waits for the two messages that are meant to get through. The Settle after it then gives the
    // forbidden ones time to arrive, so that the counts below mean something.
    ASSERT_TRUE(Until([&] { return !lines.empty() && second.Count(EventCode::SpawnEvent) == 1; }));
    Settle();
    EXPECT_EQ(second.Count(EventCode::SpawnEvent), 1);
    ASSERT_EQ(lines.size(), 1u);
    // A line without a sender reads as 0, which cannot equal the rogue's number of at least 2, so
    // a missing sender fails as well as a wrong one.
    EXPECT_EQ(lines.front().Find("sender") ? ReadInt32(lines.front().Find("sender"), 0) : 0, rogue->Actor());
    const auto spawn =
        std::ranges::find_if(second.Recent(), [](const auto& a) { return a.Code == EventCode::SpawnEvent; });
    ASSERT_NE(spawn, second.Recent().end());
    EXPECT_EQ(spawn->Table.ReadString("name"), "Dara 2");
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(waiting, 0);
    // The check goes by code and not by sender, which works because the test makes no honest
    // player send any of these before this point.
    for (const auto& arrival : second.Recent()) {
        EXPECT_FALSE(arrival.Code == EventCode::PlayerSnapshotEvent || arrival.Code == EventCode::PlayerRpcEvent ||
                     arrival.Code == EventCode::HealthEvent || arrival.Code == EventCode::BotDamageEvent)
            << int(arrival.Code) << " was relayed";
    }
    EXPECT_EQ(PlayerOf(second, rogue->Actor()).ReadInt32("Kills", -1), 0);
    EXPECT_FALSE(PlayerOf(second, rogue->Actor()).Has("bridgeUserId"));
    ANewcomerStillJoins();
}

// Two players in a running capture-the-flag match on the real server, one of whom asks the server for flag changes
// that the rules refuse: each refusal changes no flag and no score and is logged once.
class RogueFlagTest : public ShooterServerTest {
protected:
    // Remembers the side for later, since it is written only once the players are in the room. The
    // text is kept as a pointer, so pass a literal.
    ShooterProbe& Player(const std::string& nick, const char* team) {
        ShooterProbe& probe = Honest(nick);
        teams.emplace_back(&probe, team);
        return probe;
    }
    // Each player writes his own side through his own session. It is called after both have joined
    // and before the match starts.
    void TakeTeams() {
        for (auto& [probe, team] : teams) {
            probe->Session().Network.SetPlayerProperties(probe->Session().Network.LocalPlayer(),
                                                         Table({{std::string(Keys::TeamKey), std::string(team)}}));
        }
    }
    // Where the player stands, as his snapshot tells the server.
    static void StandAt(ShooterProbe& probe, float x, float z) {
        probe.SendEvent(EventCode::PlayerSnapshotEvent,
                        Table({{"viewId", probe.ViewId()}, {"px", x}, {"py", 0.0f}, {"pz", z}}));
    }
    // A player of 0 names nobody, and the server fills in the sender, as the pick-up at the flag
    // shows below.
    static PropertyTable FlagRequest(int32_t state, int32_t team, int32_t player) {
        return Table({{"cmd", int32_t{0}}, {"state", state}, {"team", team}, {"player", player}, {"request", true}});
    }

    std::vector<std::pair<ShooterProbe*, const char*>> teams;
};

TEST_F(RogueFlagTest, APickUpFromAfarAndACaptureInAnothersNameChangeNothing) {
    constexpr int32_t PickUp = 1, Captured = 2, RedFlag = 1;
    ShooterProbe& host = Player("Dara", "Team1");
    ShooterProbe& rogue = Player("Rogue", "Team2");
    host.CreateRoom({.roomName = "Flags", .sceneName = "Sangar", .gameMode = GameMode::CTF, .goal = 3});
    ASSERT_TRUE(Until([&] { return host.Joined(); }));
    rogue.JoinRoom();
    ASSERT_TRUE(Until([&] { return rogue.Joined(); }));
    TakeTeams();
    host.StartMatch();
    // The start is read from the server's log, with 15 s allowed for it. On failure the server's
    // whole output is printed.
    ASSERT_TRUE(Until([&] { return LogLines("[Match] Match started.") == 1; }, 15s)) << server.Output();
    std::vector<PropertyTable> flags;
    host.Session().Network.AddCallback(EventCode::CaptureOfFlagMode,
                                       [&](const PropertyTable& table) { flags.push_back(table); });

    // The red flag's base is 30 m from where he stands; then he claims its capture for the red player.
    StandAt(rogue, 0, 10);
    // The condition is never true, so this simply lets 300 ms pass. The server has to know the new
    // position before the request, or it would judge him by an older one.
    Until([] { return false; }, 300ms);
    for (int i = 0; i < 2; ++i) rogue.SendEvent(EventCode::CaptureOfFlagMode, FlagRequest(PickUp, RedFlag, 0));
    // With the two pick-ups this makes three refused requests of one code, for which the log check
    // below allows a single line.
    rogue.SendEvent(EventCode::CaptureOfFlagMode, FlagRequest(Captured, RedFlag, host.Actor()));
    Until([] { return false; }, 800ms);
    EXPECT_TRUE(flags.empty());
    const auto& room = *host.Session().RoomState.CurrentRoom()->CustomProperties;
    EXPECT_EQ(room.ReadInt32(Keys::Team1Score, 0), 0);
    EXPECT_EQ(room.ReadInt32(Keys::Team2Score, 0), 0);
    EXPECT_EQ(
        LogLines(fmt::format("Dropped code 117 from actor {}: a mode's request that the match refused", rogue.Actor())),
        1);

    // Standing at the flag, his pick-up is the server's word to both.
    StandAt(rogue, 0, -20);
    Until([] { return false; }, 300ms);
    // The same request that was refused twice above. Only his position has changed, so it is the
    // distance that decided.
    rogue.SendEvent(EventCode::CaptureOfFlagMode, FlagRequest(PickUp, RedFlag, 0));
    EXPECT_TRUE(Until([&] { return !flags.empty(); }));
    // The request named player 0 and the answer names him. The guard is needed because back() on
    // an empty vector is undefined, and the EXPECT above does not stop the test.
    if (!flags.empty()) EXPECT_EQ(flags.back().ReadInt32("player", 0), rogue.Actor());

    // Carrying it, he claims its capture where he stands, 40 m from his own base.
    const size_t answered = flags.size();
    // This time he really carries the flag and names himself, so the place where he stands is what
    // is left to refuse him.
    rogue.SendEvent(EventCode::CaptureOfFlagMode, FlagRequest(Captured, RedFlag, rogue.Actor()));
    Until([] { return false; }, 800ms);
    // Compared with the number of answers after the pick-up, not with zero, as the pick-up itself
    // has already been announced.
    EXPECT_EQ(flags.size(), answered);
    EXPECT_EQ(room.ReadInt32(Keys::Team2Score, 0), 0);
}

}  // namespace
}  // namespace pelmix
