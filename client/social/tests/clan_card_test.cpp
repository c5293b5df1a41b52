/*
 * Drives the clan card through its interface and compares what it shows, what it sends and what
 * the hub's cached clan holds afterwards. Open puts a clan into the fake hub and shows it, and the
 * tests then click by element name. A change is visible in three places: the models, the requests
 * sent and Hub.Cached, which Commit writes.
 */
#include "client/social/tests/social_fixture.h"

namespace pelmix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The viewer is the second of four members. Two others ask to join, and there are two notes.
struct ClanCard : SocialTest {
    /// Shows a clan with these administrators, of which the viewer is a member unless told otherwise.
    void Open(std::vector<std::string> admins, const std::function<void(Clan&)>& change = {}) {
        Hub.Cached = {
            .ClanLevel = 1240,
            .ID = "77",
            .Name = "شیرهای شب‌زنده‌دار البرز مرکزی",
            .Info =
                "هر شب ساعت 22 مافیا بازی می‌کنیم. احترام به گاد و هم‌بازی‌ها شرط ماندن است.",
            .AdminList = std::move(admins),
            .GameTimes = {{.Text = "ساعت 22", .SenderName = "نیما"},
                          {.Text = "ساعت 22:30، سناریوی پدرخوانده با گادی آرش؛ لطفاً ده دقیقه زودتر بیایید",
                           .SenderName = "مهسا"}},
            .ProfileList = {Player("2", "نیما", 84), Player(Me, "سارا", 12), Player("3", "Mahsa", 40),
                            Player("4", "آرش کمانگیر قهرمان کوه‌های البرز", 7)},
            .AddQuestionProfileList = {Player("5", "رها", 3), Player("6", "کاوه آهنگر از شهر اصفهان", 55)}};
        // Runs before the clan is shown, so the card meets the changed clan from the start.
        if (change) change(Hub.Cached);
        Screens.ClanCard.ShowClan(Hub.Cached);
    }

    // Reads one role of every row through the property that QML uses, in the order shown.
    std::vector<std::string> Members(const char* role = "userId") {
        const auto* model = Screens.ClanCard.property("members").value<KeyedListModel*>();
        std::vector<std::string> values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.push_back(ToStd(model->data(model->index(row), model->roleNames().key(role)).toString()));
        return values;
    }

    std::vector<ClanAction> Sent() {
        std::vector<ClanAction> actions;
        for (const Net_Clan& request : App.TakeSent<Net_Clan>()) actions.push_back(request.ActionType);
        return actions;
    }

    // Opens the user's menu, picks the entry by its text and answers the question with yes.
    void Choose(const QString& userId, const QString& entry) {
        Ui.Click("user:" + userId);
        Ui.Click("menu/=" + entry);
        Ui.Click("question/yes");
    }
};

TEST_F(ClanCard, OffersEachViewerHisOwnControls) {
    // Index 1 is the viewer's own profile.
    const auto outsider = [](Clan& clan) { clan.ProfileList.erase(clan.ProfileList.begin() + 1); };
    const auto requester = [&](Clan& clan) {
        outsider(clan);
        clan.AddQuestionProfileList.push_back(Player(Me, "سارا", 0));
    };
    // The controls are listed in the order in which the loop below looks for them, each followed
    // by a space.
    const struct {
        std::vector<std::string> Admins;
        std::function<void(Clan&)> Change;
        std::string Controls;
    } viewers[] = {{{Me}, {}, "remove editName changePicture addNote removeNote tab3 "},
                   {{"2", Me}, {}, "leave addNote removeNote tab3 "},
                   {{"2"}, {}, "leave "},
                   {{"2"}, requester, "waiting "},
                   {{"2"}, outsider, "join "}};
    for (const auto& viewer : viewers) {
        Open(viewer.Admins, viewer.Change);
        // Counted from 0, this is the second note, so both are on screen before the controls are
        // read.
        Ui.WaitFor("note1");
        std::string shown;
        for (const std::string name :
             {"remove", "leave", "join", "waiting", "editName", "changePicture", "addNote", "removeNote", "tab3"}) {
            if (Ui.IsShown(ToQt(name))) shown += name + " ";
        }
        EXPECT_EQ(shown, viewer.Controls);
    }
    Ui.SavePicture("clan-visitor");
}

// The owner, who has the most controls beside it, reads the whole of a long name on the narrowest phone.
TEST_F(ClanCard, ShowsALongNameWhole) {
    Open({Me}, [](Clan& clan) {
        clan.Name = "شیرهای شب‌زنده‌دار البرز مرکزی و قله دماوند";
    });
    for (const QSize phone : {QSize(360, 640), QSize(405, 800)}) {
        Ui.Resize(phone.width(), phone.height());
        EXPECT_FALSE(Ui.Property("banner/name", "truncated").toBool()) << phone.width();
    }
    Ui.SavePicture("clan-long-name");
}

