#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/http/http_server.h"
#include "platform/json/json_value.h"
#include "protocol/ticket/ticket.h"
#include "shooter/core/extensions.h"
#include "shooter/engine/scene.h"
#include "shooter/loadout/customizer.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/waiting_room.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/gun_manager.h"
#include "testing/process/child_process.h"
#include "testing/shooter/match_fixture.h"
#include "testing/shooter/operator_ready.h"

namespace pelmix::shooter::testing {
namespace {

using namespace std::chrono_literals;

// The real `pelmix-server shooter` and two scripted players over loopback, in real time: the server's clock is its
// own, so each frame of the players waits for the time it stands for.
class MatchProgramTest : public ProgramMatchTest {
protected:
    MatchProgramTest(std::vector<std::string> extra = {}, const ChildProcess::Environment& environment = {})
        : ProgramMatchTest(GameMode::TDM, std::move(extra), environment) {}
    // A player who joins the running match and spawns in it.
    void JoinLate(MatchPlayer& player) {
        ASSERT_TRUE(Until([&] { return player.session->Transport.IsClientRegistered(); }, 10));
        player.session->Lobby.SetPendingClientJoin(true);
        player.session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Until([&] { return player.session->Lobby.HasJoinedLobbyRoom(); }, 10));
        ASSERT_TRUE(Until([&] { return player.Manager().LocalPlayer != nullptr; }, 15));
    }
    // The blood drawn on a body, counted over its parts.
    static int BloodOn(const GameObject& body) {
        int count = body.Name() == "Blood" && body.ActiveInHierarchy() ? 1 : 0;
        for (const GameObject* part : body.Children()) count += BloodOn(*part);
        return count;
    }
    static int32_t Counter(const MatchPlayer& where, int32_t actor, const char* key) {
        const PlayerPtr player = where.session->RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    }
    bool EveryoneSees(int32_t team1, int32_t team2) {
        for (auto& player : players) {
            if (player->RoomInt(Keys::Team1Score) != team1 || player->RoomInt(Keys::Team2Score) != team2) return false;
        }
        return true;
    }
};

TEST_F(MatchProgramTest, TwoPlayersPlayTheServersTeamDeathmatchToItsGoal) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    JoinAndStart(dara, bahar, SangarRoom(2));
    ASSERT_TRUE(dara.Manager().LocalPlayer && bahar.Manager().LocalPlayer);
    EXPECT_NE(server.Output().find("[Match] Authority countdown started (5s)."), std::string::npos);
    // The server's line may come a moment after the players saw the start.
    EXPECT_TRUE(Until(
        [&] {
            return server.Output().find("[Match] Match started. TimeState=Started Playing=Playing Initialized=True") !=
                   std::string::npos;
        },
        2));
    EXPECT_FALSE(dara.CountsShown.empty());

    MatchPlayer& red = dara.Manager().LocalTeam() == Team::Team1 ? dara : bahar;
    MatchPlayer& blue = &red == &dara ? bahar : dara;
    ASSERT_EQ(blue.Manager().LocalTeam(), Team::Team2);
    // The red player's rifle on the blue one's body on his own machine, a second apart until it counts (the spawn
    // protection refuses the first hits): the server's copy of the blue player dies of the relayed hits, and that
    // one death is one point and one kill.
    const auto& rewards = GameDataOf(red.world).ScoreReward;
    for (int kill = 1; kill <= 2; ++kill) {
        ASSERT_TRUE(Until(Shooting(red, blue, [&] { return EveryoneSees(kill, 0); }, kill == 1), 15)) << kill;
        if (kill == 2) break;
        // Nothing counts it a second time.
        Until([] { return false; }, 1.5);
        EXPECT_TRUE(EveryoneSees(1, 0));
        for (const auto& player : players) {
            EXPECT_EQ(Counter(*player, red.Actor(), PropertiesKeys::KillsKey), 1);
            EXPECT_EQ(Counter(*player, red.Actor(), PropertiesKeys::ScoreKey),
                      rewards.ScorePerKill + rewards.ScorePerHeadShot);
            EXPECT_EQ(Counter(*player, blue.Actor(), PropertiesKeys::DeathsKey), 1);
        }
    }
    // The killer's line is in both feeds, and neither honest client wrote anything that the server refused.
    for (MatchPlayer* player : {&red, &blue}) {
        const auto& lines = player->world.Service<zv_KillFeed>().Lines;
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const KillFeedLine& line) {
            return line.Type == KillFeedLine::Kind::Kill && line.Left == red.session->Network.NickName();
        }));
    }
    for (const int code : {103, 106, 207}) {
        EXPECT_EQ(server.Output().find(fmt::format("Dropped code {} from", code)), std::string::npos) << code;
    }
    ASSERT_TRUE(Until([&] { return red.Clock().IsTimeUp() && blue.Clock().IsTimeUp(); }, 3));
    EXPECT_EQ(red.Clock().Screens.RoundFinishWinner, "Shir");
    EXPECT_NE(server.Output().find("[TDM] Goal reached (goal=2, T1=2, T2=0, master=True)"), std::string::npos);
    ASSERT_TRUE(Until([&] { return !red.match.Host().InMatch() && !blue.match.Host().InMatch(); }, 14));
    server.Stop();
}

