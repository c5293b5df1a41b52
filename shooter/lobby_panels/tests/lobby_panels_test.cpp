/*
 * Drives the lobby's panels through their views, as a user's taps and typing would, while a fake
 * chat server, a canned master or a second session in the same process plays the far side. Data
 * goes in as packets, canned JSON or passing virtual time, and comes out as view properties,
 * recorded requests and saved pictures. The objects of a test hold references to those declared
 * before them, so the order of declaration is also the order of safe destruction.
 */
#include "shooter/lobby_panels/lobby_panels.h"

#include <gmock/gmock.h>

#include "platform/async/virtual_loop.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/testing/ui_driver.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/session.h"
#include "testing/chat/fake_chat_connection.h"

namespace pelmix {
namespace {

using namespace chat;

TEST(LobbyChatPanel, ShowsTheChannelAndSendsWhatIsTyped) {
    VirtualLoop loop;
    Random chance(1);
    FakeChatConnection server;
    ChatClient client(server, loop, loop, chance);
    client.MyUserId = "u-sara";
    client.MyUsername = "سارا";
    zv_LobbyChat chat(client, {"zorv", "zorv-help"});
    ZorvLobbyChatPanel panel(loop, loop, chat);
    PhoneWindow window("Test");
    window.Load(panel.View(), &panel);
    UiDriver ui(window);

    // The connection opens and the login is answered before the channel states arrive, in the
    // order a live server would give them.
    server.Open();
    chat.Connect();
    server.PacketReceived(Packet_LoginOk{"u-sara", {}});
    server.PacketReceived(Packet_LobbyChannelState{
        "zorv",
        true,
        {{.Channel = "zorv", .Text = "کسی برای یک دست تیمی هست؟", .FromUserId = "u-dara", .FromName = "دارا"},
         {.Channel = "zorv", .Text = "من هستم، <b>سنگر</b> بزنیم", .FromUserId = "u-nima", .FromName = "نیما"}}});
    server.PacketReceived(Packet_LobbyChannelState{"zorv-help", true, {}});
    // Forgets what connecting and logging in sent, so that the count below is of the typed line
    // alone.
    server.Sent.clear();
    ui.Click("chatButton");
    ui.WaitFor("chatPanel");
    // Tabs count from zero, so `tab1` is the second channel given to the chat.
    EXPECT_EQ(ToStd(ui.Property("tab1", "modelData").toString()), "zorv-help");
    EXPECT_EQ(ToStd(ui.Property("state", "text").toString()), "Online");

    // Text outside ASCII must survive the way from the view's UTF-16 to the packet's UTF-8
    // unchanged.
    ui.Type("input", "سلام، من هم می‌آیم");
    ui.Click("send");
    const auto sent = server.Take<Packet_LobbyLine>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Line.Channel, "zorv");
    EXPECT_EQ(sent[0].Line.Text, "سلام، من هم می‌آیم");
    // The typed line comes back from the server, so the picture below is taken after its return.
    server.PacketReceived(Packet_LobbyLine{{.Channel = "zorv", .Text = sent[0].Line.Text, .FromName = "سارا"}});
    // A player's own markup must show as characters: `<b>` in the second line of the history has
    // to reach the view as `&lt;b&gt;`, or players could style the panel's text.
    EXPECT_THAT(ToStd(ui.Property("lines", "text").toString()), testing::HasSubstr("&lt;b&gt;سنگر&lt;/b&gt;"));
    ui.SavePicture("shooter-lobby-chat");

