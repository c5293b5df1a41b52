/*
 * Signs up and logs in at a running server whose text messages the test can read. A Phone sends
 * the steps as one kind of record whose type names the step: deviceid for a device that may be
 * known, sendmobile to ask for a code, sendcode to give it back. RequestCode() and SignUp() chain
 * these steps, and RestartWith() brings the server up again with other settings.
 */
#include <gmock/gmock.h>

#include "platform/log/log_capture.h"
#include "protocol/notice_records.h"
#include "server/hub/server_code.h"
#include "server/hub/tests/hub_games.h"
#include "testing/server/test_server.h"

namespace pelmix {
namespace {

// The form in which a number reaches the gateway: +98 912 123 4567 is turned into this one.
constexpr char Mobile[] = "09121234567";
constexpr char WrongNumber[] = "شماره اشتباست";
constexpr char InvalidCode[] = "کد معتبر نیست";
constexpr char CodeSent[] =
    "کد ارسال شد صندوق پیام را بررسی کنید. اگر پیام را دریافت نکردید ممکن است در بخش اسپم گوشی شما باشد";
constexpr char AlreadySent[] = "کد ارسال شده صندوق پیام رو بررسی کنید";
constexpr char SendFailed[] = "خطا در ارسال کد. دوباره تلاش کنید";
constexpr char ServerError[] = "خطای سرور رخ داده است";

// A client that goes through the phone sign-up.
struct Phone : ScriptedClient {
    Phone(TestServer& server, std::string device)
        : ScriptedClient(server.Port(), server.Records()), Device(std::move(device)) {}

    void Ask(const char* type, const std::string& number = "", const std::string& code = "") {
        Send(Net_userinformation{.Code = code, .deviceid = Device, .MobileNumber = number, .type = type});
    }
    void ExpectRefusalOf(const std::string& code) {
        Ask("sendcode", Mobile, code);
        EXPECT_EQ(Expect<Net_loginManager>().type, "no");
        ExpectNotice(InvalidCode);
    }

    const std::string Device;
};

struct Login : testing::Test {
    std::string RequestCode(Phone& phone) {
        phone.Ask("sendmobile", "+98 912 123 4567");
        phone.ExpectNotice(CodeSent);
        // Takes the message out too, so that an empty Messages() later means that nothing more was
        // sent.
        return Server.Sms.TakeCode(Mobile);
    }
    void SignUp(Phone& phone) {
        // The code is an argument, so it is requested and read before sendcode goes out.
        phone.Ask("sendcode", Mobile, RequestCode(phone));
        phone.ExpectLogin();
    }
    void RestartWith(const std::function<void(ServerSettings&)>& change) {
        // Clients made before lose their connections here, so tests make new ones afterwards.
        // Accounts outlast the restart.
        Server.Stop();
        change(Server.Settings);
        Server.Start();
    }

