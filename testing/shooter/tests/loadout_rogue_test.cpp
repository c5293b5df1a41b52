// What a signed-in player's account allows, against the real `pelmix-server shooter` on the loopback address with an
// account server beside it: the attachment line of each gun, the emblem and card he shows, and the guns he fires.
// An honest line reaches the others; a rogue's line, card or shot changes nothing on any peer, each kind logged once.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/http/http_server.h"
#include "platform/json/json_value.h"
#include "protocol/ticket/ticket.h"
#include "shooter/net/keys.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

constexpr char Secret[] = "the loadout suite's ticket secret";

PropertyTable Table(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
    PropertyTable table;
    for (const auto& [key, value] : entries) table.Set(key, value);
    return table;
}

// The account server's door for game servers: each user's items and meta data.
struct AccountServer {
    AccountServer()
        : Http({}, {.OnRequest = [this](const HttpRequest& request) {
                   const std::string user = JsonValue::Parse(request.Body)["userId"].AsString();
                   std::lock_guard lock(Mutex);
                   if (request.Path() != "/server/account" || !Purchases.contains(user))
                       return HttpResponse{.Status = 404};
                   const JsonValue answer = JsonValue::Object({{"nick", user.substr(2)},
                                                               {"score", 0},
                                                               {"prefixes", JsonValue::List({})},
                                                               {"purchases", Purchases[user]},
                                                               {"meta", std::string(R"({"rawData":{}})")}});
                   return HttpResponse{.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
               }}) {}

    std::mutex Mutex;
    // Ali owns the desert camo; the rogue owns nothing.
    std::map<std::string, std::string> Purchases{{"u-Ali", "1,1-"}, {"u-Dara", ""}, {"u-Rogue", ""}};
    HttpServer Http;
};

class LoadoutRogueTest : public ShooterServerTest {
protected:
    LoadoutRogueTest()
        : ShooterServerTest({.OpenLobby = false,
                             .Environment = {{TicketSecretVariable, Secret}},
                             .Arguments = {"-accountsUrl", accounts().Http.Address()}}),
          ali(Player("Ali")),
          dara(Player("Dara")) {
        ali.CreateRoom({.roomName = "Arena", .sceneName = "Sangar"});
        EXPECT_TRUE(Until([&] { return ali.Joined(); }));
        dara.JoinRoom();
        rogue = &AddRogue();
        rogue->Register("Rogue", "user:u-Rogue", tickets.Sign({"u-Rogue"}));
        EXPECT_TRUE(Until([&] { return rogue->Actor() >= 2; }));
        rogue->Join();
        rogue->ConfirmOperator();
        EXPECT_TRUE(Until([&] { return dara.Joined() && Members(ali) == 3; }));
        // The account server has answered for all three.
        EXPECT_TRUE(Until([&] { return LogLines("is the account") >= 3; }));
    }

    static AccountServer& accounts() {
        static AccountServer server;
        return server;
    }

    ShooterProbe& Player(const std::string& nick) { return Ticketed(nick, tickets, "u-" + nick); }

    static size_t Members(ShooterProbe& probe) { return probe.Session().RoomState.HumanPlayerList().size(); }

    static PropertyTable Line(int32_t viewId, std::string line) {
        return Table({{"cmd", int32_t{5}}, {"viewId", viewId}, {"gunId", int32_t{0}}, {"line", std::move(line)}});
    }

    // The attachment lines that a peer heard from that actor.
    static std::vector<std::string> LinesFrom(ShooterProbe& seer, int32_t actor) {
        std::vector<std::string> lines;
        for (const auto& arrival : seer.Recent()) {
            if (arrival.Code == 204 && arrival.Table.ReadInt32("cmd", -1) == 5 &&
                arrival.Table.ReadInt32("viewId", 0) / 100000 == actor) {
                lines.push_back(arrival.Table.ReadString("line"));
            }
        }
        return lines;
    }

    const TicketSigner tickets{clock, Secret};
    ShooterProbe& ali;
    ShooterProbe& dara;
    RogueProbe* rogue = nullptr;
};

TEST_F(LoadoutRogueTest, AnOwnedCamoReachesTheOthersAndARoguesLineCardOrShotReachesNobody) {
    // Ali fits the rifle with sight 1, magazine 2 and his desert camo.
    ali.SendEvent(204, Line(ali.ViewId(), "0,1,0,2,1"));
    ASSERT_TRUE(Until([&] { return LinesFrom(dara, ali.Actor()) == std::vector<std::string>{"0,1,0,2,1"}; }));

    const int32_t view = rogue->Actor() * 100000 + 1000;
    for (const char* line : {"0,0,0,0,1", "0,9,0,0,0", "0,0,0,0"}) rogue->SendEvent(204, Line(view, line));
    rogue->SendEvent(207, Table({{"properties", std::make_shared<PropertyTable>(
                                                    Table({{std::string(Keys::CardIdKey), std::string("2&0")}}))}}));
    for (int shot = 0; shot < 3; ++shot) {
        rogue->SendEvent(204, Table({{"cmd", int32_t{2}}, {"viewId", view}}));
        Settle(300ms);
    }
    rogue->SendEvent(204, Line(view, "0,1,0,2,0"));
    // The rogue's honest line is the only thing of his that anybody hears.
    ASSERT_TRUE(Until([&] { return !LinesFrom(dara, rogue->Actor()).empty(); }));
    Settle();
    for (ShooterProbe* seer : {&ali, &dara}) {
        EXPECT_EQ(LinesFrom(*seer, rogue->Actor()), std::vector<std::string>{"0,1,0,2,0"});
        const PlayerPtr player = seer->Session().RoomState.GetPlayer(rogue->Actor());
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->CustomProperties->Has(Keys::CardIdKey));
        int launcherShots = 0;
        for (const auto& arrival : seer->Recent()) {
            launcherShots += arrival.Code == 204 && arrival.Table.ReadInt32("cmd", -1) == 2;
        }
        EXPECT_EQ(launcherShots, 0);
    }
    EXPECT_TRUE(LoggedOnce("an attachment line that does not fit")) << server.Output();
    EXPECT_TRUE(LoggedOnce("a throw of a gun that he does not carry"));
    EXPECT_TRUE(LoggedOnce("it may not write cardID"));
}

}  // namespace
}  // namespace pelmix
