/*
 * Plays clan life through ClanDo, which sends one action in a user's name, and then looks at the
 * clan, at the notices and at the Net_Clan messages that reached each user. Many tests send an
 * action that must be refused and check that the clan is as before and that nobody was told. The
 * last test calls the scoring functions directly on a clan of its own, with no store behind it.
 */
#include "server/store/services/clan_scores.h"
#include "server/store/tests/store_fixture.h"

namespace pelmix {
namespace {

using enum ClanAction;
using std::chrono::days;

// Starts each test with a as owner and sole member of Lions, while b, c and rival belong to no
// clan.
class Clans : public StoreTest {
protected:
    void SetUp() override {
        SeedUsers({"a", "b", "c", "rival"});
        Start();
        Lions = FoundClan("a", "lions");
    }

    // Entry takes a request and then its acceptance; an acceptance without a request adds nobody.
    // As a is the one who accepts, this works while he is in charge of Lions.
    void Join(Id userId) {
        ClanDo(userId, AddUserToQuestionForAddToClan, Lions);
        ClanDo("a", AddUserToClan, Lions, userId);
    }

    std::vector<std::string> Admins() { return Db->GetClan(Lions)->AdminList; }
    std::string ClanOf(Id userId) { return Db->GetProfile(userId, "other").ClanID; }