// The match's end closes its count: a hit that its shooter fired before he heard of the end, and that reaches the
// server after it, kills nobody there and counts nothing, so that the count that the end reported and each summary
// took stays the match's. Dara, alone on his side, shoots one of the two others down, the match's one kill; his hits
// on the other, which his own machine's copy of her takes at once, come after the end.
TEST_F(MatchProgramTest, AHitThatReachesTheServerAfterTheMatchsEndCountsNothing) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    MatchPlayer& sima = AddPlayer("Sima");
    ASSERT_NO_FATAL_FAILURE(JoinRoom(dara, bahar, SangarRoom(1)));
    ASSERT_TRUE(Until([&] { return sima.session->Transport.IsClientRegistered(); }, 10));
    sima.session->Lobby.SetPendingClientJoin(true);
    sima.session->Lobby.RequestJoinRoom();
    const auto teamOf = [](MatchPlayer& player) {
        return zv_Extensions::GetPlayerTeam(*player.session->Network.LocalPlayer());
    };
    ASSERT_TRUE(Until(
        [&] {
            return sima.session->Lobby.HasJoinedLobbyRoom() &&
                   std::ranges::none_of(players, [&](const auto& player) { return teamOf(*player) == Team::None; });
        },
        10));
    dara.session->Lobby.RequestStartMatch();
    ASSERT_TRUE(Until(
        [&] { return std::ranges::all_of(players, [](const auto& player) { return player->Manager().LocalPlayer; }); },
        15));
    // The one alone on his side shoots the two of the other.
    MatchPlayer* shooter = &dara;
    for (MatchPlayer* player : {&dara, &bahar, &sima}) {
        const auto alike =
            std::ranges::count_if(players, [&](const auto& other) { return teamOf(*other) == teamOf(*player); });
        if (alike == 1) shooter = player;
    }
    std::vector<MatchPlayer*> others;
    for (MatchPlayer* player : {&dara, &bahar, &sima}) {
        if (player != shooter) others.push_back(player);
    }
    ASSERT_EQ(teamOf(*others[0]), teamOf(*others[1])) << "two against one";
    MatchPlayer& first = *others[0];
    MatchPlayer& second = *others[1];
    const auto copyOf = [](MatchPlayer& where, const MatchPlayer& whose) -> zv_PlayerReferences* {
        const zv_LiteNetView* view = where.runtime->FindPlayerViewByOwner(whose.Actor());
        return view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
    };
    ASSERT_TRUE(Until([&] { return copyOf(*shooter, second) != nullptr; }, 5));
    ASSERT_TRUE(Until(Shooting(*shooter, first, [&] { return shooter->Clock().IsTimeUp(); }), 20));
    ASSERT_TRUE(Until(
        [&] { return std::ranges::all_of(players, [](const auto& player) { return player->Clock().IsTimeUp(); }); },
        3));
    // His machine's copy of her falls to the late hits.
    ASSERT_TRUE(Until(Shooting(*shooter, second,
                               [&] {
                                   const zv_PlayerReferences* copy = copyOf(*shooter, second);
                                   return !copy || copy->IsDeath();
                               }),
                      10));
    Until([] { return false; }, 1.5);
    for (const auto& player : players) {
        EXPECT_EQ(Counter(*player, shooter->Actor(), PropertiesKeys::KillsKey), 1)
            << player->session->Network.NickName();
        EXPECT_EQ(Counter(*player, first.Actor(), PropertiesKeys::DeathsKey), 1);
        EXPECT_EQ(Counter(*player, second.Actor(), PropertiesKeys::DeathsKey), 0);
    }
    const auto* herself =
        second.Manager().LocalPlayer ? second.Manager().LocalPlayer->GetComponent<zv_PlayerReferences>() : nullptr;
    EXPECT_TRUE(herself && !herself->IsDeath()) << "she stands on her own machine";
    EXPECT_NE(server.Output().find(fmt::format("Dropped code 205 from actor {}", shooter->Actor())), std::string::npos);
    server.Stop();
}

