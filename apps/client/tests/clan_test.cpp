// A clan from its founding to its deletion, by clicks, against the real servers.
#include <gtest/gtest.h>

#include "apps/client/tests/photos.h"
#include "apps/testbed/chat_app.h"
#include "client/lobby/room_queries.h"
#include "server/hub/server_code.h"

namespace pelmix {
namespace {

struct ClanTest : testing::Test {
    ClanTest() {
        for (TestPlayer* player : {&sara, &nima}) player->Click("tabs/chats");
        sara.Click("bar/clans");
        sara.Click("createClan");
        Answer("شیرهای البرز");
        sara.WaitFor("clan");
        clanId = Stored()->ID;

        // A clan of another founder, which a game has put above Sara's in the list.
        rival->Send(Net_Clan{
            .ActionType = ClanAction::MakeClan, .Name = "عقاب‌های دماوند", .Sender = rival->UserId()});
        rivalId = rival->Expect<Net_Clan>().ClanTarget->ID;
        app.Server.Code().Db().ClanLevelUpdater(rivalId, 300);
    }

    void Answer(const QString& text) {
        sara.Type("input/field", text);
        sara.Click("input/yes");
    }

    void Open(TestPlayer& player) {
        if (player.IsShown("clan")) player.Click("clan/back");
        player.Click("bar/clans");
        player.Click("clan:" + ToQt(clanId));
        player.WaitFor("clan");
    }

    std::optional<Model_Clan> Stored() { return app.Server.Code().Db().GetMyClan(sara.Id()); }

    // The clan list puts the player's own clan first.
    void SeesSarasClanFirst(TestPlayer& player, bool first) {
        if (player.IsShown("clan")) player.Click("clan/back");
        player.Click("bar/clans");
        const auto top = [&](const std::string& id) { return player.SceneRect("clanList/clan:" + ToQt(id)).top(); };
        ASSERT_TRUE(WaitUntil([&] { return (top(clanId) < top(rivalId)) == first; }));
    }

    // The owner has his clan open on its requests while Nima asks to join, and accepts him there; Nima's page, open
    // all the while, shows him a member, and his list puts the clan first.
    void JoinAndBeAccepted() {
        Open(sara);
        sara.Click("tab3");
        sara.WaitFor("requests/empty");
        SeesSarasClanFirst(nima, false);
        Open(nima);
        nima.Click("join");
        nima.Click("question/yes");
        nima.WaitFor("waiting");
        nima.WaitFor("userCount/=1 عضو");
        sara.WaitFor("tab3/=1");
        sara.SavePicture("clan-request-arrives");
        sara.Click("user:" + ToQt(nima.Id()) + "/accept");
        sara.WaitFor("userCount/=2 عضو");
        nima.WaitFor("leave");
        nima.WaitFor("userCount/=2 عضو");
        EXPECT_FALSE(nima.IsShown("waiting"));
        nima.SavePicture("clan-accepted");
        ASSERT_TRUE(WaitUntil([&] { return Stored()->UserList.size() == 2; }));
        SeesSarasClanFirst(nima, true);
        nima.WaitFor("clanList/clan:" + ToQt(clanId) + "/members/=2");
        nima.SavePicture("clan-list-own-first");
        Open(nima);
    }

    ChatApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    std::unique_ptr<ScriptedClient> rival = app.Server.LogIn("rival");
    std::string clanId, rivalId;
};

TEST_F(ClanTest, ItsOwnerAcceptsPostsChangesThePictureRemovesAndDeletes) {
    sara.SavePicture("clan-new");
    JoinAndBeAccepted();

    sara.Click("tab0");
    for (const QString note : {"ساعت 22", "ساعت 22:30 پدرخوانده، گاد: سارا"}) {
        sara.Click("addNote");
        Answer(note);
        sara.WaitFor("note0/=" + note);
    }
    sara.Click("note1/removeNote");
    sara.WaitForGone("note1");
    ASSERT_TRUE(WaitUntil([&] { return Stored()->GameTimes.size() == 1; }));

    const QColor sky("#8b74ea");
    sara.Click("changePicture");
    Pick(app, sara, Landscape({512, 512}, sky));
    ASSERT_TRUE(WaitUntil([&] { return ShowsSky(sara.WaitFor("clan/picture"), sky); }));
    sara.SavePicture("clan-notes");

    sara.Click("tab2");
    sara.Click("user:" + ToQt(nima.Id()));
    sara.SavePicture("clan-member-menu");
    sara.Click("menu/=اخراج");
    sara.Click("question/yes");
    ASSERT_TRUE(WaitUntil([&] { return Stored()->UserList.size() == 1; }));
    nima.WaitFor("join");
    nima.WaitFor("userCount/=1 عضو");
    SeesSarasClanFirst(nima, false);
    Open(sara);
    sara.WaitFor("userCount/=1 عضو");
    sara.WaitFor("note0/~پدرخوانده");
    sara.Click("tab2");
    sara.WaitFor("members/empty");

    sara.Click("clan/remove");
    sara.Click("question/yes");
    sara.WaitFor("question/~مجدد");
    sara.Click("question/yes");
    sara.WaitForGone("clan");
    sara.WaitFor("clanList/empty");
    ASSERT_TRUE(WaitUntil([&] { return !Stored(); }));
}

TEST_F(ClanTest, AMemberSeesTheOwnersChangesAndLeaves) {
    JoinAndBeAccepted();
    sara.Click("editName");
    Answer("پلنگ‌های زاگرس");
    sara.Click("tab1");
    sara.Click("editInfo");
    Answer("هر شب مافیا");
    ASSERT_TRUE(WaitUntil([&] { return Stored()->Info == "هر شب مافیا"; }));

    sara.Click("clan/back");
    sara.WaitFor("clanList/=پلنگ‌های زاگرس");
    sara.WaitFor("clanList/members/=2");

    // He opens it again, and sees what the server holds; Sara watches its members as he leaves.
    Open(sara);
    sara.Click("tab2");
    sara.WaitFor("user:" + ToQt(nima.Id()));
    Open(nima);
    nima.WaitFor("banner/=پلنگ‌های زاگرس");
    nima.Click("tab1");
    ASSERT_TRUE(WaitUntil([&] { return nima.TextOf("clan/info") == "هر شب مافیا"; }));
    nima.Click("leave");
    nima.Click("question/yes");
    nima.WaitFor("join");
    nima.WaitFor("userCount/=1 عضو");
    ASSERT_TRUE(WaitUntil([&] { return Stored()->UserList.size() == 1; }));
    sara.WaitFor("members/empty");
    sara.WaitFor("userCount/=1 عضو");
    sara.SavePicture("clan-member-left");
    SeesSarasClanFirst(nima, false);
}

// The server refuses a name of unsuitable words: the clan keeps its name on its page and on its row in the list.
TEST_F(ClanTest, ANameThatTheServerRefusesIsShownNowhere) {
    sara.Click("editName");
    Answer("big size");
    sara.WaitFor("notice/~کلمات نامناسب");
    sara.WaitFor("banner/=شیرهای البرز");
    sara.Click("clan/back");
    sara.WaitFor("clanList/clan:" + ToQt(clanId) + "/=شیرهای البرز");
    EXPECT_FALSE(sara.IsShown("clanList/=big size"));
}

// A clan that its owner deletes closes on the page of a member who has it open, and leaves his list; the page of one
// who only looks at a clan closes once he asks to join it after it was deleted.
TEST_F(ClanTest, ADeletedClanClosesBeforeItsMemberAndBeforeWhoeverWouldJoinIt) {
    JoinAndBeAccepted();
    sara.Click("clan/remove");
    sara.Click("question/yes");
    sara.Click("question/yes");
    nima.WaitFor("notice/=این لابی دیگر وجود ندارد");
    nima.WaitForGone("clan");
    nima.WaitForGone("clanList/clan:" + ToQt(clanId));
    nima.SavePicture("clan-deleted-before-member");

    nima.Click("clanList/clan:" + ToQt(rivalId));
    nima.WaitFor("join");
    rival->Send(Net_Clan{.ID = rivalId, .ActionType = ClanAction::ClanRemove, .Sender = rival->UserId()});
    ASSERT_TRUE(WaitUntil([&] { return !app.Server.Code().Db().GetClan(rivalId); }));
    nima.Click("join");
    nima.Click("question/yes");
    nima.WaitFor("notice/=این لابی دیگر وجود ندارد");
    nima.WaitForGone("clan");
    nima.WaitFor("clanList/empty");
}

// Nima looked for the clan's picture before it had one; each picture that Sara sets later shows on its page when he
// opens it again, and on its row in his list.
TEST_F(ClanTest, AMemberSeesEachNewPictureWhenHeOpensTheClanAgain) {
    JoinAndBeAccepted();
    for (const QColor sky : {QColor("#8b74ea"), QColor("#e0734a")}) {
        sara.Click("changePicture");
        Pick(app, sara, Landscape({512, 512}, sky));
        ASSERT_TRUE(WaitUntil([&] { return ShowsSky(sara.WaitFor("clan/picture"), sky); }));
        Open(nima);
        EXPECT_TRUE(WaitUntil([&] { return ShowsSky(nima.WaitFor("clan/picture"), sky); })) << sky.name().toStdString();
        nima.Click("clan/back");
        EXPECT_TRUE(WaitUntil([&] { return ShowsSky(nima.WaitFor("clanList/clan:" + ToQt(clanId)), sky); }));
    }
    nima.SavePicture("clan-list-new-picture");
}

// Nima's list of clans came before Sara made hers; once he is in it, by her invitation in her Mafia room or by her
// acceptance of his request, his list holds it first, as his own.
struct ClanJoinedLater : testing::Test {
    ClanJoinedLater() {
        nima.Click("tabs/chats");
        nima.Click("bar/clans");
        nima.WaitFor("clanList/empty");
        sara.Click("tabs/chats");
        sara.Click("bar/clans");
        sara.Click("createClan");
        sara.Type("input/field", "عقاب‌های دماوند");
        sara.Click("input/yes");
        sara.WaitFor("clan");
        clanId = ToQt(app.Server.Code().Db().GetMyClan(sara.Id())->ID);
        sara.Click("clan/back");
    }

