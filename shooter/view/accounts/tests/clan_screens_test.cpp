// The clan screens over the real account server: a clan made, asked to join, its request accepted, a player invited
// and the settings changed from the screens of its leader; the invited player finds it among the top clans, on its
// card and in his invitations, and joins.
#include "shooter/view/accounts/clan_screens.h"

#include <gtest/gtest.h>

#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "shooter/view/accounts/tests/screens_bed.h"

namespace pelmix {
namespace {

using namespace shooter;
using namespace std::chrono_literals;

class ClanScreens : public ScreensBed {
protected:
    struct Seat {
        Seat(VirtualLoop& loop, const zv_EconomyCatalogue& catalogue, zv_DataBase& session, const std::string& name)
            : screens(loop, loop, session, catalogue, zv_ClanSettings::Load(PELMIX_SHOOTER_CONTENT)),
              window(QString::fromStdString(name)),
              ui(window) {
            window.Load(screens.View(), &screens);
            screens.Show();
        }
        ZorvClanScreens screens;
        PhoneWindow window;
        UiDriver ui;
    };
    std::unique_ptr<Seat> Open(const std::string& user, const std::string& nick) {
        return std::make_unique<Seat>(loop, content.Catalogue, Session(user, nick), nick);
    }
    static QVariantMap Row(const QVariantList& rows, int at) {
        return at < rows.size() ? rows[at].toMap() : QVariantMap{};
    }
};

TEST_F(ClanScreens, ALeaderRunsHisClanAndAnInvitedPlayerJoinsItFromTheScreens) {
    SignIn("a", "Arash");
    Credit("a", 199500, "m-1");
    SignIn("b", "Bahram");
    SignIn("c", "Cyrus");

    auto arash = Open("a", "Arash");
    ZorvClanScreens& lead = arash->screens;
    ASSERT_TRUE(Until([&] { return !lead.Busy(); }));
    EXPECT_EQ(lead.Page(), ZorvClanScreens::Home);
    int changes = 0;
    lead.ClanChanged = [&] { ++changes; };
    arash->ui.Click("toCreate");
    // The fields are checked before the price is asked: a name with a blank, then a tag with a hyphen.
    arash->ui.Type("createName", "My Clan");
    arash->ui.Type("createTag", "TA-1");
    arash->ui.Type("createDescription", "The best of Tehran");
    arash->ui.Click("colour2");
    for (const auto& [field, text, refusal] :
         {std::tuple{"createName", "My Clan", "Clan Name contain no allowed characters."},
          std::tuple{"createName", "Tigers", "Clan Tag can only contain letters and numbers"}}) {
        arash->ui.Type(field, text);
        arash->ui.Click("createButton");
        EXPECT_EQ(ToStd(lead.Log()), refusal);
        EXPECT_FALSE(arash->ui.IsShown("confirmation")) << refusal;
    }
    arash->ui.Type("createTag", "TA");
    arash->ui.SavePicture("shooter-clan-create");
    arash->ui.Click("createButton");
    arash->ui.WaitFor("confirmation");
    EXPECT_EQ(arash->ui.TextOf("confirmation/questionText"), "Create the clan for " + ToStd(lead.Price()) + "?");
    EXPECT_EQ(lead.Log(), "");
    arash->ui.Click("confirmYes");
    ASSERT_TRUE(Until([&] { return lead.Page() == ZorvClanScreens::PlayerClanView && !lead.Busy(); }));
    EXPECT_EQ(changes, 1) << "the account is read again";
    // The form starts again with the tag kept.
    lead.openView(ZorvClanScreens::Create);
    EXPECT_EQ(arash->ui.TextOf("createName"), "");
    EXPECT_EQ(arash->ui.TextOf("createDescription"), "");
    EXPECT_EQ(arash->ui.TextOf("createTag"), "TA");
    lead.openView(ZorvClanScreens::PlayerClanView);
    EXPECT_EQ(lead.Clan().value("color").toString(), "#2FD3C4");
    EXPECT_EQ(lead.Clan().value("members").toString(), "1 / 20");
    // The top clans, read before it was made, hold it at once.
    lead.openView(ZorvClanScreens::Home);
    ASSERT_TRUE(Until([&] { return !lead.Busy(); }));
    EXPECT_EQ(Row(lead.TopClans(), 0).value("name").toString(), "Tigers");
    lead.openView(ZorvClanScreens::PlayerClanView);

    // Bahram asks to join from his own windows and keeps them open; the leader takes him.
    zv_DataBase& bahramBefore = Session("b", "Bahram");
    auto asking = std::make_unique<Seat>(loop, content.Catalogue, bahramBefore, "Bahram");
    ASSERT_TRUE(Until([&] { return !asking->screens.Busy(); }));
    EXPECT_EQ(asking->screens.Page(), ZorvClanScreens::Home);
    // He looks for it by its name, with the keyboard's Enter.
    asking->ui.Type("searchInput", "Tigers");
    asking->ui.Key(Qt::Key_Return);
    ASSERT_TRUE(Until([&] { return asking->ui.IsShown("requestButton") && !asking->screens.Busy(); }));
    asking->ui.Click("requestButton");
    ASSERT_TRUE(Until([&] { return asking->screens.Log() == "Join request send"; }));
    EXPECT_FALSE(asking->ui.IsShown("requestButton")) << "asked once";
    arash->ui.Click("section1");
    ASSERT_TRUE(Until([&] { return lead.Requests().size() == 1 && !lead.Busy(); }));
    EXPECT_EQ(Row(lead.Requests(), 0).value("name").toString(), "Bahram");
    arash->ui.SavePicture("shooter-clan-requests");
    lead.answerRequest(Row(lead.Requests(), 0).value("id").toLongLong(), true);
    ASSERT_TRUE(Until([&] { return lead.Members().size() == 2 && !lead.Busy(); }));
    // His sign-in came before he was taken; his open windows show him the clan at their next read.
    ASSERT_FALSE(bahramBefore.LocalUser().HaveAClan());
    EXPECT_EQ(asking->screens.Page(), ZorvClanScreens::Home);
    loop.Advance(10s);
    EXPECT_TRUE(
        Until([&] { return asking->screens.Page() == ZorvClanScreens::PlayerClanView && !asking->screens.Busy(); }));
    EXPECT_EQ(asking->screens.Clan().value("members").toString(), "2 / 20");
    EXPECT_EQ(asking->screens.Log(), "") << "his clan is shown anew, without the request's words";
    asking.reset();
    {
        // His clan windows, opened anew, show him the clan.
        Seat taken(loop, content.Catalogue, bahramBefore, "Bahram");
        ASSERT_TRUE(
            Until([&] { return taken.screens.Page() == ZorvClanScreens::PlayerClanView && !taken.screens.Busy(); }));
        EXPECT_EQ(taken.screens.Clan().value("members").toString(), "2 / 20");
        EXPECT_TRUE(bahramBefore.LocalUser().HaveAClan());
        // A plain member has no leader's tabs: the requests and the settings are not his, nor, in a clan where
        // only the leader invites, the invitation.
        taken.ui.WaitFor("section0");
        EXPECT_FALSE(taken.ui.IsShown("section1"));
        EXPECT_FALSE(taken.ui.IsShown("section3"));
        EXPECT_EQ(taken.ui.IsShown("section2"), taken.screens.Clan().value("allCanInvite").toBool());
        taken.ui.SavePicture("shooter-clan-member");
    }
    arash->ui.Click("section0");
    ASSERT_TRUE(Until([&] { return !lead.Busy(); }));
    // His own row offers nothing; the new member's offers a kick and a step up, no step down.
    const QVariantMap self = Row(lead.Members(), 0), member = Row(lead.Members(), 1);
    EXPECT_EQ(member.value("name").toString(), "Bahram");
    EXPECT_FALSE(self.value("kick").toBool() || self.value("promote").toBool() || self.value("demote").toBool());
    EXPECT_TRUE(member.value("kick").toBool() && member.value("promote").toBool());
    EXPECT_FALSE(member.value("demote").toBool());
    arash->ui.SavePicture("shooter-clan-members");
    // A step up is asked first, then made by the server: an officer's row offers the hand-over.
    arash->ui.Click("promote1");
    arash->ui.WaitFor("confirmation");
    arash->ui.SavePicture("shooter-clan-confirmation");
    arash->ui.Click("confirmYes");
    ASSERT_TRUE(Until([&] { return Row(lead.Members(), 1).value("role") == "Officer" && !lead.Busy(); }));
    EXPECT_TRUE(Row(lead.Members(), 1).value("transfer").toBool());
    EXPECT_TRUE(Row(lead.Members(), 1).value("demote").toBool());

    arash->ui.Click("section2");
    arash->ui.Type("inviteNick", "Cyrus");
    arash->ui.Click("inviteButton");
    ASSERT_TRUE(Until([&] { return !lead.Busy() && !lead.Log().isEmpty(); }));
    EXPECT_TRUE(lead.Log().contains("Player Invited.")) << ToStd(lead.Log());

    // Tag and colour go together; the server's answer is what shows.
    arash->ui.Click("section3");
    arash->ui.Type("settingsTag", "TG");
    arash->ui.Click("colour4");
    arash->ui.SavePicture("shooter-clan-settings");
    arash->ui.Click("saveSettings");
    ASSERT_TRUE(Until([&] { return lead.Clan().value("tag").toString() == "TG" && !lead.Busy(); }));
    EXPECT_EQ(lead.Clan().value("color").toString(), "#5AA9FF");
    EXPECT_EQ(lead.Clan().value("description").toString(), "The best of Tehran");

    // The leader keeps his member list open while Cyrus finds the clan on top, sees its card and his invitation,
    // and joins; the list shows him at its next read.
    arash->ui.Click("section0");
    ASSERT_TRUE(Until([&] { return !lead.Busy(); }));
    auto cyrus = Open("c", "Cyrus");
    ZorvClanScreens& seeker = cyrus->screens;
    ASSERT_TRUE(Until([&] { return !seeker.TopClans().empty() && !seeker.Busy(); }));
    cyrus->ui.Click("topClan0");
    ASSERT_TRUE(Until([&] { return seeker.Card().value("name") == "Tigers"; }));
    EXPECT_TRUE(seeker.Card().value("invited").toBool());
    EXPECT_FALSE(seeker.Card().value("canRequest").toBool()) << "an invitation instead";
    EXPECT_EQ(seeker.Card().value("status").toString(), "PRIVATE");
    cyrus->ui.SavePicture("shooter-clan-home");
    cyrus->ui.Click("toInvitations");
    ASSERT_TRUE(Until([&] { return seeker.Invitations().size() == 1 && !seeker.Busy(); }));
    cyrus->ui.SavePicture("shooter-clan-invitations");
    cyrus->ui.Click("invitation0/accept");
    ASSERT_TRUE(Until([&] { return seeker.Page() == ZorvClanScreens::PlayerClanView && !seeker.Busy(); }));
    EXPECT_EQ(seeker.Members().size(), 3);
    ASSERT_EQ(lead.Members().size(), 2);
    loop.Advance(10s);
    EXPECT_TRUE(Until([&] { return Row(lead.Members(), 2).value("name") == "Cyrus" && !lead.Busy(); }));
}

}  // namespace
}  // namespace pelmix