// The players' own rifles over the real server: a shot on another's body hurts by the bone it hits, on the victim's
// own machine, and a head shot kills him on both machines and on the server, which scores the kill.
TEST_F(MatchProgramTest, ARiflesShotOnAnothersBodyHurtsByTheBoneAndAHeadShotKillsEverywhere) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    JoinAndStart(dara, bahar, SangarRoom(5));
    MatchPlayer& red = dara.Manager().LocalTeam() == Team::Team1 ? dara : bahar;
    MatchPlayer& blue = &red == &dara ? bahar : dara;
    auto own = [](MatchPlayer& player) {
        return player.Manager().LocalPlayer ? player.Manager().LocalPlayer->GetComponent<zv_PlayerReferences>()
                                            : nullptr;
    };
    auto copyOf = [](MatchPlayer& where, const MatchPlayer& whose) -> zv_PlayerReferences* {
        const zv_LiteNetView* view = where.runtime->FindPlayerViewByOwner(whose.Actor());
        return view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
    };
    ASSERT_TRUE(own(red) && own(blue));
    // A third player comes in to watch: on his screen both are copies.
    MatchPlayer& cyrus = AddPlayer("Cyrus");
    ASSERT_TRUE(Until([&] { return cyrus.session->Transport.IsClientRegistered(); }, 10));
    cyrus.session->Lobby.SetPendingClientJoin(true);
    cyrus.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return copyOf(cyrus, red) && copyOf(cyrus, blue); }, 15));
    auto* guns = dynamic_cast<zv_GunManager*>(own(red)->gunManager);
    ASSERT_NE(guns, nullptr) << "the set-up gave the local player no guns";
    // Face to face in the open middle, the spawn protection over.
    own(red)->Object().SetPosition({0, 0.1f, -4});
    own(blue)->Object().SetPosition({0, 0.1f, 6});
    own(blue)->Object().SetRotation(Quat::Euler(0, 180, 0));
    ASSERT_TRUE(Until(
        [&] {
            for (MatchPlayer* where : {&red, &cyrus}) {
                const zv_PlayerReferences* copy = copyOf(*where, blue);
                if (!copy || Distance(copy->Object().Position(), own(blue)->Object().Position()) > 0.3f) return false;
            }
            return true;
        },
        8));
    Until([] { return false; }, 6);
    zv_PlayerReferences& target = *copyOf(red, blue);
    zv_PlayerHealthManager& victim = *own(blue)->playerHealthManager;
    auto shootAt = [&](const char* part) {
        own(red)->playerCamera->LookAt(target.Object().Find(part, true)->Position());
        zv_Gun& rifle = *guns->GetCurrentWeapon();
        rifle.spread = 0;
        rifle.spreadMinMax = rifle.defaultSpreadRange = {0, 0};
        rifle.nextFireTime = 0;
        rifle.MachineGunFire();
    };
    const int damage = guns->GetCurrentWeapon()->Damage();
    shootAt("UpperArmLeft");
    EXPECT_TRUE(Until([&] { return victim.GetHealth() == 100 - damage; }, 2)) << victim.GetHealth();
    // On the other screens the shooter's copy shows the shot and its bullet hurts nobody; where the victim is a copy
    // too, it draws blood where it struck him, as the shooter's own bullet does on his screen.
    for (MatchPlayer* where : {&blue, &cyrus}) {
        zv_PlayerReferences* shooterCopy = copyOf(*where, red);
        ASSERT_NE(shooterCopy, nullptr);
        auto* shown = shooterCopy->Object().GetComponentInChildren<zv_NetworkGun>(true);
        ASSERT_NE(shown, nullptr) << "the set-up gave the copy no gun";
        EXPECT_GE(shown->ShotsShown, 1);
    }
    EXPECT_TRUE(Until([&] { return BloodOn(copyOf(cyrus, blue)->Object()) >= 1; }, 1));
    EXPECT_GE(BloodOn(target.Object()), 1);
    EXPECT_EQ(victim.GetHealth(), 100 - damage);

    // A thin board between them on the shooter's and the watcher's machines, as a level's wall stands on each:
    // checked every second step of its flight, the bullet still stops at it, on the shooter's screen and on the
    // watcher's alike.
    ASSERT_EQ(GameDataOf(red.world).BulletHitDetectionStep, 2);
    for (MatchPlayer* where : {&red, &cyrus}) {
        GameObject& board = where->world.CreateObject("Board");
        board.SetTag("Wood");
        board.SetLayer(12);
        board.SetPosition({0, 1.5f, 1});
        Collider::Box(board, {4, 3, 0.05f});
    }
    const int bloodBefore = BloodOn(copyOf(cyrus, blue)->Object());
    const int healthBefore = victim.GetHealth();
    shootAt("Torso");
    Until([] { return false; }, 1);
    EXPECT_EQ(victim.GetHealth(), healthBefore);
    EXPECT_EQ(BloodOn(copyOf(cyrus, blue)->Object()), bloodBefore);
    for (MatchPlayer* where : {&red, &cyrus}) {
        auto* decals = zv_BulletDecalManager::Instance(where->world);
        ASSERT_NE(decals, nullptr);
        ASSERT_FALSE(decals->Decals().empty());
        EXPECT_NEAR(decals->Decals().back()->Position().z, 1 - 0.025f, 0.05f);
    }
    for (MatchPlayer* where : {&red, &cyrus}) where->world.Destroy(*where->world.Find("Board"));
    EXPECT_EQ(own(red)->playerHealthManager->GetHealth(), 100);
    // Up close, his quick knife reaches the torso through the capsule.
    const int knife = GameDataOf(red.world).GetWeapon(GameDataOf(red.world).GetWeaponID("Knife")).Damage;
    const int beforeKnife = victim.GetHealth();
    own(red)->Object().SetPosition(target.Object().Position() - Vec3{0, 0, 1.2f});
    own(red)->playerCamera->LookAt(target.Object().Find("Torso", true)->Position());
    guns->DoFastKnifeShot();
    EXPECT_TRUE(Until([&] { return victim.GetHealth() == beforeKnife - knife; }, 2)) << victim.GetHealth();
    Until([] { return false; }, 1);
    own(red)->Object().SetPosition({0, 0.1f, -4});
    Until([] { return false; }, 0.5);
    shootAt("Head");
    EXPECT_TRUE(Until([&] { return victim.IsDeath() && target.IsDeath() && EveryoneSees(1, 0); }, 2));
    EXPECT_EQ(Counter(red, red.Actor(), PropertiesKeys::KillsKey), 1);
    EXPECT_EQ(Counter(red, blue.Actor(), PropertiesKeys::DeathsKey), 1);
    server.Stop();
}

