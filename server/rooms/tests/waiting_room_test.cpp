/*
 * Checks who may sit, silence, remove, hand over or start in a room that waits for its game. Most
 * tests build the room with Waiting, send actions with Act or Sit and then read the live room
 * through Room(). The two clans and the administrator set up by the constructor supply the ranks.
 * A test that runs many cases ends each room with RemoveSession, because the next one needs the
 * same id.
 */
#include "server/rooms/tests/room_test.h"

namespace pelmix {
namespace {

class WaitingRoom : public RoomTest {
protected:
    WaitingRoom() {
        Store.Clans = {{.ID = "7",
                        .Name = "Simorgh",
                        .Star = 3,
                        .AdminList = {"clanAdmin", "clanAdmin2"},
                        .UserList = {"mod", "clanAdmin", "clanAdmin2", "clanMember"}},
                       {.ID = "8", .Name = "Homa", .Star = 1, .UserList = {"rival"}}};
        Hub.Connect({.accountType = AccountType::Admin, .Name = "admin", .UserId = "admin"});
    }
};

TEST_F(WaitingRoom, OnlyThoseEntitledActOnOthers) {
    const struct {
        const char *Sender, *Target;
        // Disciplines covers silencing and removal, Unseats covers ForceStandUp alone. The row of
        // "clanAdmin" on "a" shows that the first right does not bring the second.
        bool Disciplines, Unseats;
    } cases[] = {
        {"mod", "a", true, true},
        {"mod", "clanAdmin", true, true},
        {"mod", "admin", false, false},
        {"mod", Owner, false, false},
        {"a", "clanMember", false, false},
        {"clanAdmin", "a", true, false},
        {"clanAdmin", "mod", false, false},
        {"admin", "mod", true, false},
        {"admin", Owner, false, false},
        {Owner, "mod", true, true},
        {"clanAdmin", "clanAdmin2", false, false},
    };
    for (const auto& [sender, target, disciplines, unseats] : cases) {
        SCOPED_TRACE(fmt::format("{} on {}", sender, target));
        Waiting("moderated", {"a", "clanAdmin", "clanAdmin2", "clanMember", "admin", Owner});
        Sit(target, 0);
        Act(sender, ForceStandUp, target);
        EXPECT_EQ(Room().IsSeatEmpty(0), unseats);
        Act(sender, SilentUser, target);
        EXPECT_EQ(IsListed(Room().SilentList, target), disciplines);
        // Removal comes last, because the two actions before it need the target in the room.
        Act(sender, RemoveFromRoom, target);
        EXPECT_EQ(Room().GetUserById(target) == nullptr, disciplines);
        InRoom([this] { Room().RemoveSession(); });
    }
}

TEST_F(WaitingRoom, AnOrdinaryMemberChangesNoSettingAndNobodyActsInAnothersName) {
    Waiting("moderated", {"a", "b", "banned"});
    // These two fill the ban list and the silent list, so that ClearBlockList and the microphone
    // actions would have something to undo if "a" were obeyed.
    Act("mod", RemoveFromRoom, "banned");
    Act("mod", SilentUser, "b");
    Hub.ClearSent();
    for (const auto action :
         {SilentAll, OpenAllMic, OpenUserMic, SetSilentMode, SetMembersOnlyLogin, ClearBlockList, SetAdmin}) {
        Act("a", action, "b");
    }
    Send("a", Net_UpdateRoom{.ActionType = AddToRoom, .Profile = {.UserId = "robot1"}, .roomid = RoomId});
    Send("a", Net_UpdateRoom{.ActionType = SetAdmin, .Profile = {.UserId = "mod"}, .roomid = RoomId, .UForModir = "a"});
    EXPECT_THAT(Hub.Sent("mod"), IsEmpty());
    EXPECT_EQ(Logged.Count("[Security]"), 1);
}

TEST_F(WaitingRoom, TheModeratorSeatsRobotsOnlyWhereTheGameLetsHim) {
    for (const char* type : {"foursome", "teams"}) {
        Waiting(type);
        AddRobot("robot1", 1);
        // Compared as a string_view, since == on two char pointers would compare addresses.
        EXPECT_EQ(Room().IsUserSeated("robot1"), std::string_view(type) == "foursome") << type;
        InRoom([this] { Room().RemoveSession(); });
    }
}

TEST_F(WaitingRoom, AKickedUserStaysOutUntilTheBanListIsCleared) {
    Waiting("foursome", {"a"});
    Act("mod", RemoveFromRoom, "a");
    EXPECT_EQ(Notice("a"), fmt::format(RoomTexts::KickedBy, "mod"));
    EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::Online);