TEST_F(ClanCard, ListsAdministratorsFirstAndSearchesFromTwoLetters) {
    Open({"2", "4"});
    Ui.Click("tab2");
    // The profiles come as 2, viewer, 3, 4. The viewer has no row, and administrators 2 and 4
    // stand first in reverse order.
    EXPECT_THAT(Members(), ElementsAre("4", "2", "3"));
    // Each is shown at his level in the game of standing levels.
    EXPECT_THAT(Members("level"), ElementsAre("7", "84", "40"));
    EXPECT_EQ(Screens.ClanCard.property("clan").toMap()["ownerLevel"].toInt(), 84);
    // 84 + 12 + 40 + 7 = 143: the viewer's 12 counts here, though he has no row.
    EXPECT_EQ(GetLevelsByClan(Hub.Cached, StandingIndex), 143);
    // One letter is below the shortest search, so all three rows stay.
    Ui.Type("members/search", "m");
    EXPECT_EQ(Members().size(), 3u);
    // Matches "Mahsa" whatever the case.
    Ui.Type("members/search", "mA");
    EXPECT_THAT(Members(), ElementsAre("3"));
    Ui.Click("clan/back");
    // Closing has cleared the search, so the reopened card lists everybody again.
    Open({"2"});
    EXPECT_EQ(Members().size(), 3u);
}

TEST_F(ClanCard, TheOwnerAppointsAndRejectsAndItIsRemembered) {
    Open({Me, "2"});
    Ui.Resize(360, 640);
    Ui.SavePicture("clan-notes-small");
    Ui.Click("tab1");
    Ui.SavePicture("clan-info-small");
    Ui.Click("tab3");
    Ui.SavePicture("clan-requests-small");
    // Rejecting sends Kik, the first of the actions expected below, and takes user 5 off the
    // requests.
    Ui.Click("user:5/reject");
    Ui.Click("tab2");
    Choose("4", "افزودن به لیست ادمین ها");
    Ui.SavePicture("clan-members-small");
    Choose("2", "حذف از لیست ادمین ها");
    Choose("4", "واگذاری کلن به این کاربر");

    using enum ClanAction;
    EXPECT_THAT(Sent(), ElementsAre(Kik, AddAdmin, RemoveAdmin, AddOwner));
    // Administrators went from viewer, 2 to viewer, 2, 4 and then viewer, 4. Handing over the clan
    // is sent, but the cached list keeps the viewer first.
    EXPECT_THAT(Hub.Cached.AdminList, ElementsAre(Me, "4"));
    EXPECT_EQ(Hub.Cached.AddQuestionProfileList.size(), 1u);
}

TEST_F(ClanCard, AsksAgainAfterEachChangeAndTakesTheAnswerWhereItStands) {
    Open({Me, "2"});
    Ui.Click("tab3");
    Ui.Click("user:5/accept");
    Ui.Click("tab2");
    // One change has been made, so the hub was asked once; changing tabs asks for nothing.
    EXPECT_THAT(Hub.Refreshed, ElementsAre("77"));
    Screens.ClanCard.AddGameTimeRow("سارا", "ساعت 23");

    // The server holds the new note last, as the card's copy does, and a member who joined meanwhile.
    Clan held = Hub.Cached;
    // Makes sure that the note has reached the cache at the end, as the copy sent back below
    // relies on it.
    ASSERT_EQ(held.GameTimes.back().Text, "ساعت 23");
    held.ProfileList.push_back(Player("7", "تازه‌وارد", 1));
    Screens.ClanCard.ShowClan(held);
    EXPECT_THAT(Members(), testing::Contains("7"));
    // The same clan came again, so the card has not gone back to its first tab.
    EXPECT_TRUE(Ui.IsShown("members"));
    Ui.Click("tab0");
    // The notes match apart from order, so the rows were kept and the new note is still on top.
    Ui.WaitFor("note0/=ساعت 23");

    // A request to join that the viewer no longer may see takes him off its tab.
    Ui.Click("tab3");
    // The viewer is no longer an administrator in the clan that comes next.
    held.AdminList = {"2"};
    Screens.ClanCard.ShowClan(held);
    Ui.WaitFor("note0");
}

TEST_F(ClanCard, AMemberWhomOnlyAnAdministratorRemovesStays) {
    // The viewer is an administrator here but not the owner, who is user 2.
    Open({"2", Me});
    Ui.Click("tab2");
    Choose("3", "اخراج");
    EXPECT_THAT(Sent(), ElementsAre(ClanAction::Kik));
    // The request went out, yet user 3 keeps his row: the card does not remove him ahead of the
    // server.
    EXPECT_THAT(Members(), ElementsAre("2", "3", "4"));
}

TEST_F(ClanCard, APictureMustBeASmallSquare) {
    Open({Me});
    // 600 by 600 is square but over 512; 400 by 300 is within the limit but not square.
    const std::pair<QSize, const char*> refusals[] = {{{600, 600}, "512"}, {{400, 300}, "مربع"}};
    for (const auto& [size, reason] : refusals) {
        Files.Size = size;
        Ui.Click("changePicture");
        EXPECT_THAT(App.Notice(), testing::HasSubstr(reason));
    }
}

TEST_F(ClanCard, ADeletionNeedsTwoConfirmationsAboutTheSameClan) {
    Open({Me});
    Ui.Click("remove");
    App.Answer(true);
    // The second question waits for the pause of one second, so none is open yet.
    EXPECT_EQ(App.Question(), "");
    App.Loop.Advance(1s);
    ASSERT_EQ(App.Question(), " مجدد تایید کنید کلن حذف شود ؟");
    // The open question was about clan 77. With 78 on the card, a yes must delete neither.
    Open({Me}, [](Clan& clan) { clan.ID = "78"; });
    App.Answer(true);
    EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
}  // namespace pelmix
