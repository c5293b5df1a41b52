/*
 * Plays shooter matches between a server and scripted players, as frames on a virtual clock. With
 * the server in the same process, a frame advances the clock, passes messages both ways, then
 * steps the server's world and the players'. Against a separate server program, the players' clock
 * is held to real time instead. Players are added first, then a room is made and joined, then the
 * first player starts the match; the room and start steps wait for their results by running
 * frames.
 */
#include "testing/shooter/match_fixture.h"

#include <chrono>
#include <cmath>

#include "shooter/client_assembly/client_match.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_info.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_references.h"
#include "testing/shooter/operator_ready.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {
namespace {

constexpr auto FrameTime = std::chrono::milliseconds(20);

// The shipped modes wait for two players; a test's match starts with whoever is there.
void StartWithOnePlayer(World& world) {
    for (auto& mode : GameDataOf(world).gameModes) mode.RequiredPlayersToStart = 1;
}

}  // namespace

// The members are set up in the order of their declaration, and each draws on those before it.
// Either `assembly` is built and the participant, runtime and match come out of it, or those
// pointers stay null and the player owns a `matchWorld`, to which `match` is bound.
MatchPlayer::MatchPlayer(VirtualLoop& loop, const std::string& nick, uint64_t seed, const ShooterGameData& data,
                         bool withPlayers, bool withHud)
    : world({&loop, seed, Role::Client, PELMIX_SHOOTER_CONTENT}),
      assembly(withPlayers ? AssembleClientMatch(world, Random(seed), {.NickName = nick},
                                                 {.Bots = false, .Vehicles = false, .Hud = withHud, .GameData = data})
                           : nullptr),
      participant(assembly ? &assembly->Participant() : nullptr),
      runtime(participant ? &participant->Runtime() : nullptr),
      matchWorld(participant ? nullptr : std::make_unique<zv_MatchWorld>(world)),
      match(participant ? participant->Match() : *matchWorld) {
    StartWithOnePlayer(world);
    if (assembly) {
        session = &assembly->Session();
        return;
    }
    ownSession = std::make_unique<zv_ShooterSession>(loop, Random(seed), match,
                                                     ShooterSessionSettings{.GameData = data, .NickName = nick});
    session = ownSession.get();
    match.Attach(*session);
}

MatchPlayer::~MatchPlayer() {
    // The transport stops while the session and the match are still whole; detaching follows, and
    // the members are destroyed last.
    session->Transport.Stop();
    if (assembly) {
        assembly->Detach();
    } else {
        match.Detach();
    }
}

int32_t MatchPlayer::RoomInt(std::string_view key, int32_t fallback) const {
    const auto room = session->RoomState.CurrentRoom();
    return room ? room->CustomProperties->ReadInt32(key, fallback) : fallback;
}

// Works on this machine's copy of the victim, found by his actor number. True means that hits were
// dealt, not that he has died.
bool MatchPlayer::ShootDead(const MatchPlayer& victim, bool headShot) {
    const zv_LiteNetView* view = runtime ? runtime->FindPlayerViewByOwner(victim.Actor()) : nullptr;
    auto* copy = view ? view->Object().GetComponent<zv_PlayerReferences>() : nullptr;
    if (!copy || copy->IsDeath()) return false;
    const auto& rifle = GameDataOf(world).GetWeapon(0);
    // The shot first: the server takes damage to another only after a shot of that gun.
    PropertyTable shot;
    shot.Set("cmd", 0);
    const int32_t ownView =
        Manager().LocalPlayerViewID > 0 ? Manager().LocalPlayerViewID : Actor() * Keys::ViewIdsPerActor + 1000;
    shot.Set("viewId", ownView);
    shot.Set("gunId", 0);
    shot.Set("weaponType", static_cast<int32_t>(rifle.Type));
    session->Transport.SendEvent(EventCode::PlayerRpcEvent, shot);
    // Deals enough hits for 100 points, or fewer if the copy dies sooner: at 30 a hit, the sum
    // before each hit is 0, 30, 60 and 90, so there are four.
    for (int hit = 0; hit * rifle.Damage < 100 && !copy->IsDeath(); ++hit) {
        DamageData damage;
        damage.Damage = rifle.Damage;
        damage.From = session->Network.NickName();
        damage.isHeadShot = headShot;
        damage.GunID = 0;
        damage.Direction = Manager().LocalPlayer ? Manager().LocalPlayer->Position() : Vec3{};
        damage.ZORVActor.Name = damage.From;
        damage.ZORVActor.Team = Manager().LocalTeam();
        copy->playerHealthManager->DoDamage(damage);
    }
    return true;
}