// The waiting room on the real server: who said he is ready, the server tells each newcomer, and nobody else.
TEST_F(MatchProgramTest, ANewcomerLearnsFromTheServerWhoIsAlreadyReady) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    MatchPlayer& cyrus = AddPlayer("Cyrus");
    ASSERT_TRUE(Until(
        [&] {
            return std::ranges::all_of(players,
                                       [](auto& player) { return player->session->Transport.IsClientRegistered(); });
        },
        10));
    dara.session->Lobby.SetPendingClientJoin(true);
    dara.session->Lobby.RequestCreateRoom(SangarRoom(5));
    ASSERT_TRUE(Until([&] { return dara.session->Lobby.HasJoinedLobbyRoom(); }, 10));
    bahar.session->Lobby.SetPendingClientJoin(true);
    bahar.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return bahar.session->Lobby.HasJoinedLobbyRoom(); }, 10));
    ASSERT_NE(dara.match.WaitingRoom(), nullptr);
    auto ready = [](MatchPlayer& where, const MatchPlayer& who) {
        const auto& list = where.match.WaitingRoom()->readyPlayers;
        return std::ranges::find(list, who.Actor()) != list.end();
    };
    // Both say they are ready and the second takes it back again.
    dara.match.WaitingRoom()->SetLocalPlayerReady();
    bahar.match.WaitingRoom()->SetLocalPlayerReady();
    ASSERT_TRUE(Until([&] { return ready(bahar, dara) && ready(dara, bahar); }, 3));
    bahar.match.WaitingRoom()->SetLocalPlayerReady();
    ASSERT_TRUE(Until([&] { return !ready(dara, bahar); }, 3));
    cyrus.session->Lobby.SetPendingClientJoin(true);
    cyrus.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return cyrus.session->Lobby.HasJoinedLobbyRoom() && ready(cyrus, dara); }, 5));
    Until([] { return false; }, 0.5);
    EXPECT_FALSE(ready(cyrus, bahar));
    EXPECT_EQ(server.Output().find("Dropped code 102"), std::string::npos);
    server.Stop();
}

