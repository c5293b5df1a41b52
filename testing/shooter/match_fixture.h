// A dedicated server and scripted players, each with a world of its own and the match in it, talking over the
// loopback address, on one virtual clock that the test moves on a frame at a time. The server's world is the match's
// assembly, with the match alone or with its copies of whole clients' players.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/assembly/match_assembly.h"
#include "shooter/engine/maths.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_host.h"
#include "shooter/match/match_participant.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "testing/process/child_process.h"
#include "testing/shooter/rooms.h"

namespace pelmix::shooter::testing {

// A scripted player. `withPlayers`: a whole client as the app makes it, by the match's assembly, whose match stands on
// the runtime of networked objects with the real player and his weapons; else the match alone, which keeps nobody's
// health, so that its players neither hurt nor die.
class MatchPlayer {
public:
    // `withPlayers`: a whole client's world from the match's assembly (without bots and vehicles), with its HUD rules
    // when `withHud`; otherwise the match alone with a scripted player.
    MatchPlayer(VirtualLoop& loop, const std::string& nick, uint64_t seed, const ShooterGameData& data,
                bool withPlayers = false, bool withHud = false);
    ~MatchPlayer();

    World world;
    std::unique_ptr<zv_MatchAssembly> assembly;
    zv_MatchParticipant* participant = nullptr;
    zv_LiteNetRuntime* runtime = nullptr;
    std::unique_ptr<zv_MatchWorld> matchWorld;
    zv_MatchWorld& match;
    std::unique_ptr<zv_ShooterSession> ownSession;
    zv_ShooterSession* session = nullptr;

    int32_t Actor() const { return session->RoomState.LocalActorNumber(); }
    zv_GameManager& Manager() { return world.Service<zv_GameManager>(); }
    zv_MatchTimeManager& Clock() { return world.Service<zv_MatchTimeManager>(); }
    // The room's property as this player sees it.
    int32_t RoomInt(std::string_view key, int32_t fallback = -1) const;
    // Hits with the rifle on another player until he falls: a whole client hits his body on this machine, as a gun
    // would; false when there is none to hit.
    bool ShootDead(const MatchPlayer& victim, bool headShot = false);
    // A scripted player confirms his operator ("OpReady") as soon as he is in a room, as the app's lobby choice
    // does; a test that scripts the choice turns this off.
    bool ConfirmsOperatorAtOnce = true;
    // Every count that the countdown showed, in order, repeats left out.
    std::vector<int> CountsShown;
    void Frame();
};

// A condition that, while `until` is false, has the killer's rifle bring the victim down on his own machine, a second
// of frames apart: the spawn protection refuses the first hits, and the victim's copy may not be there yet.
std::function<bool()> Shooting(MatchPlayer& killer, const MatchPlayer& victim, std::function<bool()> until,
                               bool headShot = false);

// Runs the players in real time beside a real server, 20 ms of their clock at a time, until `condition` holds or
// `seconds` have passed; their sessions are served every millisecond between two frames.
bool RunPlayersUntil(VirtualLoop& loop, const std::vector<std::unique_ptr<MatchPlayer>>& players,
                     const std::function<bool()>& condition, double seconds);

// Where Sangar's flags stand on their bases, the first side's and the second's.
inline constexpr Vec3 SangarTeam1FlagBase{0, 1, -20};
inline constexpr Vec3 SangarTeam2FlagBase{0, 1, 20};

// A whole client's player turns to the point by the mouse, in strokes of `stroke` px with `between` moving the match on
// after each, as one does watching the screen, until it is within `within` degrees of ahead or 60 strokes have gone.
// Gives the degrees left to turn right to face it.
float TurnToward(MatchPlayer& player, Vec3 point, float stroke, float within, const std::function<void()>& between);

class MatchTest : public ::testing::Test {
protected:
    // The server's round modes, which the modes' own tests take. `wholePlayers`: the server with its copies of the
    // players, which tell of their deaths, and every player a whole client; else the match alone on every side.
    explicit MatchTest(bool roundModes = false, bool wholePlayers = false);
    ~MatchTest() override;

    MatchPlayer& AddPlayer(const std::string& nick);
    // One frame of 20 ms for everybody.
    void Frame();
    // Frames until the condition holds; false after `seconds` of game time.
    bool Until(const std::function<bool()>& condition, double seconds = 30);
    void RunFor(double seconds);
    // The first player creates a room of the room description, the others join it.
    void OpenRoom(const ZORVRoomInfo& info);
    void StartMatch();

    bool WholePlayers;
    ShooterGameData NetData;
    VirtualLoop loop;
    zv_DedicatedServerBootstrap bootstrap{{.port = 0}};
    World serverWorld;
    // The dedicated server's match by the match's assembly, without bots and vehicles.
    std::unique_ptr<zv_MatchAssembly> serverAssembly;
    zv_MatchWorld& serverMatch;
    zv_ShooterSession* server = nullptr;
    std::vector<std::unique_ptr<MatchPlayer>> players;
};

// The real `pelmix-server shooter` on Sangar and whole clients over loopback, in real time: the server's clock is its
// own, so each frame of the players waits for the time it stands for.
class ProgramMatchTest : public ::testing::Test {
protected:
    // The server's mode, with the server's further options and environment; `withHud`: the players' HUD rules.
    explicit ProgramMatchTest(GameMode mode, std::vector<std::string> options = {},
                              const ChildProcess::Environment& environment = {}, bool withHud = false);
    ~ProgramMatchTest() override;

    MatchPlayer& AddPlayer(const std::string& nick);
    bool Until(const std::function<bool()>& condition, double seconds);
    // Both connected, the first makes the room and the second joins it.
    void JoinRoom(MatchPlayer& first, MatchPlayer& second, const ZORVRoomInfo& room);
    // Both on a side, as the room gives them.
    void OnTeams(MatchPlayer& first, MatchPlayer& second);
    // Both in the room and on their sides, the first starts the match, and both are spawned.
    void JoinAndStart(MatchPlayer& first, MatchPlayer& second, const ZORVRoomInfo& room);

    ShooterGameData data;
    const bool withHud;
    ChildProcess server;
    uint16_t port;
    VirtualLoop loop;
    std::vector<std::unique_ptr<MatchPlayer>> players;
};

}  // namespace pelmix::shooter::testing