// The condition keeps references to both players, so they must outlive it. `until` is asked first,
// so no shot is fired once it holds.
std::function<bool()> Shooting(MatchPlayer& killer, const MatchPlayer& victim, std::function<bool()> until,
                               bool headShot) {
    return [&killer, &victim, until = std::move(until), headShot, frame = 0]() mutable {
        if (until()) return true;
        // Calls 0, 50, 100 and so on shoot, the very first included. The result is ignored: a try
        // that found nobody to hit is made again 50 calls later.
        if (frame++ % 50 == 0) killer.ShootDead(victim, headShot);
        return false;
    };
}

// The player must already be spawned and stay so throughout, since his body is held by reference
// while `between` runs.
float TurnToward(MatchPlayer& player, Vec3 point, float stroke, float within, const std::function<void()>& between) {
    const GameObject& body = *player.Manager().LocalPlayer;
    const auto heading = [&] {
        const Vec3 ahead = body.Forward(), to = point - body.Position();
        // Both angles are measured from the z axis toward x, and the remainder brings their
        // difference into -180 to 180, so the turn goes the short way: ahead at 170 and the point
        // at -170 differ by -340, which becomes 20 to the right.
        return std::remainder((std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * Rad2Deg, 360.f);
    };
    // The heading is measured afresh after each stroke. A stroke that turns him by more than twice
    // `within` can swing him back and forth past the point until the 60 are used up.
    for (int count = 0; count < 60 && std::abs(heading()) > within; ++count) {
        player.world.Service<Input>().MoveMouse(heading() > 0 ? stroke : -stroke, 0);
        between();
    }
    return heading();
}

void MatchPlayer::Frame() {
    session->Update();
    if (ConfirmsOperatorAtOnce) ConfirmOperatorInRoom(*session);
    world.Frame();
    if (match.Host().InMatch()) {
        const int shown = Clock().Screens.Countdown;
        // Repeats are dropped against the last entry alone: 3, 3, 2, 1, 0 leaves 3, 2, 1, while a
        // countdown that starts over adds its 3 again.
        if (shown > 0 && (CountsShown.empty() || CountsShown.back() != shown)) CountsShown.push_back(shown);
    }
}

MatchTest::MatchTest(bool roundModes, bool wholePlayers)
    : WholePlayers(wholePlayers),
      NetData{.SceneNames = {"Sangar"}, .GameModes = {{GameMode::TDM, {300, 600, 900}}}},
      serverWorld({&loop, 11, Role::Server, PELMIX_SHOOTER_CONTENT}),
      serverAssembly(AssembleServerMatch(
          serverWorld, Random(5), {.DedicatedServer = true, .ListenAddress = "127.0.0.1"},
          {.Modes = roundModes, .Bots = false, .Vehicles = false, .Players = wholePlayers, .GameData = NetData})),
      serverMatch(serverAssembly->Match()),
      server(&serverAssembly->Session()) {
    StartWithOnePlayer(serverWorld);
    // The bootstrap asks for port 0, so the system picks a free one; AddPlayer reads it back from
    // the transport.
    EXPECT_TRUE(bootstrap.StartDedicatedServer(*server));
}

MatchTest::~MatchTest() {
    // The players leave while the server is still up; left to the member destructors, they would
    // go after it had stopped.
    players.clear();
    server->Transport.Stop();
    serverAssembly->Detach();
}

MatchPlayer& MatchTest::AddPlayer(const std::string& nick) {
    // Seeds run 2, 3, 4 in the order of adding. The player is in the list before the wait below,
    // because Until serves those listed.
    players.push_back(std::make_unique<MatchPlayer>(loop, nick, players.size() + 2, NetData, WholePlayers));
    MatchPlayer& player = *players.back();
    player.session->Transport.Connect("127.0.0.1", server->Transport.Port());
    EXPECT_TRUE(Until([&] { return player.session->Transport.IsClientRegistered(); })) << nick;
    return player;
}

void MatchTest::Frame() {
    loop.Advance(FrameTime);
    // Loopback traffic takes a moment of real time: a few polls a frame let a message and its answer through.
    for (int i = 0; i < 3; ++i) {
        // The server goes first, so that players can read what it sends in the same pass and it
        // can read their answers in the next.
        server->Update(std::chrono::milliseconds(i == 0 ? 1 : 0));
        for (auto& player : players) player->session->Update();
    }
    serverWorld.Frame();
    for (auto& player : players) player->Frame();
}

bool MatchTest::Until(const std::function<bool()>& condition, double seconds) {
    return UntilOnLoop(loop, condition, seconds, [this] { Frame(); });
}

void MatchTest::RunFor(double seconds) {
    Until([] { return false; }, seconds);
}

void MatchTest::OpenRoom(const ZORVRoomInfo& info) {
    MatchPlayer& host = *players.front();
    host.session->Lobby.SetPendingClientJoin(true);
    host.session->Lobby.RequestCreateRoom(info);
    ASSERT_TRUE(Until([&] { return host.session->Lobby.HasJoinedLobbyRoom(); })) << "the room was not created";
    for (size_t i = 1; i < players.size(); ++i) {
        MatchPlayer& player = *players[i];
        player.session->Lobby.SetPendingClientJoin(true);
        player.session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Until([&] { return player.session->Lobby.HasJoinedLobbyRoom(); })) << "a player did not join";
    }
}