    // Sara opens a room of Mafia, a game of clans, which Nima enters.
    void OpenMafiaRoom() {
        sara.Click("tabs/games");
        sara.Click("tile:mafia/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        if (sara.IsShown("notice/close")) sara.Click("notice/close");
        nima.Click("tabs/games");
        nima.Click("tile:mafia/rooms");
    }

    // His list shows the clan first, with its members.
    void ListsItAsHis(const QString& members) {
        nima.Client.BackToIntro();
        nima.Click("tabs/chats");
        nima.Click("bar/clans");
        nima.WaitFor("clanList/clan:" + clanId + "/members/=" + members);
        EXPECT_FALSE(nima.IsShown("clanList/empty"));
    }

    ChatApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    QString clanId;
};

TEST_F(ClanJoinedLater, ByAnInvitationInItsOwnersMafiaRoom) {
    OpenMafiaRoom();
    nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
    sara.Click("user:" + ToQt(nima.Id()));
    sara.Click("menu/=دعوت به کلن");
    nima.WaitFor("question/~عقاب‌های دماوند");
    nima.Click("question/yes");
    ASSERT_TRUE(WaitUntil([&] { return app.Server.Code().Db().GetMyClan(nima.Id()).has_value(); }));
    ListsItAsHis("2");
    nima.SavePicture("clan-joined-by-invitation");
}

TEST_F(ClanJoinedLater, ByHisRequestThatItsOwnerAccepts) {
    // He finds it by the clan's mark on her Mafia room.
    OpenMafiaRoom();
    nima.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()) + "/clan");
    nima.WaitFor("clan");
    nima.Click("join");
    nima.Click("question/yes");
    nima.WaitFor("waiting");
    nima.Click("clan/back");

    sara.Client.BackToIntro();
    sara.Click("tabs/chats");
    sara.Click("clan:" + clanId);
    sara.Click("tab3");
    sara.Click("user:" + ToQt(nima.Id()) + "/accept");
    ASSERT_TRUE(WaitUntil([&] { return app.Server.Code().Db().GetMyClan(nima.Id()).has_value(); }));
    ListsItAsHis("2");
    // So the rooms of his clan come first in his room lists, without his signing in again; until he leaves it.
    EXPECT_EQ(nima.Client.MyProfile.ClanID.Str(), ToStd(clanId));
    nima.Click("clan:" + clanId);
    nima.Click("leave");
    nima.Click("question/yes");
    EXPECT_TRUE(WaitUntil([&] { return !IsClanId(nima.Client.MyProfile.ClanID); }));
}

}  // namespace
}  // namespace pelmix