    LogCapture Logged;
    TestServer Server{{.Games = HubGames}};
};

TEST_F(Login, ANewDeviceSignsUpWithACodeThatWorksOnce) {
    Phone phone(Server, "device");
    phone.Ask("deviceid");
    EXPECT_EQ(phone.Expect<Net_loginManager>().type, "no");

    const std::string code = RequestCode(phone);
    phone.Ask("sendmobile", Mobile);
    phone.ExpectNotice(AlreadySent);
    EXPECT_TRUE(Server.Sms.Messages().empty());

    // The number may be spelled differently from the request, and a blank before the code does no
    // harm.
    phone.Ask("sendcode", "+989121234567", " " + code);
    phone.ExpectLogin();
    EXPECT_EQ(phone.UserId().size(), 9);
    Phone(Server, "thief").ExpectRefusalOf(code);
}

TEST_F(Login, ACodeFailsAfterFourMinutesOrFiveWrongTries) {
    Phone phone(Server, "device");
    const std::string late = RequestCode(phone);
    // Exactly four minutes is already too late. The late code no longer stands in the way of a new
    // one, so the next request is answered with CodeSent.
    Server.Skip(4min);
    phone.ExpectRefusalOf(late);

    const std::string guessed = RequestCode(phone);
    for (int i = 0; i < 5; ++i) phone.ExpectRefusalOf("0000");
    // The right code, but as the sixth try.
    phone.ExpectRefusalOf(guessed);
}

TEST_F(Login, ASecondLoginClosesTheFirstAndMovesTheAccount) {
    Phone first(Server, "old device");
    SignUp(first);
    Phone second(Server, "new device");
    SignUp(second);
    EXPECT_EQ(second.UserId(), first.UserId());
    EXPECT_EQ(first.Expect<Net_FriendMsg>().msgType, "gozareshabadi");
    first.WaitUntilDisconnected();
    // The first connection is cleaned up after the second login, and that must not remove the
    // account's new connection.
    EXPECT_TRUE(Server.Code().VojodDarNcList(second.UserId()));

    Phone old(Server, "old device");
    old.Ask("deviceid");
    EXPECT_EQ(old.Expect<Net_loginManager>().type, "no");
}

TEST_F(Login, OnlyElevenAsciiDigitsReachTheGateway) {
    Phone phone(Server, "device");
    // In turn: ten digits, for want of the leading 0; fourteen digits; eleven characters that
    // would add a parameter to a request; 0 and five Persian digits, which take two bytes each in
    // UTF-8 and so make 1 + 10 = 11 bytes; and eleven digits that start with 1. Length alone would
    // let the last three through.
    for (const char* number : {"9121234567", "00989121234567", "0&to=091212", "0۹۱۲۱۲", "19121234567"}) {
        phone.Ask("sendmobile", number);
        phone.ExpectNotice(WrongNumber);
    }
    EXPECT_TRUE(Server.Sms.Messages().empty());
}

TEST_F(Login, AFailedSendCanBeTriedAgainAndLogsNoPassword) {
    const SmsSender working = Server.Sms.Sender();
    const std::pair<SmsSender, const char*> cases[] = {
        {{working.GatewayUrl, working.Username, "hunter2"}, SendFailed},
        {{"http://127.0.0.1:1", working.Username, "hunter2"}, ServerError},
        {{}, SendFailed},
    };
    for (const auto& [sender, notice] : cases) {
        RestartWith([&](ServerSettings& settings) { settings.Login.Sms = sender; });
        Phone phone(Server, "device");
        // The second attempt must fail like the first. AlreadySent instead would mean that a code
        // which never went out was kept as pending.
        for (int attempt = 0; attempt < 2; ++attempt) {
            phone.Ask("sendmobile", Mobile);
            phone.ExpectNotice(notice);
        }
    }
    EXPECT_EQ(Logged.Count("[ServerCode] SendCode error"), 2);
    EXPECT_EQ(Logged.Count(SmsSender::NotConfigured), 2);
    EXPECT_FALSE(Logged.Contains("hunter2"));
}

TEST_F(Login, ForceFreeSignsUpWithoutAMessage) {
    Server.Code().ForceFree = true;
    Phone phone(Server, "device");
    phone.Ask("sendmobile", Mobile);
    phone.ExpectLogin();
    phone.Ask("deviceid");
    phone.ExpectLogin();
    EXPECT_TRUE(Server.Sms.Messages().empty());
    // No account is tied to the number; the device alone brings the user back.
    EXPECT_FALSE(Server.Code().Db().getuserInformationByMobile({.MobileNumber = Mobile}));
}

// A newcomer's first sign-in shows him the showpiece games as his favourites, in the places that the games give.
TEST_F(Login, ANewcomerIsShownTheShowpieceGamesAsHisFavourites) {
    Server.Code().ForceFree = true;
    Phone phone(Server, "device");
    phone.Ask("sendmobile", Mobile);
    phone.ExpectLogin();
    const ConnectionPtr connection = Server.Code().GetNclist(phone.UserId());
    ASSERT_NE(connection, nullptr);
    // Sorted by place, 1 before 2, though HubGames() adds CardGame first.
    EXPECT_THAT(connection->Profile()->FavoritesGame, testing::ElementsAre(RolesGame, CardGame));
}

// A player who was never in a room can talk too: the login names the least used voice server with its port, and
// nothing where the server knows of none.
TEST_F(Login, TheLoginNamesAVoiceServerWhereThereIsOne) {
    Phone phone(Server, "device");
    phone.Ask("sendcode", Mobile, RequestCode(phone));
    const Net_DataConnection data = phone.ExpectLogin();
    ASSERT_EQ(data.ipManagerClassesList.size(), 1);
    EXPECT_EQ(data.ipManagerClassesList[0].Mode, 2);
    EXPECT_EQ(data.ipManagerClassesList[0].IpAddress, "127.0.0.1:4001");

    RestartWith([](ServerSettings& settings) { settings.Rooms.VoiceEndpoints.clear(); });
    Phone again(Server, "device");
    again.Ask("deviceid");
    EXPECT_TRUE(again.ExpectLogin().ipManagerClassesList.empty());
}

TEST_F(Login, AfterAnAccountExitTheDeviceIsAStranger) {
    Phone phone(Server, "device");
    SignUp(phone);
    phone.Send(Net_FriendMsg{.msgType = "exiteinaccount", .Sender = phone.UserId()});
    phone.Ask("deviceid");
    EXPECT_EQ(phone.Expect<Net_loginManager>().type, "no");
    // A device id made of the user id twice over must not open the abandoned account either, but
    // gets another user.
    EXPECT_NE(Server.LogIn(phone.UserId() + phone.UserId())->UserId(), phone.UserId());
}

}  // namespace
}  // namespace pelmix