// Dara fits her rifle with the suppressor, the red dot and the long magazine. Bahar, in the match from its start, and
// Cyrus, who joins it later, see those parts on her third-person rifle in place of its stock magazine, and the copy's
// rifle sounds the suppressor; her own magazine holds ten more rounds.
TEST_F(MatchProgramTest, AFittedRifleReachesThePlayersInTheMatchAndTheOneWhoJoinsLate) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    dara.world.Service<zv_CustomizerSelection>().Lines[0] = {1, 1, 0, 2, 0};
    JoinAndStart(dara, bahar, SangarRoom(50));
    if (HasFatalFailure()) return;
    const auto rifle =
        std::ranges::find(dara.Manager().LocalPlayer->GetComponent<zv_GunManager>()->AllGuns, 0, &zv_Gun::GunID);
    EXPECT_EQ((*rifle)->BulletsPerMagazine(), (*rifle)->bulletsPerClip + 10);

    // What a peer's copy of Dara shows: her box rifle's parts, and the shot of the copy's rifle.
    const auto seen = [&](MatchPlayer& where) {
        const zv_LiteNetView* view = where.runtime->FindPlayerViewByOwner(dara.Actor());
        GameObject* gun = view ? view->Object().Find("ThirdPersonRifle", true) : nullptr;
        auto* copy = view ? view->Object().GetComponentInChildren<zv_NetworkGun>(true) : nullptr;
        if (!gun || !copy || !copy->LocalGun) return std::string();
        std::string parts;
        for (const char* name : {"Suppressor", "Sight_RedDot", "Sight_Scope", "Magazine", "Magazine_Extended"}) {
            GameObject* node = gun->Find(name, true);
            if (node && node->ActiveSelf()) parts += std::string(parts.empty() ? "" : " ") + name;
        }
        return parts + " | " + copy->LocalGun->FireSound;
    };
    const std::string fitted = "Suppressor Sight_RedDot Magazine_Extended | suppressed-shot";
    EXPECT_TRUE(Until([&] { return seen(bahar) == fitted; }, 5)) << seen(bahar);

    MatchPlayer& cyrus = AddPlayer("Cyrus");
    JoinLate(cyrus);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Until([&] { return seen(cyrus) == fitted; }, 10)) << seen(cyrus);
    EXPECT_EQ(server.Output().find("an attachment line that does not fit"), std::string::npos) << server.Output();
}

// The account server's door for game servers: Dara owns the desert camo, the others nothing.
struct CamoAccounts {
    CamoAccounts()
        : Http({}, {.OnRequest = [](const HttpRequest& request) {
                   const std::string user = JsonValue::Parse(request.Body)["userId"].AsString();
                   if (request.Path() != "/server/account" || !user.starts_with("u-"))
                       return HttpResponse{.Status = 404};
                   const JsonValue answer = JsonValue::Object({{"nick", user.substr(2)},
                                                               {"score", 0},
                                                               {"prefixes", JsonValue::List({})},
                                                               {"purchases", user == "u-Dara" ? "1,1-" : ""},
                                                               {"meta", std::string(R"({"rawData":{}})")}});
                   return HttpResponse{.Status = 200, .Body = answer.ToString(), .ContentType = "application/json"};
               }}) {}
    HttpServer Http;
};

constexpr char TicketSecret[] = "the match suite's ticket secret";