    std::string Lions;
};

TEST_F(Clans, GoFromFoundingThroughHandOverToDeletion) {
    ClanDo("b", AddUserToQuestionForAddToClan, Lions);
    EXPECT_EQ(Server.Last<Net_Clan>("a")->Sender, "b");
    // A user cannot accept his own request: c still sees b waiting in the list below.
    ClanDo("b", AddUserToClan, Lions, "b");
    ClanDo("c", SendTargetClan, Lions);
    EXPECT_EQ(Server.Last<Net_Clan>("c")->ClanTarget->AddQuestionProfileList.at(0).UserId, "b");

    ClanDo("a", AddUserToClan, Lions, "b");
    ClanDo("b", SendClanList, "");
    EXPECT_TRUE(Server.Last<Net_Clan>("b")->clanDataMinis.at(0).IsMyClan);
    ClanDo("a", AddAdmin, Lions, "b");
    EXPECT_THAT(Admins(), ElementsAre("a", "b"));
    ClanDo("a", RemoveUserFromAddQuestionAndUserList, Lions);
    EXPECT_THAT(LastNotice("a"), HasSubstr("امکان خروج مالک نیست"));

    ClanDo("a", AddOwner, Lions, "b");
    // After the hand-over a is no longer the owner, so his removal leaves the clan standing and c
    // can still open it.
    ClanDo("a", ClanRemove, Lions);
    ClanDo("c", SendTargetClan, Lions);
    const Clan view = Server.Last<Net_Clan>("c")->ClanTarget.value();
    EXPECT_THAT(view.AdminList, ElementsAre("b"));
    EXPECT_EQ(view.ProfileList.at(0).UserId, "b");

    ClanDo("b", ClanRemove, Lions);
    EXPECT_EQ(ClanOf("a"), "");
    Start();
    EXPECT_FALSE(Db->GetClan(Lions));
}

// So that a page of the clan that he has open asks for it again.
TEST_F(Clans, TheUserAcceptedPutOutOrRefusedIsTold) {
    Join("b");
    const std::optional<Net_Clan> accepted = Server.Last<Net_Clan>("b");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->ActionType, AddUserToClan);
    EXPECT_EQ(accepted->ID, Lions);
    // Kik serves two cases: here it puts out a member, and for c below it turns down a request.
    ClanDo("a", Kik, Lions, "b");
    EXPECT_EQ(Server.Last<Net_Clan>("b")->ActionType, Kik);
    ClanDo("c", AddUserToQuestionForAddToClan, Lions);
    ClanDo("a", Kik, Lions, "c");
    EXPECT_EQ(Server.Last<Net_Clan>("c")->ActionType, Kik);
    // Neither a refused expulsion nor a request that is not there tells anybody anything.
    Join("b");
    ClanDo("b", Kik, Lions, "a");
    ClanDo("a", AddUserToClan, Lions, "c");
    // Accepted, put out and accepted again make three messages for b; c has the one refusal.
    EXPECT_EQ(Server.SentOf<Net_Clan>("b").size(), 3u);
    EXPECT_EQ(Server.SentOf<Net_Clan>("c").size(), 1u);
}

// So that the pages of the clan that they have open ask for it again.
TEST_F(Clans, WhoStaysIsToldOfALeaveAndTheAdministratorsOfATakenBackRequest) {
    Join("b");
    Join("rival");
    ClanDo("c", AddUserToQuestionForAddToClan, Lions);
    // Returns the users told, in the order of the id list, and clears what was sent, so that the
    // next call counts its own messages alone.
    const auto toldOfLeave = [&](const std::string& leaver) {
        ClanDo(leaver, RemoveUserFromAddQuestionAndUserList, Lions);
        std::vector<std::string> told;
        for (const char* id : {"a", "b", "c", "rival"}) {
            for (const Net_Clan& sent : Server.SentOf<Net_Clan>(id)) {
                EXPECT_EQ(sent.ActionType, RemoveUserFromAddQuestionAndUserList);
                EXPECT_EQ(sent.Sender, leaver);
                EXPECT_EQ(sent.ID, Lions);
                told.emplace_back(id);
            }
        }
        Server.ClearSent();
        return told;
    };
    Server.ClearSent();
    // A request taken back concerns those who could have answered it, here a alone; when the
    // member b leaves, the remaining members a and rival hear of it.
    EXPECT_THAT(toldOfLeave("c"), ElementsAre("a"));
    EXPECT_THAT(toldOfLeave("b"), ElementsAre("a", "rival"));
    // Nobody is told of a leave that changed nothing, nor of the owner's, which is refused.
    EXPECT_THAT(toldOfLeave("b"), IsEmpty());
    EXPECT_THAT(toldOfLeave("a"), IsEmpty());
}

// So that a page or a row of a clan that is no more closes, for whoever has it before him.
TEST_F(Clans, ThoseWhoHadADeletedClanAreToldAndSoIsWhoeverAsksForIt) {
    Join("b");
    ClanDo("a", AddAdmin, Lions, "b");
    ClanDo("c", AddUserToQuestionForAddToClan, Lions);
    Server.ClearSent();
    ClanDo("a", ClanRemove, Lions);
    // Asks for exactly one message, so a user told twice fails as well. That relies on ClearSent
    // having run after the clan was set up.
    const auto toldGone = [&](const char* id) {
        const std::vector<Net_Clan> sent = Server.SentOf<Net_Clan>(id);
        return sent.size() == 1 && sent[0].ActionType == ClanRemove && sent[0].ID == Lions;
    };
    EXPECT_TRUE(toldGone("b"));
    EXPECT_TRUE(toldGone("c"));
    EXPECT_THAT(Server.SentOf<Net_Clan>("a"), IsEmpty());
    EXPECT_THAT(Server.SentOf<Net_Clan>("rival"), IsEmpty());

    // Somebody who had no tie to the clan learns that it is gone when he asks for it, and is named
    // as the sender himself.
    ClanDo("rival", SendTargetClan, Lions);
    EXPECT_TRUE(toldGone("rival"));
    EXPECT_EQ(Server.SentOf<Net_Clan>("rival").at(0).Sender, "rival");
}

// So that the page of the clan that he has open shows him his new rights.
TEST_F(Clans, TheOnePromotedDemotedOrHandedTheClanIsTold) {
    Join("b");
    Join("c");
    Server.ClearSent();
    const auto told = [&](ClanAction action, const char* target) {
        ClanDo("a", action, Lions, target);
        std::vector<ClanAction> actions;
        for (const Net_Clan& sent : Server.SentOf<Net_Clan>(target)) {
            EXPECT_EQ(sent.ID, Lions);
            actions.push_back(sent.ActionType);
        }
        Server.ClearSent();
        return actions;
    };
    // A promotion or demotion that is repeated changes nothing and sends nothing. The hand-over to
    // rival is refused because he is not a member.
    EXPECT_THAT(told(AddAdmin, "b"), ElementsAre(AddAdmin));
    EXPECT_THAT(told(AddAdmin, "b"), IsEmpty());
    EXPECT_THAT(told(RemoveAdmin, "b"), ElementsAre(RemoveAdmin));
    EXPECT_THAT(told(RemoveAdmin, "b"), IsEmpty());
    EXPECT_THAT(told(AddOwner, "rival"), IsEmpty());
    EXPECT_THAT(told(AddOwner, "c"), ElementsAre(AddOwner));
}

TEST_F(Clans, FoundingIsRefusedWithAReason) {
    const struct {
        std::string Founder, Name, Notice;
    } cases[] = {{"b", "big size", "کلمات نامناسب"}, {"b", "lions", "تکراری است"}, {"a", "tigers", "در لابی دیگری"}};
    for (const auto& [founder, name, notice] : cases) {
        ClanDo(founder, MakeClan, "", "", name);
        EXPECT_THAT(LastNotice(founder), HasSubstr(notice));
    }
    // The message names b as its sender but comes over a's connection, so b gets no clan.
    Db->ClanManagerInDB({.ActionType = MakeClan, .Name = "forged", .Sender = "b"}, Server.ncShoter("a"));
    EXPECT_EQ(ClanOf("b"), "");
}

TEST_F(Clans, NoActionReachesIntoAnotherClanOrUnseatsTheOwner) {
    Join("b");
    ClanDo("a", AddAdmin, Lions, "b");
    const std::string tigers = FoundClan("rival", "tigers");
    ClanDo("b", RemoveUserFromAddQuestionAndUserList, tigers);
    // For each action, rival uses an owner's rights in tigers on a member of Lions, and a turns
    // the same action on himself. ClanAction(99) is a value that matches no action. The three
    // checks run every time, so one slip cannot be undone by a later action before it is seen.
    for (const ClanAction action : {Kik, RemoveAdmin, AddAdmin, AddOwner, AddUserToClan, Block, ClanAction(99)}) {
        ClanDo("rival", action, tigers, "b");
        ClanDo("a", action, Lions, "a");
        EXPECT_EQ(ClanOf("b"), Lions);
        EXPECT_THAT(Admins(), ElementsAre("a", "b"));
        EXPECT_THAT(Db->GetClan(tigers)->AdminList, ElementsAre("rival"));
    }
}

// A member or an administrator who sends the record of a right above his own changes nothing.
TEST_F(Clans, NobodyTakesARightAboveHisOwnByACraftedRecord) {
    Join("b");
    Join("c");
    // Gives the forged records something to act on: an administrator to demote, a note "at 9" to
    // remove and a request from rival to accept. Otherwise they could fail for want of a target
    // and not for want of the right.
    ClanDo("a", AddAdmin, Lions, "b");
    ClanDo("a", AddGameTime, Lions, "", "at 9");
    ClanDo("rival", AddUserToQuestionForAddToClan, Lions);
    // Gathers what the forged actions could change into one tuple, to be compared whole; of the
    // game times it holds just the number.
    const auto held = [&] {
        const Model_Clan clan = Db->GetClan(Lions).value();
        return std::tuple(clan.Name, clan.Info, clan.AdminList, clan.UserList, clan.AddQuestionUserIdList,
                          clan.GameTimes.size(), clan.NumberOfRemovePlayerInClan);
    };
    const auto before = held();
    const struct {
        const char* Sender;
        ClanAction Action;
        const char* Target;
    } forged[] = {
        {"c", ChangeName, ""},         {"c", ChangeInfo, ""}, {"c", AddGameTime, ""}, {"c", RemoveGameTime, ""},
        {"c", AddUserToClan, "rival"}, {"c", Kik, "b"},       {"c", AddAdmin, "c"},   {"b", AddAdmin, "c"},
        {"b", RemoveAdmin, "b"},       {"b", AddOwner, "b"},  {"b", Kik, "c"},        {"b", ClanRemove, ""},
        {"c", ClanRemove, ""}};
    for (const auto& [sender, action, target] : forged) {
        ClanDo(sender, action, Lions, target, "at 9");
        EXPECT_EQ(held(), before) << sender << " " << static_cast<int>(action);
    }
}

TEST_F(Clans, ALargeClanHasFifteenAdminsAndOutlivesItsOwner) {
    std::vector<std::string> members;
    while (members.size() < 19) {
        // The size is read before the new element is added, so the names run from "0" to "18".
        Join(members.emplace_back(Register(std::to_string(members.size()))));
        ClanDo("a", AddAdmin, Lions, members.back());
    }
    // The owner is one of the fifteen, so the first 14 members got the rank and the other five did
    // not.
    EXPECT_EQ(Admins().size(), 15u);
    // With 20 people in it, the clan passes to the first administrator after the owner, and only a
    // leaves. The clan of two in an earlier test is deleted by the same action.
    ClanDo("a", ClanRemove, Lions);
    EXPECT_EQ(Admins().front(), members.front());
    EXPECT_EQ(ClanOf("a"), "");
}

TEST_F(Clans, OnlyAnInvitationByAnAdminOrTheClanRoomsModeratorCanBeTakenUp) {
    Login("b");
    Login("c");
    // Sends the invitation, then answers it with State 1, first over the inviter's connection and
    // then over that of the user invited. Without a valid invitation the last answer adds nobody
    // either.
    const auto inviteAndAccept = [&] {
        Net_Invite invite{.RoomID = "room", .ClanID = Lions, .TargetUserID = "c", .SenderUserID = "b"};
        Db->InviteToClanManager(invite, Server.ncShoter("b"));
        invite.State = 1;
        Db->InviteToClanManager(invite, Server.ncShoter("b"));
        EXPECT_EQ(ClanOf("c"), "") << "nobody accepts for another";
        Db->InviteToClanManager(invite, Server.ncShoter("c"));
        return ClanOf("c") == Lions;
    };
    // At first b moderates a room of another clan, which gives him no say in Lions. Once the
    // room's ClanID is Lions his invitation counts, though he is not in the clan himself.
    Rooms.OnlyRoom = {.Modir = "b", .ClanID = "another"};
    EXPECT_FALSE(inviteAndAccept());
    Rooms.OnlyRoom->ClanID = Lions;
    EXPECT_TRUE(inviteAndAccept());
    EXPECT_THAT(LastNotice("c"), HasSubstr("«lions»"));
}

TEST_F(Clans, RemovingANoteSparesThoseThatOnlyContainItsText) {
    for (const char* note : {"at 9", "at 9:30"}) ClanDo("a", AddGameTime, Lions, "", note);
    // A note goes when its whole text matches: "at 9" leaves "at 9:30" alone, and an empty text
    // removes nothing.
    for (const char* note : {"at 9", ""}) ClanDo("a", RemoveGameTime, Lions, "", note);
    ASSERT_EQ(Db->GetClan(Lions)->GameTimes.size(), 1u);
    EXPECT_EQ(Db->GetClan(Lions)->GameTimes.front().Text, "at 9:30");
}

TEST_F(Clans, AFullListOfGameTimesIsClearedTheNextDay) {
    for (int row = 0; row < 12; ++row) ClanDo("a", AddGameTime, Lions, "", "tonight");
    Loop.Advance(8h);
    // Twelve notes were sent and 11 are held. They are still there after eight hours, and the next
    // hour clears them.
    EXPECT_EQ(Db->GetClan(Lions)->GameTimes.size(), 11u);
    Loop.Advance(1h);
    EXPECT_THAT(Db->GetClan(Lions)->GameTimes, IsEmpty());
}

TEST_F(Clans, ThoseThatNeverPlayAreRemoved) {
    Seed(Table::ClanData, "30", Model_Clan{.CrateTime = Loop.UtcNow() - days(30), .ID = "30"});
    Seed(Table::ClanData, "31", Model_Clan{.CrateTime = Loop.UtcNow() - days(31), .ID = "31"});
    Start();
    // The limit lies between these two: a clan without a game is kept at 30 days and removed at
    // 31.
    EXPECT_TRUE(Db->GetClan("30"));
    EXPECT_FALSE(Db->GetClan("31"));
    // These points are what sets Lions apart from a clan that never played, so RemoveInactiveClans
    // leaves its row.
    Db->ClanLevelUpdater(Lions, 10);
    Db->RemoveInactiveClans();
    EXPECT_TRUE(Eventually("SELECT Id FROM ClanData", Lions));
}

TEST(ClanScores, StarsRiseWithTheWeekAndOnlyAPenaltyLowersThem) {
    const DateTime start = DateTime::FromUtc({2025, 1, 1});
    // Every 200 points of the week give a star, up to 10: 199 gives none, 200 one, 1999 nine, 2000
    // ten. The games of days 0 to 3 add up in one week. Day 20 starts again from 400 but keeps the
    // ten stars. Stability rises with the first game of a later day once the stars are full, so
    // the second game of day 20 leaves it at 2.
    const struct {
        int Day, Points, WeekScore, Star, Stability;
    } games[] = {{0, 199, 199, 0, 0}, {0, 1, 200, 1, 0},     {1, 1799, 1999, 9, 0}, {2, 1, 2000, 10, 0},
                 {3, 1, 2001, 10, 1}, {20, 400, 400, 10, 2}, {20, 400, 800, 10, 2}};
    Model_Clan clan;
    for (const auto& game : games) {
        store::ClanLevelUpdater(clan, game.Points, start + days(game.Day));
        EXPECT_EQ(std::tie(clan.WeekScore, clan.Star, clan.Stability),
                  std::tie(game.WeekScore, game.Star, game.Stability));
    }
    // The penalty halves 800 to 400 and counts the stars anew, 400 / 200 = 2, where a new week
    // would have left them at ten.
    store::SetHalfClanScore(clan, start + days(20));
    EXPECT_EQ(clan.WeekScore, 400);
    EXPECT_EQ(clan.Star, 2);
}

}  // namespace
}  // namespace pelmix
