// A small game in turns, with hidden hands, robots and idlers, for tests of what surrounds every game: the room layer
// and the random-play harness. Each player holds three numbers and plays one a turn; the highest sum wins.
#pragma once

#include <optional>
#include <vector>

#include "games/kit/server/game_base.h"
#include "games/kit/server/robot_thinking.h"
#include "games/kit/server/turn_clock.h"
#include "server/rooms/game_catalog.h"
#include "testing/games/random_play.h"

namespace pelmix::stub {

inline constexpr char GameKey[] = "stubgame";
inline constexpr int HandSize = 3;
inline constexpr Duration TurnTime = 10s;
inline constexpr Duration RobotDelay = 1s;

struct StubPlay {
    Text Room;
    Text Player;
    int Card = 0;
};
PELMIX_RECORD(StubPlay, "StubPlay", Room, Player, Card);

// The first player passes over whoever is on turn, so that a turn may change while a robot thinks.
struct StubSkip {
    Text Room;
    Text Player;
};
PELMIX_RECORD(StubSkip, "StubSkip", Room, Player);

struct StubView {
    Text Turn;
    std::vector<int> Table;  // By seat, 0 for a seat that has not played this round.
    std::vector<int> Scores;
    std::vector<int> Hand;  // Only the receiver's own.
    bool IsOver = false;
};
PELMIX_RECORD(StubView, "StubView", Turn, Table, Scores, Hand, IsOver);

struct State {
    UserIds Players;
    std::vector<std::vector<int>> Hands;
    std::vector<int> Table;
    std::vector<int> Scores;
    int Turn = 0;
};

// Deliberate faults, for tests that the harness finds them.
struct Faults {
    bool ShowsNextHand = false;         // Each player is also shown the hand of the next seat.
    bool RestartsOnRefusal = false;     // A refused move gives the mover his whole time again.
    bool ShowsSpectatorsHands = false;  // Spectators see the first hand.
};

GameServerEntry ServerEntry(Faults faults = {});

class StubServer final : public GameBase {
public:
    explicit StubServer(Faults faults) : _faults(faults) {}

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    AnyRecord GetCurrentGameData() override { return ViewFor(""); }

    State& Truth() { return _state; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    void StartTurn();
    void Skip(const std::string& player);
    // A robot's move, thought out away from the room's queue.
    Task<> Think(std::string player, std::vector<int> hand);
    void Play(const std::string& player, int card);
    StubView ViewFor(const std::string& viewer) const;
    void SendViews();

    const Faults _faults;
    std::optional<TurnClock> _turn;
    int _turnNumber = 0;
    State _state;
};

// Plays it with up to four seats, some of them robots.
class StubDriver : public GameDriver {
public:
    explicit StubDriver(Faults faults = {}) : _faults(faults) {}

    GameServerEntry Entry() const override { return ServerEntry(_faults); }
    TableSetup Setup(Random& chance) override;
    AnyRecord LegalMove(const DrivenGame& game, const std::string& player) override;
    AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override;
    std::string Fingerprint(const DrivenGame& game) override;
    std::string FindLeak(const DrivenGame& game, const std::string& viewer, const AnyRecord& data) override;
    bool Redeal(IGameServer& server, Random& chance) override;
    bool RedealFor(IGameServer& server, Random& chance, const std::string& player) override;
    bool Redeals() const override { return true; }

private:
    const Faults _faults;
};

}  // namespace pelmix::stub