// Players signed in by ticket, whom the server knows by their accounts.
class SignedInMatchTest : public MatchProgramTest {
protected:
    SignedInMatchTest()
        : MatchProgramTest({"-accountsUrl", accounts().Http.Address()}, {{TicketSecretVariable, TicketSecret}}) {}
    static CamoAccounts& accounts() {
        static CamoAccounts server;
        return server;
    }
    MatchPlayer& AddSignedIn(const std::string& nick) {
        MatchPlayer& player = AddPlayer(nick);
        player.session->Lobby.SetTicketSource([this, nick](std::function<void(const std::string&)> done) {
            done(tickets.Sign({"u-" + nick}));
            return Subscription();
        });
        return player;
    }
    SystemClock clock;
    const TicketSigner tickets{clock, TicketSecret};
};

// Dara, signed in, fits her rifle with sight 1, magazine 2 and the desert camo that she owns. Bahar, in the match from
// its start, and Cyrus, who joins it later, see the red dot and the long magazine on her third-person rifle, its body
// in the desert's colour; her own magazine holds 40.
TEST_F(SignedInMatchTest, AnOwnedCamoShowsOnTheRifleOfTheOthersCopiesAndTheLateOnesToo) {
    MatchPlayer& dara = AddSignedIn("Dara");
    MatchPlayer& bahar = AddSignedIn("Bahar");
    dara.world.Service<zv_CustomizerSelection>().Lines[0] = {0, 1, 0, 2, 1};
    JoinAndStart(dara, bahar, SangarRoom(50));
    if (HasFatalFailure()) return;
    const auto rifle =
        std::ranges::find(dara.Manager().LocalPlayer->GetComponent<zv_GunManager>()->AllGuns, 0, &zv_Gun::GunID);
    EXPECT_EQ((*rifle)->BulletsPerMagazine(), 40);

    const auto seen = [&](MatchPlayer& where) {
        const zv_LiteNetView* view = where.runtime->FindPlayerViewByOwner(dara.Actor());
        GameObject* gun = view ? view->Object().Find("ThirdPersonRifle", true) : nullptr;
        if (!gun) return std::string();
        std::string parts;
        for (const char* name : {"Suppressor", "Sight_RedDot", "Sight_Scope", "Magazine", "Magazine_Extended"}) {
            GameObject* node = gun->Find(name, true);
            if (node && node->ActiveSelf()) parts += std::string(parts.empty() ? "" : " ") + name;
        }
        const auto* body = gun->GetComponent<Visual>();
        return parts + " | " + (body ? body->Color : std::string());
    };
    const std::string fitted = "Sight_RedDot Magazine_Extended | #b8956a";
    EXPECT_TRUE(Until([&] { return seen(bahar) == fitted; }, 5)) << seen(bahar);

    MatchPlayer& cyrus = AddSignedIn("Cyrus");
    JoinLate(cyrus);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Until([&] { return seen(cyrus) == fitted; }, 10)) << seen(cyrus);
    EXPECT_EQ(server.Output().find("an attachment line that does not fit"), std::string::npos) << server.Output();
}

// A whole client who drops out of the real server's match and comes back: the time left is the server's, his body is
// spawned again, and his next kill scores.
TEST_F(MatchProgramTest, APlayerWhoDropsAndComesBackIsSpawnedAgainWithTheServersTimeAndScores) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    JoinAndStart(dara, bahar, SangarRoom(5));
    Until([] { return false; }, 3);
    const int32_t actor = dara.Actor();
    // His own count has gone wrong while he was away.
    dara.Clock().ApplyReconnectMatchTime(20);
    dara.session->Transport.LoseServerConnection(false);
    ASSERT_TRUE(Until([&] { return !dara.session->Transport.IsClientConnected(); }, 5));
    ASSERT_TRUE(Until([&] { return dara.session->Transport.IsClientRegistered(); }, 20));
    EXPECT_EQ(dara.Actor(), actor);
    ASSERT_TRUE(Until([&] { return std::abs(dara.Clock().CurrentTime - bahar.Clock().CurrentTime) < 1.0f; }, 1))
        << dara.Clock().CurrentTime << " against " << bahar.Clock().CurrentTime;
    ASSERT_TRUE(Until([&] { return dara.Manager().LocalPlayer && dara.runtime->FindPlayerViewByOwner(actor); }, 5));
    // His new body is on the other's screen, and his kill of the other counts for his team.
    ASSERT_TRUE(Until([&] { return bahar.runtime->FindPlayerViewByOwner(actor) != nullptr; }, 5));
    const Team team = dara.Manager().LocalTeam();
    ASSERT_TRUE(
        Until(Shooting(dara, bahar,
                       [&] { return dara.RoomInt(team == Team::Team1 ? Keys::Team1Score : Keys::Team2Score) == 1; }),
              15));
    server.Stop();
}

