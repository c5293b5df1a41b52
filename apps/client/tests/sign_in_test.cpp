/*
 * Plays the phone client as a user would, by typing, clicking and waiting for named parts of its
 * window, against a server that runs in the same test. Each test builds its own TestApp, so no
 * account or connection passes from one to the next. What the server sends comes in its own time,
 * so the steps wait for a visible sign or a client's state before they go on.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "apps/testbed/test_app.h"
#include "client/core/profile_book.h"
#include "client/core/profile_image_manager.h"
#include "protocol/ticket/ticket.h"

namespace pelmix {
namespace {

constexpr char Number[] = "09121234567";

TEST(SignIn, GoesFromNumberToCodeToHomeAndThenStraightHome) {
    TestApp app;
    // Of these tests only this one sets the store type and types a number; the next leaves it
    // alone and reaches home with no sign-up step.
    app.Settings.Client.Storetype = StoreType::Myket;
    TestPlayer& player = app.Open("phone");
    // A number that the server refuses keeps its page.
    player.Type("signUp/mobile", "123");
    player.Click("sendMobile");
    player.WaitFor("notice/=شماره اشتباست");
    player.SavePicture("sign-up-wrong-number");
    EXPECT_TRUE(player.IsShown("signUp/sendMobile"));
    EXPECT_FALSE(player.IsShown("signUp/code"));
    // With the refusal's notice gone, the next picture shows the page alone.
    app.HurryUntil([&] { return !player.IsShown("notice"); });

    player.Type("signUp/mobile", Number);
    EXPECT_EQ(player.Property("signUp/mobile", "text").toString(), "۰۹۱۲۱۲۳۴۵۶۷") << "as the app's other numbers";
    player.SavePicture("sign-up");
    player.Click("sendMobile");
    player.WaitFor("notice/~کد ارسال شد");
    // Taken only after the notice says that the code was sent, and asked for by the Latin digits,
    // though the field shows Persian ones.
    const std::string code = app.Server.Sms.TakeCode(Number);

    // A wrong code keeps the code page, with the field cleared for the next try.
    player.Type("signUp/code", "0000");
    player.Click("sendCode");
    player.WaitFor("notice/=کد معتبر نیست");
    player.SavePicture("sign-up-wrong-code");
    EXPECT_TRUE(player.IsShown("signUp/sendCode"));
    EXPECT_EQ(player.Property("signUp/code", "text").toString(), "");
    app.HurryUntil([&] { return !player.IsShown("notice"); });
    player.Type("signUp/code", ToQt(code));
    player.SavePicture("sign-up-code");
    player.Click("sendCode");
    player.WaitFor("home");
    player.WaitForGone("signUp");
    // Copied before the close, after which `player` is not used again.
    const std::string userId = player.Id();

    app.Close(player);
    // The same device name as before: the sign-in kept under it must lead home without a code.
    TestPlayer& again = app.Open("phone");
    again.WaitFor("home");
    EXPECT_EQ(again.Id(), userId);
    EXPECT_FALSE(again.IsShown("signUp"));
}

TEST(SignIn, WaitsUnderTheCoverUntilTheServerIsThere) {
    TestApp app;
    app.Server.Stop();
    TestPlayer& player = app.Open("phone");
    player.WaitFor("loading");
    player.SavePicture("loading");
    // Pressing back under the cover must not end the wait: home still has to come.
    player.Back();
    app.Server.Start();
    player.WaitFor("home");
    player.WaitForGone("loading");
}

TEST(SignIn, ComesBackByItselfAfterARestartOfTheServerAndStaysOnItsPage) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    const std::string userId = sara.Id();
    sara.Click("tabs/settings");

    app.Server.Stop();
    // The drop has to be seen first, or the wait after the restart would pass at once on the old
    // connection's flag.
    ASSERT_TRUE(WaitUntil([&] { return !sara.Client.ConecctetComplet; }));
    app.Server.Start();
    ASSERT_TRUE(WaitUntil([&] { return sara.Client.ConecctetComplet; }));
    EXPECT_EQ(sara.Id(), userId);
    EXPECT_EQ(sara.Client.MyProfile.Name, "سارا");
    EXPECT_TRUE(sara.IsShown("settingsTab"));
}

TEST(SignIn, TicketsNameTheUser) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    std::optional<std::string> ticket;
    const Subscription request = sara.Client.RequestTicket([&](const std::string& answer) { ticket = answer; });
    ASSERT_TRUE(WaitUntil([&] { return ticket.has_value(); }));
    // The ticket is checked with just the server's clock and secret, without asking the server.
    const auto holder = TicketSigner(app.Server.Time(), TestServer::TicketSecret).Check(*ticket);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->UserId, sara.Id());
}

TEST(People, ACardIsFetchedWithItsPictureAndARequestMakesFriends) {
    TestApp app;
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    app.PutPicture(nima.Id(), picture);

    sara.Client.ProfileViewOpen(nima.Id());
    EXPECT_EQ(sara.TextOf("profileCard/name"), "نیما");
    ASSERT_TRUE(WaitUntil([&] { return sara.Client.Avatars().IsInCache(nima.Id()); }));
    sara.Click("friendadd");
    sara.Click("question/yes");
    // The request must have reached Nima before she can accept it by Sara's id.
    ASSERT_TRUE(WaitUntil([&] { return !nima.Client.FriendRequestList.empty(); }));
    nima.Client.Social().OnFriendRequestAccepted(sara.Id());
    sara.WaitFor("profileCard/friend");

    // The server's "frienddelete" has no name in it; the card must not open on that.
    nima.Client.ProfileViewOpen(sara.Id());
    nima.Click("frienddelete");
    nima.Click("question/yes");
    sara.WaitForGone("profileCard/friend");
    sara.Back();
    sara.WaitForGone("profileCard");
    // Opened afresh after the deletion, the card must have its name again.
    sara.Client.ProfileViewOpen(nima.Id());
    EXPECT_EQ(sara.TextOf("profileCard/name"), "نیما");
}

}  // namespace
}  // namespace pelmix