    Hub.ClearSent();
    Sit("a", 1);
    // The refused return leaves the members as they were, answers "a" with a room record that has
    // him on the ban list, and tells the moderator nothing.
    EXPECT_THAT(Members(), ElementsAre("mod"));
    EXPECT_THAT(Shown("a").BanedList, ElementsAre("a"));
    EXPECT_THAT(Hub.Sent("mod"), IsEmpty());

    Act("mod", ClearBlockList);
    Sit("a", 1);
    EXPECT_THAT(Room().GetPlayerGameCompat(), ElementsAre("", "a", "", ""));
}

TEST_F(WaitingRoom, AKickOrALeaveCannotReachIntoAnotherRoom) {
    Waiting("foursome");
    OtherRoom("a");
    Hub.ClearSent();
    Act("mod", RemoveFromRoom, "a");
    // "a" is in "other" and not in this room, so a leave carried out by his user id alone would
    // take him out of the wrong one.
    Act("a", RemoveFromRoom);
    EXPECT_THAT(Hub.Sent("a"), IsEmpty());
    EXPECT_EQ(Hub.PresenceOf("a"), PelmixPlayerStatus::InRoom);
    EXPECT_EQ(Registry().IndexedRoomId("a"), "other");
}

TEST_F(WaitingRoom, SilencingSparesWhomItMust) {
    Waiting("moderated", {"a", "clanAdmin", "clanAdmin2", Owner});
    Act("clanAdmin", SilentAll);
    // A clan administrator's SilentAll passes over himself, the moderator, his fellow
    // administrator and Owner.
    EXPECT_THAT(Room().SilentList, ElementsAre("a"));
    Act("mod", SilentAll);
    // The moderator's reaches both clan administrators but still not Owner, and "a" is not listed
    // twice.
    EXPECT_THAT(Room().SilentList, ElementsAre("a", "clanAdmin", "clanAdmin2"));
    Act("clanAdmin", OpenAllMic);

    Act("mod", SetSilentMode);
    for (const char* newcomer : {"clanMember", "b"}) Join(newcomer);
    // The three silenced before are off the list, so "clanAdmin" could lift the silence although
    // it lay on him too. Silent mode then falls on newcomers, with the clan's member exempt.
    EXPECT_THAT(Shown("mod").SilentList, ElementsAre("b"));
}

TEST_F(WaitingRoom, MembersOnlySeatsBelongToTheClan) {
    Waiting("moderated");
    Sit("a", 2);
    Act("mod", SetMembersOnlyLogin);
    Sit("a", 2);
    EXPECT_EQ(Notice("a"), RoomTexts::OnlyClanMembersMaySit.Text);
    Sit("clanMember", 2);
    Sit("admin", 1);
    // "a" must have lost seat 2 for "clanMember" to get it. "admin" may sit although he belongs to
    // neither clan.
    EXPECT_THAT(Room().GetSeatedUserIds(), ElementsAre("admin", "clanMember"));
}

TEST_F(WaitingRoom, TheRoomPassesToTheBestCandidateWithHisClanAndEndsWithItsLastPerson) {
    Waiting("moderated", {"rival", "clanMember", "clanAdmin"});
    AddRobot("robot1", 0);
    Act("mod", RemoveFromRoom);
    // "rival" joined first, but the administrator of the room's clan goes before him.
    EXPECT_EQ(Shown("rival").room.Modir, "clanAdmin");

    Act("clanAdmin", SetAdmin, "rival");
    const RoomRecord shown = Shown("rival");
    EXPECT_EQ(std::tuple(shown.room.ClanID, shown.room.Star, shown.ClanName), std::tuple("8", 1, "Homa"));
    EXPECT_TRUE(shown.users[0].IsRoomCreator && shown.users[0].IsClanMember);
    EXPECT_FALSE(shown.users[2].IsRoomCreator || shown.users[2].IsAdminClan);

    Disconnect("rival");
    // The three are "clanMember", "clanAdmin" and the robot. The robot does not keep the room
    // alive: it ends once the two people have left.
    EXPECT_THAT(Shown("clanMember").users, SizeIs(3));
    for (const char* last : {"clanMember", "clanAdmin"}) Act(last, RemoveFromRoom);
    EXPECT_EQ(FindRoom(), nullptr);
}

TEST_F(WaitingRoom, ASeatMustBeFreeAndItsTakerUpToDate) {
    Waiting("moderated");
    Sit("a", 1);
    for (const int seat : {-1, 1, 4}) Sit("b", seat);
    Sit("a", 2);
    Hub.Connect({.UserId = "old"}, "309");
    Sit("old", 3);
    EXPECT_THAT(Room().GetPlayerGameCompat(), ElementsAre("", "a", "", ""));
    EXPECT_TRUE(Hub.Last<Net_AppUpdate>("old"));

    for (int visitor = 0; visitor < 60; ++visitor) Join(fmt::format("visitor{}", visitor));
    EXPECT_THAT(Members(), SizeIs(51));
}

TEST_F(WaitingRoom, AGameStartsUnderItsTypesRule) {
    // Seats fill from 0 with "mod" first, and readiness follows the same order. In "moderated" 2
    // ready of 3 are enough and 1 is not, whereas "teams" fails with 2 ready of 4, and also with
    // 12 players, its descriptor stopping at 10. "unlisted" gets a waiting room but no game.
    const struct {
        const char* Type;
        int Capacity, Seated, Ready;
        const char* Starter;  // Who sends StartGame, if anybody.
        bool Starts;
    } cases[] = {
        {"foursome", 4, 4, 4, nullptr, true},    {"foursome", 4, 4, 3, nullptr, false},
        {"moderated", 4, 4, 4, nullptr, false},  {"moderated", 9, 3, 2, "mod", true},
        {"moderated", 9, 3, 1, "mod", false},    {"moderated", 9, 3, 3, "p1", false},
        {"moderated", 9, 3, 3, "nobody", false}, {"moderated", 9, 3, 3, "admin", true},
        {"teams", 4, 4, 4, nullptr, false},      {"teams", 4, 4, 4, "mod", true},
        {"teams", 4, 4, 2, "mod", false},        {"teams", 4, 3, 3, "mod", false},
        {"teams", 12, 12, 12, "mod", false},     {"unlisted", 2, 2, 2, "mod", false},
    };
    for (int row = 0; const auto& [type, capacity, seated, ready, starter, starts] : cases) {
        Waiting(type, {}, capacity);
        for (int seat = 0; seat < seated; ++seat) Sit(seat == 0 ? "mod" : fmt::format("p{}", seat), seat);
        for (int seat = 0; seat < ready; ++seat) Act(Room().GetUserIdInSeat(seat), SetReady);
        // Qualified because plain StartGame would name the method inherited from RoomBed.
        if (starter) Act(starter, RoomActionType::StartGame);
        EXPECT_EQ(Room().IsInGame(), starts) << "row " << row;
        InRoom([this] { Room().RemoveSession(); });
        ++row;
    }
}

TEST_F(WaitingRoom, NothingStartsWhileTheModeratorStands) {
    Waiting("watched", {}, 2);
    AddRobot("robot1", 0);
    Sit("a", 1);
    Act("a", SetReady);
    EXPECT_FALSE(Room().IsInGame());
    // "watched" needs no StartGame, so the readiness of "a" would have begun it. The notice goes
    // to the moderator, whose standing holds the game up, and not just to whoever became ready.
    EXPECT_EQ(Notice("mod"), RoomTexts::ModiratorMustSit.Text);
}

}  // namespace
}  // namespace pelmix