// The server's clock holds its countdown until every player has confirmed his operator, at most 15 s. Dara confirms
// at once, as the app's lobby choice does; Bahar's choice is scripted.
class OperatorWaitTest : public MatchProgramTest {
protected:
    static constexpr const char* CountdownStarted = "[Match] Authority countdown started";

    // Both in Sangar's room, Bahar's operator not confirmed, and Dara asks for the start.
    void JoinAndAskStart(MatchPlayer& dara, MatchPlayer& bahar) {
        bahar.ConfirmsOperatorAtOnce = false;
        JoinRoom(dara, bahar, SangarRoom(5));
        if (::testing::Test::HasFatalFailure()) return;
        // Dara's own confirmation has reached the server before the start.
        ASSERT_TRUE(Until(
            [&] {
                const PlayerPtr seen = bahar.session->RoomState.GetPlayer(dara.Actor());
                return seen && seen->CustomProperties->ReadTrue(Keys::OperatorReadyKey);
            },
            5));
        dara.session->Lobby.RequestStartMatch();
        ASSERT_TRUE(Until([&] { return Logged("[Match] Waiting for the operators (humans=2 ready=1)."); }, 5));
        askedAt = std::chrono::steady_clock::now();
    }
    bool Logged(std::string_view text) const { return server.Output().find(text) != std::string::npos; }
    bool CountingDown() const { return Logged(CountdownStarted); }
    double SecondsSinceAsked() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - askedAt).count();
    }

    std::chrono::steady_clock::time_point askedAt;
};

TEST_F(OperatorWaitTest, TheCountdownStartsWhenTheLastPlayerConfirms) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    JoinAndAskStart(dara, bahar);
    EXPECT_FALSE(Until([&] { return CountingDown(); }, 6));
    SetOperatorReady(*bahar.session, true);
    ASSERT_TRUE(Until([&] { return CountingDown(); }, 2));
    EXPECT_LT(SecondsSinceAsked(), 9);
    EXPECT_TRUE(Logged("[Match] Operators ready after"));
    EXPECT_TRUE(Logged("(humans=2 ready=2)."));
    EXPECT_TRUE(Until([&] { return dara.Manager().LocalPlayer && bahar.Manager().LocalPlayer; }, 10));
}

TEST_F(OperatorWaitTest, APlayerWhoNeverConfirmsHoldsTheCountdownFifteenSeconds) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    JoinAndAskStart(dara, bahar);
    EXPECT_FALSE(Until([&] { return CountingDown(); }, 13.5));
    ASSERT_TRUE(Until([&] { return CountingDown(); }, 4));
    EXPECT_GE(SecondsSinceAsked(), 14);
    EXPECT_TRUE(Logged("[Match] Operators not all ready after 15."));
    EXPECT_TRUE(Logged("(humans=2 ready=1)."));
    // He is spawned like everybody when the match starts.
    EXPECT_TRUE(Until([&] { return dara.Manager().LocalPlayer && bahar.Manager().LocalPlayer; }, 10));
}

TEST_F(OperatorWaitTest, APlayerWhoLeavesWhileAwaitedNoLongerHoldsTheCountdown) {
    MatchPlayer& dara = AddPlayer("Dara");
    MatchPlayer& bahar = AddPlayer("Bahar");
    JoinAndAskStart(dara, bahar);
    EXPECT_FALSE(Until([&] { return CountingDown(); }, 2));
    bahar.session->Network.LeaveRoom();
    ASSERT_TRUE(Until([&] { return CountingDown(); }, 3));
    EXPECT_LT(SecondsSinceAsked(), 7);
    EXPECT_TRUE(Logged("(humans=1 ready=1)."));
}

}  // namespace
}  // namespace pelmix::shooter::testing
