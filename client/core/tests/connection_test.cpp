/*
 * Follows records between client and server, and the settings file on disk. Most connection tests
 * feed records to the signed-in fixture by hand and look at the queue, the sent records or the
 * noted features. The logout test needs a real local host, because it is about what leaves the
 * client after its last frame. The settings tests use a temporary folder and compare both the
 * returned settings and the file.
 */
#include <thread>

#include "client/core/local_files.h"
#include "client/core/outgoing_queue.h"
#include "client/core/receive_dispatcher.h"
#include "client/core/tests/core_fixture.h"
#include "platform/ui/frame_ticker.h"
#include "protocol/lite_net_client.h"
#include "protocol/notice_records.h"

namespace pelmix {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

using Connection = CoreTest;

TEST_F(Connection, OneRecordLeavesEachFrameInOrder) {
    for (const char* id : {"a", "b", "c"}) Client.SendDataToServer(Net_ProfileInvok{.TargetProfile = id});
    // Three records are queued and each frame takes one, so 2, 1 and 0 are left.
    for (const size_t left : {2, 1, 0}) {
        App.Loop.Advance(FrameTicker::FrameTime);
        EXPECT_THAT(Client.Outgoing().DataWaitForSend(), SizeIs(left));
    }
    EXPECT_EQ(App.TakeSent<Net_ProfileInvok>().at(2).TargetProfile, "c");
}

TEST_F(Connection, BeforeTheLoginOnlyItsOwnRecordsPass) {
    // Puts the client back to the state before the login. The friend record below is then not
    // applied, and the client sends its login again.
    Client.ConecctetComplet = false;
    App.Receive(OfflineClient::Person("2", "نیما", "friend"));
    App.Receive(Net_ServerMessage{.Timer = 3, .msg = "صبر کنید"});
    App.Receive(Net_AppUpdate{.Url = "http://example.com/new"});
    EXPECT_THAT(Client.FriendList, IsEmpty());
    EXPECT_EQ(App.TakeSent<Net_userinformation>().at(0).deviceid, Client.DiviceID);
    EXPECT_EQ(App.Notice(), "صبر کنید");
    App.Answer(true);
    EXPECT_EQ(App.Device.Opened.at(0), "http://example.com/new");
}

TEST_F(Connection, AnUnreadablePayloadDoesNotStopTheNext) {
    int received = 0;
    Client.On<Net_BestGamer>([&](const auto&) { ++received; });
    // In turn: not compressed, an unknown type, a JSON null, and a good record. The count of 1 is
    // the good one; an exception leaving OnDataBroadcast would end the loop before it.
    for (const std::string& payload : {std::string("junk"), Comperesor::CompressString(R"({"$type":"Evil, X"})"),
                                       Comperesor::CompressString("null"), EncodePayload(Net_BestGamer{})}) {
        Client.Dispatcher().OnDataBroadcast(payload);
    }
    EXPECT_EQ(received, 1);
}

TEST_F(Connection, ALoginSetsAddressesAndOnlyTheFirstOpensHome) {
    // The table covers home before the next login data arrives, so a login that opened home again
    // would be noticed.
    App.Receive(Game({Member(Me)}));
    App.Receive(
        Net_DataConnection{.ipManagerClassesList = {{3, "pictures.example.com"}, {2, "voice.example.com:5000"}}});
    EXPECT_EQ(Client.Config.serverData.server_Media_IP, "pictures.example.com");
    EXPECT_EQ(Features.VoiceServer, "voice.example.com:5000");
    EXPECT_FALSE(Home.IsActive());
    // A bare host keeps the port; a port out of range is no port.
    for (const char* bare : {"voice.example.com", "voice.example.com:70000"}) {
        // Ports end at 65535, so 70000 is not split off and the text is passed on whole.
        App.Receive(Net_DataConnection{.ipManagerClassesList = {{2, bare}}});
        EXPECT_EQ(Features.VoiceServer, bare);
    }
}

TEST_F(Connection, BothAnswersToTheRatingOpenTheStore) {
    Client.Config.StoreCommentUrl = "store://comment";
    // Each login with the flag asks anew, so two answers give two equal entries in Opened.
    for (const bool yes : {true, false}) {
        App.LogIn({.OpenCommentAndLike = true, .UserId = Me});
        App.Answer(yes);
    }
    EXPECT_EQ(App.Device.Opened, std::vector<std::string>(2, "store://comment?id=com.PelmixGame.Pelmix"));
}

// A game that is an app of its own rates its own package; an app that the store does not know asks for nothing.
TEST(Rating, IsAskedForTheStorePackageOfTheApp) {
    GameClientEntry ownApp = StubGame("ownapp", "جداگانه");
    ownApp.Game.OwnAppPackage = "com.PelmixGame.Ownapp";
    // "ownapp" takes the package from its game entry, "foursome" is a game without one, and
    // "other" is no game at all. A null Opened means that no question may appear.
    const struct {
        const char* App;
        const char* Opened;
    } cases[] = {{"pelmix", "store://comment?id=com.PelmixGame.Pelmix"},
                 {"ownapp", "store://comment?id=com.PelmixGame.Ownapp"},
                 {"foursome", nullptr},
                 {"other", nullptr}};
    for (const auto& [name, opened] : cases) {
        OfflineClient app({ownApp, StubGame("foursome", "چهارنفره")},
                          {.AppName = name, .StoreCommentUrl = "store://comment"});
        app.LogIn({.OpenCommentAndLike = true, .UserId = "1001"});
        if (!opened) {
            EXPECT_EQ(app.Question(), "") << name;
            continue;
        }
        app.Answer(true);
        EXPECT_EQ(app.Device.Opened, std::vector<std::string>{opened}) << name;
    }
}

TEST_F(Connection, ATicketRequestAlwaysEndsUnlessItIsDropped) {
    std::vector<std::string> answers;
    const auto note = [&](const std::string& ticket) { answers.push_back(ticket); };
    // Of three requests, the first gets its ticket by RequestId and the second runs out of time
    // and gets an empty one. The third drops its subscription at once, so its callback is not
    // called.
    const Subscription answered = Client.RequestTicket(note);
    const Subscription ignored = Client.RequestTicket(note);
    (void)Client.RequestTicket(note);
    App.Receive(Net_Ticket{.RequestId = App.TakeSent<Net_TicketRequest>().at(0).RequestId, .Ticket = "t"});
    App.Loop.Advance(1min);
    EXPECT_THAT(answers, testing::ElementsAre("t", ""));
}

TEST(Logout, ReachesTheServerThoughNoFrameFollows) {
    // Atomic because the host counts on its own thread while the test reads.
    std::atomic<int> messages = 0;
    NetHost server({.ConnectionKey = "key", .Threads = 1}, {.OnMessage = [&](auto&&...) { ++messages; }});
    // Port 0 lets the system pick a free port, which server.Port() then gives to the client.
    ASSERT_TRUE(server.Listen("127.0.0.1", 0));
    OfflineClient app({}, {.serverData = {.ServerPort = server.Port()}, .ConnectionKey = "key"});
    app.Client.Start();
    ASSERT_TRUE(WaitUntil([&] {
        // The login record waits in the queue, so frames must pass before the host gets its first
        // message.
        app.Loop.Advance(FrameTicker::FrameTime);
        return messages == 1;
    }));
    // The loop is not advanced after this, so the logout has to leave within Stop itself.
    app.Client.Stop();
    EXPECT_TRUE(WaitUntil([&] { return messages == 2; }));
    EXPECT_THAT(app.TakeSent<Net_DisConnect>(), SizeIs(1));
}

TEST(SettingsFile, AnUnusableOneIsReplacedByTheDefaults) {
    const TemporaryFolder folder;
    for (const char* text : {"null", "   ", "{broken"}) {
        WriteFileAtomically(folder / "Settings.txt", text);
        EXPECT_EQ(ReadSettingFile(folder.Path()).MsgList, DefaultMsgList());
        // The file is rewritten too, not just the returned value. The comparison covers the start
        // of the text, so it also fixes the order of the fields.
        EXPECT_THAT(
            *ReadFile(folder / "Settings.txt"),
            testing::StartsWith(
                R"({"MakeRoomNotification":true,"FriendAddQuestion":true,"AddToGameQuestion":true,"AvatarLoader":true,"MsgList":["سلام",)"));
    }
}

TEST(SettingsFile, AnEmptyPhraseListIsFilledInMemoryOnly) {
    const TemporaryFolder folder;
    const std::string text = R"({"AvatarLoader":false,"MsgList":[]})";
    WriteFileAtomically(folder / "Settings.txt", text);
    const Settings settings = ReadSettingFile(folder.Path());
    // The false comes from the file, which shows that the empty list did not cause the whole file
    // to be replaced.
    EXPECT_FALSE(settings.AvatarLoader);
    EXPECT_THAT(settings.MsgList, SizeIs(15));
    EXPECT_EQ(ReadFile(folder / "Settings.txt"), text);
}

TEST(SettingsFile, IsNeverMissingWhileItIsSaved) {
    const TemporaryFolder folder;
    // Saved once before the thread starts, so that the first read already finds a file.
    SaveSettingFile(folder.Path(), {});
    std::atomic<bool> saving = true;
    // Declared after the folder, so it is joined before the folder is removed, also when the
    // ASSERT below returns early. A missing file and an empty one both read as "" there and fail.
    const std::jthread saver([&] {
        for (int n = 0; n < 30; ++n) SaveSettingFile(folder.Path(), {});
        saving = false;
    });
    while (saving) ASSERT_NE(ReadFile(folder / "Settings.txt").value_or(""), "");
}

}  // namespace
}  // namespace pelmix
