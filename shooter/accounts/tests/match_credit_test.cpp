// A whole team deathmatch of 60 s on the real `pelmix-server shooter`, with bots, whose end is credited on the real
// `pelmix-server shooter-accounts`: a ticket holder kills four bots by head shots and another player six times, the
// match server reports his counts and the bots among his kills, and the account server credits them once by its
// content's rules, which here leave bot kills out of the account's kills; his summary shows what was credited.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/json/json_value.h"
#include "protocol/ticket/ticket.h"
#include "shooter/accounts/user_record.h"
#include "shooter/economy/battle_pass.h"
#include "shooter/economy/match_report.h"
#include "shooter/engine/maths.h"
#include "shooter/loadout/matchmaking.h"
#include "shooter/loadout/summary.h"
#include "shooter/match/bot_roster.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/postgres/postgres_cluster.h"
#include "testing/process/child_process.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

namespace fs = std::filesystem;

// The test's signer and both servers hold the same secret, so a ticket signed here is accepted by
// either server.
constexpr char Secret[] = "the match credit's ticket secret";
// The match server shows this key when it reports a match, and the test uses it later to send a
// report of its own.
constexpr char DoorKey[] = "the match credit's server key";
constexpr int MatchSeconds = 60;

// The shooter's content, but for bot kills, which this account server leaves out of the kills.
std::string ContentWithoutBotKills() {
    // The process id keeps test processes that run side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("match-credit-content-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(PELMIX_SHOOTER_CONTENT)) {
        if (entry.path().extension() == ".json") {
            // Overwriting matters when an earlier process with the same id left its folder behind:
            // the altered GameData.json is replaced by a fresh copy before it is altered again.
            fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
    std::ifstream in(folder / "GameData.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string data = text.str();
    // The key goes in right behind the opening brace, as the object's first member. Its trailing
    // comma relies on at least one other member following.
    data.insert(data.find('{') + 1, "\"howConsiderBotsEliminations\": 1,");
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the account server is started on the folder.
    std::ofstream(folder / "GameData.json", std::ios::trunc) << data;
    return folder.string();
}

// A player whom the match server holds as spawned: a new view each life, spawned again three seconds after the server
// counts his death.
struct Lives {
    ShooterProbe& Probe;
    // Held as a number because that is how the spawn event takes it.
    int32_t Team;
    Vec3 Place;
    // Life numbers the bodies from 1 once the first has spawned; DeathsSeen is the server's death
    // count already acted on, so that one death ends one life.
    int32_t Life = 0, DeathsSeen = 0;
    bool Alive = false;
    // Two meanings by state: while alive, the moment the body counts as ready; while dead, the
    // earliest moment of the next spawn. The default lies in the past, so the first Keep spawns at
    // once.
    std::chrono::steady_clock::time_point Next{};

    // Each life gets its own id, apart from other actors' ids: actor 1 in his second life has 1 *
    // 100000 + 1000 + 2 = 101002.
    int32_t View() const { return Probe.Actor() * 100000 + 1000 + Life; }
    // Alive for a moment, so that the server has his body.
    bool Ready() const { return Alive && std::chrono::steady_clock::now() >= Next; }
    // To be called on every turn of the loop. It learns of a death only from the server's count,
    // never from the hits sent, and then takes one of two steps: give up the old view, or spawn a
    // new one when the wait is over.
    void Keep() {
        const PlayerPtr self = Probe.Session().RoomState.GetPlayer(Probe.Actor());
        // A player not yet in the room's list counts as having no deaths.
        const int32_t deaths = self ? self->CustomProperties->ReadInt32(Keys::DeathsKey, 0) : 0;
        const auto now = std::chrono::steady_clock::now();
        if (Alive && deaths > DeathsSeen) {
            DeathsSeen = deaths;
            Alive = false;
            PropertyTable gone;
            // Life still has its old value here, so this names the body that died; it rises only
            // at the next spawn.
            gone.Set("viewId", View());
            Probe.SendEvent(EventCode::DestroyEvent, gone);
            Next = now + 3s;
        }
        // In the turn that saw the death, Next is 3 s ahead, so the call ends here and a later one
        // spawns.
        if (Alive || now < Next) return;
        // Raised before View() is read for the spawn, so that the new body does not reuse the dead
        // one's id.
        ++Life;
        Alive = true;
        Next = now + 300ms;
        Probe.SendSpawn(View(), Team, {Place.x, Place.y, Place.z});
    }
};

// The fields are built in the order they are declared, and each process needs what stands above
// it: the content folder before the account server, that server's address before the match server,
// the match server's port before a player joins. On the way out the players go first and the
// account server after the match server.
class MatchCreditTest : public ::testing::Test {
protected:
    HttpResponse Post(const std::string& path, const std::string& body,
                      std::vector<std::pair<std::string, std::string>> headers = {}) const {
        HttpRequest request{.Method = "POST", .Url = accountsUrl + path, .Body = body};
        request.Headers = std::move(headers);
        // A call without headers is a form post; one that passes headers must name its own content
        // type, as the match reports do.
        if (request.Headers.empty()) request.Headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        return SendHttpRequest(request);
    }
    // Reads the account by a new sign-in, so each call shows what the server holds at that moment.
    // A failed sign-in marks the test as failed and returns a record that was not filled from an
    // answer.
    LoginUserInfo Record(const std::string& user) const {
        LoginUserInfo info;
        const auto data =
            ParseLoginData(Post("/zv_Login", BuildQuery({{"appAuth", "app"}, {"ticket", tickets.Sign({user})}})).Body);
        EXPECT_TRUE(data && info.ParseFullData(*data));
        return info;
    }
    // Both players are updated between checks, whichever of them the condition is about, so that
    // neither connection stands still during a wait.
    bool Until(const std::function<bool()>& condition, Duration limit) {
        return UntilInRealTime(condition, limit, [&] {
            probe.Update();
            sam.Update();
        });
    }
    // Ali's own property as his client has received it from the match server: 0 when it was not
    // set yet, -1 when he is not in the room's list.
    int32_t Own(std::string_view key) {
        const PlayerPtr self = probe.Session().RoomState.GetPlayer(probe.Actor());
        return self ? self->CustomProperties->ReadInt32(key, 0) : -1;
    }
    // Ali must come first, since he makes the room that the other player then joins. The side is
    // set only after joining, as it is a property of a player in a room.
    void JoinAs(ShooterProbe& player, const std::string& user, const std::string& team) {
        // The user is captured by value because the source is kept by the lobby beyond this
        // statement. It answers at once, so the subscription it returns is empty.
        player.Session().Lobby.SetTicketSource([this, user](std::function<void(const std::string&)> done) {
            done(tickets.Sign({user}));
            return Subscription();
        });
        player.Connect("127.0.0.1", port);
        ASSERT_TRUE(Until([&] { return player.Registered(); }, 10s));
        if (&player == &probe) {
            // The goal is far above the ten kills scripted here, so that the clock ends the match.
            probe.CreateRoom({.roomName = "Credit",
                              .sceneName = "Sangar",
                              .gameMode = GameMode::TDM,
                              .goal = 1000,
                              .time = MatchSeconds,
                              .maxPlayers = 10,
                              .withBots = true});
        } else {
            player.JoinRoom();
        }
        ASSERT_TRUE(Until([&] { return player.Joined(); }, 10s));
        auto& network = player.Session().Network;
        PropertyTable side;
        side.Set(std::string(Keys::TeamKey), team);
        network.SetPlayerProperties(network.LocalPlayer(), side);
    }

    SystemClock clock;
    const TicketSigner tickets{clock, Secret};
    const std::string content = ContentWithoutBotKills();
    ChildProcess accounts{
        {"pelmix-server", "shooter-accounts", "--bind", "127.0.0.1", "--port", "0", "--database",
         PostgresCluster::Shared().UnusedDatabase(), "--content", content},
        ChildProcess::Environment{{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}};
    // Port 0 lets the system choose a free one, so the address is known only once the server
    // listens.
    const std::string accountsUrl = "http://127.0.0.1:" + std::to_string(accounts.WaitUntilListening());
    ChildProcess server{
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-accountsUrl", accountsUrl, "--log-level",
         "info"},
        ChildProcess::Environment{{TicketSecretVariable, Secret}, {"PELMIX_SHOOTER_ACCOUNTS_KEY", DoorKey}}};
    const uint16_t port = server.WaitUntilListening();
    ShooterProbe probe{clock, "Ali", 1};
    ShooterProbe sam{clock, "Sam", 2};
};

TEST_F(MatchCreditTest, ATeamDeathmatchWithBotsIsCreditedOnceByTheContentsRules) {
    ASSERT_EQ(
        Post("/zv_Register", BuildQuery({{"appAuth", "app"}, {"ticket", tickets.Sign({"u-ali"})}, {"nick", "Ali_1"}}))
            .Body,
        "success");
    // The checks below compare differences from this record, so whatever a new account starts with
    // does not matter.
    const LoginUserInfo before = Record("u-ali");

    // Where each bot was, by the batches, with when it was seen.
    struct Place {
        std::chrono::steady_clock::time_point At;
        Vec3 Feet;
    };
    // Keyed by the bot's id in the batch, which is matched below with the roster's view id.
    std::map<int32_t, std::deque<Place>> places;
    probe.BotEntry = [&](const PropertyTable& batch, int index) {
        const std::string n = std::to_string(index);
        auto& seen = places[batch.ReadInt32("id" + n, 0)];
        seen.push_back({std::chrono::steady_clock::now(),
                        {batch.ReadFloat("px" + n).value_or(0), batch.ReadFloat("py" + n).value_or(0),
                         batch.ReadFloat("pz" + n).value_or(0)}});
        // A short history is enough, as a shot looks back only 100 ms.
        if (seen.size() > 20) seen.pop_front();
    };
    JoinAs(probe, "u-ali", "Team1");
    JoinAs(sam, "u-sam", "Team2");
    ASSERT_TRUE(Until([&] { return probe.Session().RoomState.PlayerList().size() == 2; }, 10s))
        << "Sam never came to Ali's room";
    const auto started = std::chrono::steady_clock::now();
    probe.StartMatch();

    // The enemy bots, by the server's roster.
    const auto enemies = [&] {
        BotRoster book;
        book.NumberOfBots = 10;
        for (const auto& arrival : probe.Recent()) {
            if (arrival.Code == EventCode::BotStatsSnapshotEvent) book.ApplySnapshot(arrival.Table);
            if (arrival.Code == EventCode::BotStatEvent) book.ApplyBotStat(arrival.Table);
        }
        std::vector<int32_t> views;
        for (const ZORVBotProperties& bot : book.BotsStatistics) {
            // Only a bot with a view has a body to aim at.
            if (bot.BotTeam == Team::Team2 && bot.ViewID > 0) views.push_back(bot.ViewID);
        }
        return views;
    };
    ASSERT_TRUE(Until([&] { return !enemies().empty() && !places.empty(); }, 20s)) << "no bots came";
    Lives ali{probe, static_cast<int32_t>(Team::Team1), {-8, 0, -28}};
    Lives victim{sam, static_cast<int32_t>(Team::Team2), {-8, 0, 25}};
    const int32_t samActor = sam.Actor();

    // Head shots from 3 m, where the bot was 100 ms ago as the server traces them, until four bots are down; and
    // rifle hits on Sam as the rifle's client reports them, until he has died six times by Ali's hand.
    bool ended = false;
    // Long enough to tell the two ways of counting apart: in a match of 60 s, time from the start
    // would exceed time from his spawn by about 12 s, while the check below allows 1 s over.
    constexpr auto LateSpawn = 12s;
    // Stays equal to the start unless Ali spawns, which the check after the loop uses.
    auto spawned = started;
    // The 30 s on top of the match's length leave room for what runs before its clock, and keep a
    // match that never ends from holding the test forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(MatchSeconds + 30);
    auto nextShot = std::chrono::steady_clock::now(), nextHit = nextShot;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        probe.Update();
        sam.Update();
        // Ali comes in a while after the match began, and his time runs from there.
        if (std::chrono::steady_clock::now() >= started + LateSpawn) {
            // Before his first life both conditions hold, and Keep then spawns him in the same
            // turn, so this is set once and later lives leave it alone.
            if (!ali.Alive && ali.Life == 0) spawned = std::chrono::steady_clock::now();
            ali.Keep();
        }
        victim.Keep();
        for (const auto& arrival : probe.Recent()) {
            // Gathered with "or", so an end once seen stays seen.
            ended |= arrival.Code == EventCode::MatchEndEvent && arrival.Table.ReadTrue("gameOver");
        }
        // The kills include the bots', so the difference is Sam's deaths: 7 kills with 4 bots
        // among them make 3. Both figures are the server's, so a hit that killed nobody is simply
        // followed by another.
        if (ali.Ready() && victim.Ready() && Own(Keys::KillsKey) - Own(Keys::BotKillsKey) < 6 &&
            std::chrono::steady_clock::now() >= nextHit) {
            nextHit = std::chrono::steady_clock::now() + 400ms;
            PropertyTable shot;
            shot.Set("viewId", ali.View());
            shot.Set("cmd", int32_t{0});
            shot.Set("gunId", int32_t{0});
            shot.Set("weaponType", int32_t{1});
            probe.SendEvent(EventCode::PlayerRpcEvent, shot);
            PropertyTable hit;
            hit.Set("cmd", int32_t{0});
            hit.Set("viewId", victim.View());
            hit.Set("actor", samActor);
            hit.Set("damage", int32_t{100});
            hit.Set("killer", probe.Session().Network.NickName());
            hit.Set("killerActor", probe.Actor());
            hit.Set("cause", int32_t{0});
            hit.Set("head", false);
            hit.Set("weapon", int32_t{0});
            probe.SendEvent(EventCode::HealthEvent, hit);
        }
        if (ali.Ready() && Own(Keys::BotKillsKey) < 4 && std::chrono::steady_clock::now() >= nextShot) {
            nextShot = std::chrono::steady_clock::now() + 400ms;
            for (const int32_t view : enemies()) {
                const auto seen = places.find(view);
                // With fewer sightings the bot has barely come into view, and the nearest one
                // could lie far from the moment aimed at.
                if (seen == places.end() || seen->second.size() < 4) continue;
                const auto aim = std::chrono::steady_clock::now() - 100ms;
                const Place* best = &seen->second.front();
                for (const Place& place : seen->second) {
                    // Takes the sighting closest to that moment: of those 160, 110 and 60 ms old,
                    // the one of 110 ms, being 10 ms off, wins.
                    if (std::chrono::abs(place.At - aim) < std::chrono::abs(best->At - aim)) best = &place;
                }
                // For a bot whose feet are at (2, 0, 10), the head is at (2, 1.62, 10) and the
                // shot starts at (5, 1.62, 10), level with it.
                const Vec3 head = best->Feet + Vec3{0, 1.62f, 0};
                const Vec3 origin = head + Vec3{3, 0, 0};
                PropertyTable shot;
                shot.Set("viewId", ali.View());
                shot.Set("cmd", int32_t{0});
                shot.Set("gunId", int32_t{0});
                shot.Set("weaponType", int32_t{1});
                for (const auto& [key, value] : {std::pair{"ox", origin.x},
                                                 {"oy", origin.y},
                                                 {"oz", origin.z},
                                                 {"hx", head.x},
                                                 {"hy", head.y},
                                                 {"hz", head.z}}) {
                    shot.Set(key, value);
                }
                probe.SendEvent(EventCode::PlayerRpcEvent, shot);
                // One shot each 400 ms, at the first enemy seen often enough; the others wait
                // until he leaves the roster's list or the next shot is chosen.
                break;
            }
        }
        std::this_thread::sleep_for(1ms);
    }
    const auto finished = std::chrono::steady_clock::now();
    ASSERT_TRUE(ended) << "the match did not end";
    const int32_t kills = Own(Keys::KillsKey), botKills = Own(Keys::BotKillsKey), deaths = Own(Keys::DeathsKey),
                  score = Own(Keys::ScoreKey);
    for (const auto& [name, value] :
         {std::pair{"kills", kills}, {"botKills", botKills}, {"deaths", deaths}, {"score", score}}) {
        RecordProperty(name, value);
    }
    // Exact, since the shots stop once the server's count reaches four.
    EXPECT_EQ(botKills, 4) << "the bots that fell to his shots";
    EXPECT_EQ(kills - botKills, 6) << "Sam's deaths by his hand";
    const TablePtr room = probe.Session().RoomState.CurrentRoom()->CustomProperties;
    // Ali plays for Team1; a draw is no win and brings no bonus.
    const bool won = room->ReadInt32(Keys::Team1Score, 0) > room->ReadInt32(Keys::Team2Score, 0);

    // The seconds credited reached him with the match's end.
    const int32_t seconds = Own(Keys::PlaySecondsKey);
    ASSERT_GT(spawned, started) << "Ali never came in";
    // From his first spawn to the match's end, not from the room's start before the loading and the countdown.
    const int64_t sinceSpawn = std::chrono::duration_cast<std::chrono::seconds>(finished - spawned).count();
    // The cast drops the fraction and the end is seen a little late, hence a window: 47.9 s by
    // this clock count as 47 and allow 45 to 48.
    EXPECT_GE(seconds, sinceSpawn - 2);
    EXPECT_LE(seconds, sinceSpawn + 1);

    // The credit is stored after the match's end, on another server, so the record is read again
    // until its score moves.
    ASSERT_TRUE(Until([&] { return Record("u-ali").Score != before.Score; }, 15s)) << "no credit";
    const LoginUserInfo after = Record("u-ali");
    // His summary, from the same counts, shows what the account was credited.
    const zv_GameData data = zv_GameData::FromJson(JsonValue::Parse(*ReadFile(content + "/GameData.json")));
    zv_Tessivar collector;
    collector.OnLocalSpawn(5, 0);
    // The collector's own span is the full 60 s, more than the time since his late spawn, so the
    // time row below can match only if the credited seconds take precedence.
    collector.CollectData(5 + MatchSeconds);
    const SummaryStats summary = CalculateStats(collector,
                                                {.Kills = kills,
                                                 .BotKills = botKills,
                                                 .Deaths = deaths,
                                                 .Score = score,
                                                 .Won = won,
                                                 .CreditedSeconds = seconds},
                                                data);
    EXPECT_EQ(summary.Kills, after.Kills - before.Kills);
    EXPECT_EQ(summary.ScoreGained, after.Score - before.Score);
    EXPECT_EQ(summary.CoinsGained, after.Coins.front() - before.Coins.front());
    // With ten kills of which four were bots, the account gains six.
    EXPECT_EQ(after.Kills - before.Kills, kills - botKills) << "bot kills are no kills of this account";
    EXPECT_EQ(after.Deaths - before.Deaths, deaths);
    // Its score, the win's 500 and a point a second since his first spawn, as the summary's time row shows them.
    const int64_t perSecond = after.Score - before.Score - score - (won ? 500 : 0);
    EXPECT_EQ(perSecond, seconds);
    const auto timeRow = std::ranges::find(summary.Rows, std::string("TIME PLAYED"), &zv_TessivarStat::Name);
    ASSERT_NE(timeRow, summary.Rows.end());
    EXPECT_EQ(timeRow->Value, MatchmakingTimeText(seconds));
    // The rules are written out here instead of read from the content, so minutes, coins and pass
    // experience are checked against fixed figures as well as against the summary.
    const zv_MatchCredit credit = CreditMatch(
        {.Kills = kills, .BotKills = botKills, .Deaths = deaths, .Score = score, .Seconds = perSecond, .Win = won},
        {.ScoreForWinMatch = 500, .ScorePerTimePlayed = 1, .Coin = {0, 100}, .BotKillsCount = false});
    RecordProperty("secondsCredited", static_cast<int>(perSecond));
    RecordProperty("scoreGained", static_cast<int>(after.Score - before.Score));
    EXPECT_EQ(after.PlayTime - before.PlayTime, credit.Minutes);
    EXPECT_EQ(after.Coins.front() - before.Coins.front(), credit.Coins);
    EXPECT_EQ(after.metaData.rawData.SeasonData.PassXP - before.metaData.rawData.SeasonData.PassXP, credit.PassXP);

    // The report again, as a retry or a replay would bring it with more in it, and a new one under a wrong key.
    // Ali's and Sam's, whose first play made his account. The service logs the report once it has stored its credit,
    // which the record may show first.
    accounts.WaitForLine(" credited 2 account(s)");
    const std::string logged = accounts.Output();
    const size_t to = logged.find(" credited 2 account(s)");
    ASSERT_NE(to, std::string::npos);
    // The 20 is the length of the phrase searched for, so the id starts right behind it. The
    // search runs backwards from the credit's text to find the phrase of that same line.
    const size_t from = logged.rfind("The report of match ", to) + 20;
    const std::string matchId = logged.substr(from, to - from);
    // The counts are far above the real ones, so a credit given by mistake would show in the
    // score.
    const auto report = [](const std::string& id) {
        return zv_MatchReport{.MatchId = id,
                              .Players = {{.UserId = "u-ali", .Kills = 40, .Deaths = 1, .Score = 9000, .Seconds = 600}}}
            .ToJson();
    };
    // The right key and a known match: the report is answered, but no player is taken from it.
    EXPECT_EQ(
        Post("/server/match", report(matchId), {{"Content-Type", "application/json"}, {"X-API-Key", DoorKey}}).Body,
        R"({"taken":0,"seats":{},"scores":{}})");
    // The id is new, so only the key can be the ground for the refusal.
    EXPECT_EQ(
        Post("/server/match", report("another"), {{"Content-Type", "application/json"}, {"X-API-Key", "guess"}}).Status,
        401);
    // Read after both reports, so one sign-in covers the repeated match and the wrong key.
    const LoginUserInfo again = Record("u-ali");
    EXPECT_EQ(again.Score, after.Score);
    EXPECT_EQ(again.Coins, after.Coins);
    fs::remove_all(content);
}

}  // namespace
}  // namespace pelmix::shooter
