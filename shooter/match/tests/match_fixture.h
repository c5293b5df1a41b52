// A dedicated server and scripted players, each with a world of its own and the match in it, talking over the
// loopback address, on one virtual clock that the test moves on a frame at a time. The server's world is the match's
// assembly with the match alone.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/assembly/match_assembly.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_host.h"
#include "shooter/match/match_participant.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter::testing {

// A scripted player. `withPlayers`: a whole client as the app makes it, by the match's assembly, whose match stands on
// the runtime of networked objects with the real player and his weapons; else the match alone, whose hits are the
// events that a rifle's client would send.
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
    // Hits with the rifle on another player, as the rifle's own client reports them, until he falls. A whole client
    // hits his body on this machine, as a gun would; false when there is none to hit.
    bool ShootDead(const MatchPlayer& victim, bool headShot = false);
    // A scripted player confirms his operator ("OpReady") as soon as he is in a room, as the app's lobby choice
    // does; a test that scripts the choice turns this off.
    bool ConfirmsOperatorAtOnce = true;
    // Every count that the countdown showed, in order, repeats left out.
    std::vector<int> CountsShown;
    void Frame();
};

// Runs the players in real time beside a real server, 20 ms of their clock at a time, until `condition` holds or
// `seconds` have passed; their sessions are served every millisecond between two frames.
bool RunPlayersUntil(VirtualLoop& loop, const std::vector<std::unique_ptr<MatchPlayer>>& players,
                     const std::function<bool()>& condition, double seconds);

class MatchTest : public ::testing::Test {
protected:
    // The server's round modes, which the modes' own tests take.
    explicit MatchTest(bool roundModes = false);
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

    ShooterGameData NetData;
    VirtualLoop loop;
    zv_DedicatedServerBootstrap bootstrap{{.port = 0}};
    World serverWorld;
    // The dedicated server's match by the match's assembly, with the match alone: its players are scripted.
    std::unique_ptr<zv_MatchAssembly> serverAssembly;
    zv_MatchWorld& serverMatch;
    zv_ShooterSession* server = nullptr;
    std::vector<std::unique_ptr<MatchPlayer>> players;
};

// Sangar, team deathmatch to five, no bots.
ZORVRoomInfo SangarRoom(int32_t goal = 5);

}  // namespace pelmix::shooter::testing