    // The C++ literal holds a single backslash, so the input receives `\help`.
    ui.Type("input", "\\help");
    ui.Click("send");
    ui.SavePicture("shooter-lobby-chat-help");
}

// The master answers as the real one does; the widget's figures go through the client's reading of it.
struct CannedMaster final : shooter::IMasterHttp {
    // Notes the address first, then answers by its ending: region lists for `/regions`, the counts
    // for all else. The bodies are read at the time of the request, so a test can change `Counts`
    // between two refreshes.
    Task<HttpResponse> Send(HttpRequest request, Duration) override {
        Asked.push_back(request.Url);
        if (request.Url.ends_with("/regions")) {
            co_return HttpResponse{.Status = 200, .Body = Regions};
        }
        co_return HttpResponse{.Status = 200, .Body = Counts};
    }
    HttpResponse SendBlocking(HttpRequest, Duration) override { return {}; }
    std::vector<std::string> Asked;
    std::string Regions = R"({"regions":[{"code":"local","name":"Local"}]})";
    std::string Counts = R"({"rooms":3,"players":17,"playersInRooms":12,"playersInLobby":5})";
};

TEST(LobbyStatistics, ShowsTheMastersFiguresAndRefreshesWhileShown) {
    VirtualLoop loop;
    CannedMaster http;
    shooter::zv_ProductionNetwork production;
    // The address given here becomes the front of each request; the first one is checked in full
    // below, with `phone-a` as its client.
    production.EnsureRuntime("http://master.test", "", "", "").useProductionMaster = true;
    shooter::zv_MasterServerClient master(http, production);
    shooter::zv_RealtimeStatistics statistics(master, loop, loop, "phone-a");
    ZorvLobbyStatistics widget(loop, loop, statistics);
    PhoneWindow window("Test");
    window.Load(widget.View(), &widget);
    UiDriver ui(window);

    // Each figure shown lies between the one before and the master's: none rolls through numbers never counted.
    std::vector<std::array<int32_t, 2>> shown;
    // Declared after `shown`, so the subscription goes before the list its handler writes to.
    Subscriptions watch;
    watch += statistics.Changed.Subscribe([&] { shown.push_back({statistics.AllRooms, statistics.AllPlayerInLobby}); });
    // Takes the bounds in either order, since one figure may fall while the other rises: rooms go
    // from 3 to 1 as the lobby goes from 5 to 9.
    const auto within = [](int32_t value, int32_t a, int32_t b) {
        return value >= std::min(a, b) && value <= std::max(a, b);
    };
    // Rooms rolled from `r0` to `r1`, players in the lobby from `l0` to `l1`.
    const auto allBetween = [&](int32_t r0, int32_t r1, int32_t l0, int32_t l1) {
        return std::ranges::all_of(shown, [&](const auto& s) { return within(s[0], r0, r1) && within(s[1], l0, l1); });
    };
    widget.Show();
    loop.Advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(statistics.AllRoomText.empty()) << "the figures show at once";
    loop.Advance(std::chrono::seconds(2));
    // Also keeps the next check meaningful, because `all_of` is true for an empty list.
    EXPECT_GT(shown.size(), 3u) << "they roll";
    EXPECT_TRUE(allBetween(0, 3, 0, 5));
    EXPECT_EQ(statistics.AllRooms, 3);
    EXPECT_EQ(http.Asked.at(0), "http://master.test/api/v1/stats?client=phone-a");
    ui.WaitFor("statistics");
    EXPECT_EQ(ToStd(ui.Property("inLobby", "text").toString()), "<b>PLAYERS IN LOBBY:</b> 5");
    // The canned answer comes without the virtual clock moving, so the measured time is zero.
    EXPECT_EQ(ToStd(ui.Property("ping", "text").toString()), "0 ms");
    ui.SavePicture("shooter-lobby-statistics");
    // The first roll began at zero, which would lie outside the ranges of the second.
    shown.clear();
    http.Counts = R"({"rooms":1,"players":17,"playersInRooms":12,"playersInLobby":9})";
    // The test has advanced 2.2 seconds, so this ends at 7.2: past the refresh at 5 with time for
    // the roll, and before the one at 10. That is why exactly two requests are expected.
    loop.Advance(std::chrono::seconds(5));
    EXPECT_EQ(http.Asked.size(), 2u) << "refreshed every five seconds";
    EXPECT_TRUE(allBetween(3, 1, 5, 9));
    EXPECT_EQ(statistics.AllPlayerInLobby, 9);
    widget.Hide();
    // Twenty seconds would hold four more refreshes, so an unchanged count shows that hiding stops
    // them.
    loop.Advance(std::chrono::seconds(20));
    EXPECT_EQ(http.Asked.size(), 2u);
}

// The region selector, whose preference of a region that the master no longer lists falls into the master's first;
// another region is the lobby's question first, and chosen only on its yes.
TEST(RegionSelector, KeepsTheMastersRegionAndAsksBeforeAnother) {
    VirtualLoop loop;
    CannedMaster http;
    http.Regions = R"({"regions":[{"code":"local","name":"Local"},{"code":"eu","name":"Europe"}]})";
    shooter::zv_ProductionNetwork production;
    production.EnsureRuntime("http://master.test", "", "", "").useProductionMaster = true;
    shooter::zv_MasterServerClient master(http, production);
    // An absent key reads as an empty string. The stored `asia` is in neither entry of the
    // master's list, which forces the fall back to `local`.
    struct Preferences final : shooter::ILobbyPreferences {
        std::string GetString(const std::string& key) const override { return Held.contains(key) ? Held.at(key) : ""; }
        void SetString(const std::string& key, const std::string& value) override { Held[key] = value; }
        std::map<std::string, std::string> Held{{"preferredregion", "asia"}};
    } preferences;
    shooter::zv_RegionSelector regions(master, preferences, loop, loop);
    std::vector<std::string> asked;
    std::function<void()> yes;
    // Keeps the question and its continuation instead of answering, so the test can look at the
    // state in between. Never calling `yes` amounts to a no.
    ZorvRegionSelector selector(loop, loop, regions, [&](const std::string& text, std::function<void()> onYes) {
        asked.push_back(text);
        yes = std::move(onYes);
    });
    PhoneWindow window("Test");
    window.Load(selector.View(), &selector);
    UiDriver ui(window);
    selector.Show();
    loop.RunUntilIdle();
    ui.WaitFor("region1");
    // The fallback is written back, so the stale preference does not return at the next start.
    EXPECT_EQ(preferences.Held.at("preferredregion"), "local");
    ui.Click("region0");
    EXPECT_TRUE(asked.empty()) << "the chosen region asks nothing";
    ui.SavePicture("shooter-lobby-regions");

    ui.Click("region1");
    // This must stop the test on failure: without a question `yes` is empty, and calling an empty
    // `std::function` throws.
    ASSERT_EQ(asked, std::vector<std::string>{"Change server region?"});
    EXPECT_EQ(ToStd(selector.Selected()), "local") << "nothing changes before the answer, nor on a no";
    yes();
    EXPECT_EQ(ToStd(selector.Selected()), "eu");
    EXPECT_EQ(preferences.Held.at("preferredregion"), "eu");
}

TEST(NetworkStatsOverlay, ShowsTheShooterConnectionsTraffic) {
    VirtualLoop loop;
    shooter::IShooterWorld world;
    shooter::zv_ShooterSession server(loop, Random(1), world, {.DedicatedServer = true, .ListenAddress = "127.0.0.1"});
    shooter::zv_ShooterSession client(loop, Random(2), world, {.NickName = "Sara"});
    // Port 0 lets the system pick a free port, which `Port()` then tells the client.
    ASSERT_TRUE(server.Transport.StartServer(0));
    client.Transport.Connect("127.0.0.1", server.Transport.Port());
    // Neither session runs by itself, so both are stepped in turn until the client is registered.
    // The bound of 2000 rounds of one millisecond is two seconds of session time, after which the
    // assertion below fails instead of the loop hanging.
    for (int i = 0; i < 2000 && !client.Transport.IsClientRegistered(); ++i) {
        server.Update(std::chrono::milliseconds(1));
        client.Update(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(client.Transport.IsClientRegistered());
    shooter::zv_RealtimeNetworkStats stats(client.Transport, loop, loop);
    stats.Start();
    // Gives the running statistics a second of virtual time. The sessions are not updated again,
    // so the counters compared below are not moved by further steps.
    loop.Advance(std::chrono::seconds(1));
    ZorvNetworkStatsOverlay overlay(loop, loop, stats);
    PhoneWindow window("Test");
    window.Load(overlay.View(), &overlay);
    UiDriver ui(window);
    ui.WaitFor("networkStats");
    // Stops here on a wrong count, since the next line indexes the third entry.
    ASSERT_EQ(overlay.Lines().size(), 4);
    EXPECT_TRUE(overlay.Lines()[2].startsWith(QString::number(client.Transport.MessagesReceived()) + "("));
    ui.SavePicture("shooter-network-stats");
    ui.Click("networkStats");
    EXPECT_TRUE(overlay.Full());
    EXPECT_TRUE(overlay.Lines().contains("Out Calls: " + QString::number(client.Transport.ReliableSent())));
    client.Transport.Stop();
    server.Transport.Stop();
}

}  // namespace
}  // namespace pelmix