void MatchTest::StartMatch() {
    players.front()->session->Lobby.RequestStartMatch();
    ASSERT_TRUE(Until([&] {
        for (auto& player : players) {
            if (!player->match.Host().InMatch()) return false;
        }
        return serverMatch.Host().InMatch();
    })) << "the match scene did not load everywhere";
}

bool RunPlayersUntil(VirtualLoop& loop, const std::vector<std::unique_ptr<MatchPlayer>>& players,
                     const std::function<bool()>& condition, double seconds) {
    auto next = std::chrono::steady_clock::now();
    return UntilOnLoop(loop, condition, seconds, [&] {
        // Each deadline is counted from the one before, not from now, so lost time is made up:
        // after a frame that took 50 ms, the next two deadlines have passed and those frames run
        // without waiting.
        next += std::chrono::milliseconds(20);
        while (std::chrono::steady_clock::now() < next) {
            for (const auto& player : players) player->session->Update(std::chrono::milliseconds(1));
        }
        loop.Advance(std::chrono::milliseconds(20));
        for (const auto& player : players) player->Frame();
    });
}

ProgramMatchTest::ProgramMatchTest(GameMode mode, std::vector<std::string> options,
                                   const ChildProcess::Environment& environment, bool withHud)
    : data{.SceneNames = {"Sangar"}, .GameModes = {{mode, {300}}}},
      withHud(withHud),
      server(
          [&] {
              // The mode is the one in `data`, so both sides agree. Port 0 lets the system choose,
              // and `port` is filled from WaitUntilListening, which is why `server` must be
              // declared before it.
              std::vector<std::string> command = {
                  "pelmix-server", "shooter", "--bind", "127.0.0.1",        "-port",   "0",
                  "-map",          "Sangar",  "-mode",  GameModeName(mode), "-noBots", "-openLobby"};
              command.insert(command.end(), options.begin(), options.end());
              return command;
          }(),
          environment),
      port(server.WaitUntilListening()) {}

ProgramMatchTest::~ProgramMatchTest() {
    players.clear();
}

MatchPlayer& ProgramMatchTest::AddPlayer(const std::string& nick) {
    players.push_back(std::make_unique<MatchPlayer>(loop, nick, players.size() + 2, data, true, withHud));
    players.back()->session->Transport.Connect("127.0.0.1", port);
    return *players.back();
}

bool ProgramMatchTest::Until(const std::function<bool()>& condition, double seconds) {
    return RunPlayersUntil(loop, players, condition, seconds);
}

void ProgramMatchTest::JoinRoom(MatchPlayer& first, MatchPlayer& second, const ZORVRoomInfo& room) {
    ASSERT_TRUE(Until(
        [&] { return first.session->Transport.IsClientRegistered() && second.session->Transport.IsClientRegistered(); },
        10));
    first.session->Lobby.SetPendingClientJoin(true);
    first.session->Lobby.RequestCreateRoom(room);
    ASSERT_TRUE(Until([&] { return first.session->Lobby.HasJoinedLobbyRoom(); }, 10));
    second.session->Lobby.SetPendingClientJoin(true);
    second.session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return second.session->Lobby.HasJoinedLobbyRoom(); }, 10));
}

void ProgramMatchTest::OnTeams(MatchPlayer& first, MatchPlayer& second) {
    ASSERT_TRUE(Until(
        [&] {
            return zv_Extensions::GetPlayerTeam(*first.session->Network.LocalPlayer()) != Team::None &&
                   zv_Extensions::GetPlayerTeam(*second.session->Network.LocalPlayer()) != Team::None;
        },
        5));
}

void ProgramMatchTest::JoinAndStart(MatchPlayer& first, MatchPlayer& second, const ZORVRoomInfo& room) {
    // The wrapper ends this function when a helper fails; the ASSERT inside the helper leaves just
    // the helper.
    ASSERT_NO_FATAL_FAILURE(JoinRoom(first, second, room));
    ASSERT_NO_FATAL_FAILURE(OnTeams(first, second));
    first.session->Lobby.RequestStartMatch();
    ASSERT_TRUE(Until([&] { return first.Manager().LocalPlayer && second.Manager().LocalPlayer; }, 15));
}

}  // namespace pelmix::shooter::testing
