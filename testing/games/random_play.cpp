/*
 * Plays whole games at random on a virtual clock and gathers what goes wrong. Each step either
 * makes somebody's legal move and lets time pass, or disturbs the game with a refused move, a
 * forgery, a spectator, a lost connection, a quitter or a redeal. Everything the room sends passes
 * through one inspector, which digests it, notes who was told and looks for secrets; the steps
 * clear those notes before they act and read them afterwards. Choices come from seeded generators,
 * so a seed repeats its game, and two runs can be compared.
 */
#include "testing/games/random_play.h"

#include <algorithm>
#include <set>
#include <span>

#include "platform/json/json.h"
#include "platform/json/record_registry.h"
#include "platform/log/log_capture.h"
#include "protocol/registry.h"
#include "testing/games/room_bed.h"

namespace pelmix {
namespace {

// How often a step of the game is disturbed, and the share of games and of players that the rarer troubles befall.
constexpr double ChanceOfDisturbance = 0.15;
constexpr double ShareOfGamesWithQuitters = 0.2;
// Applies each time a quitter is picked: about one time in ten he leaves the game, otherwise he
// asks to cancel it.
constexpr double ChanceOfQuitting = 0.1;
constexpr double ShareOfIdlePlayers = 0.1;
constexpr int LongestThoughtMs = 1500;
constexpr int LongestAbsenceSeconds = 30;
constexpr size_t MostProblems = 5;

constexpr char Stranger[] = "stranger";
constexpr const char* Watchers[] = {"watcher1", "watcher2"};
// Spectators who come only to see what a newcomer is sent, before and after a redeal.
constexpr const char* Witnesses[] = {"witness1", "witness2"};

// Carries a running digest on, so feeding "a" and then "b" equals feeding "ab", and the order of
// the bytes matters. The cast keeps bytes above 127 from being sign-extended, which would make the
// result depend on the platform's char.
uint64_t Digest(uint64_t digest, std::string_view bytes) {
    // FNV-1a.
    for (const char byte : bytes) digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
    return digest;
}

// A person's legal move at which the game stops, his hidden part redealt first or not, and what he was sent in answer.
struct Probe {
    // The number of legal moves sent before the probed one; 0 probes the very first.
    int AtMove = 0;
    bool Redeals = false;
    std::string Player;
    // Stays false when no redeal was asked for, the driver could not make one, or the game ended
    // before the move was reached.
    bool Redealt = false;
    std::vector<std::string> Answer;
};

// Good for one Play(), since the result, the lists of people and the probe's flag are not reset.
class RandomGame {
public:
    // The three generators get different seeds from the one given, so that they do not run in
    // step: seed 1 gives the redeals 38 and the bed the complement of 1.
    RandomGame(GameDriver& driver, uint64_t seed, Probe* probe = nullptr)
        : _driver(driver), _chance(seed), _redealChance(seed * 31 + 7), _bed({driver.Entry()}, ~seed), _probe(probe) {
        RegisterProtocolRecords(_registry);
        _bed.Games.RegisterRecords(_registry);
        _bed.Hub.OnSend = std::bind_front(&RandomGame::Inspect, this);
    }

    // Steps until the game ends, a problem turns up or the probed move is made. What the game
    // leaves behind is checked only after a proper end, because a game stopped halfway still has
    // its timers and its room.
    PlayResult Play() {
        // Counted before the start, so that timers already waiting are not blamed on the game.
        const size_t timersAtRest = _bed.Loop.WaitingTimers();
        const Duration timeLimit = Start();
        if (!IsRunning()) return {.Problems = {"the game did not start"}};
        // A weak pointer, because a shared one would itself keep the room alive and fail the check
        // below.
        const std::weak_ptr<ActiveRoomSession> room = _bed.Room().weak_from_this();

        while (IsRunning() && _result.Problems.empty() && !_probed) {
            if (_bed.Loop.Now() > timeLimit) Report("the game does not end");
            Step();
        }
        if (!_result.Problems.empty() || _probed) return _result;

        if (_bed.Loop.WaitingTimers() != timersAtRest) Report("a timer outlives the game");
        for (const ConnectionPtr& connection : _bed.Hub.AllConnections()) _bed.Disconnect(connection->userid);
        if (!room.expired()) Report("the room outlives its members");
        // Read after everybody has disconnected, so that errors logged during the clean-up count
        // too.
        for (const LogEntry& entry : _log.Entries()) {
            if (entry.Level == LogLevel::Error) Report(entry.Message);
        }
        _result.HadWinners = !_bed.Store.Credits.empty();
        return _result;
    }

private:
    // Names carry the seat's number, and an empty seat uses up its number: a person, nobody and a
    // robot become "player0", "" and "robot2". Steady people are left out of the lists of those
    // who may idle, drop out or quit.
    Duration Start() {
        TableSetup setup = _driver.Setup(_chance);
        UserIds seats;
        for (const Occupant occupant : setup.Seats) {
            const std::string userId =
                fmt::format("{}{}", occupant == Occupant::Robot ? "robot" : "player", seats.size());
            seats.push_back(occupant == Occupant::Nobody ? "" : userId);
            if (occupant == Occupant::Person || occupant == Occupant::SteadyPerson) _people.push_back(userId);
            if (occupant == Occupant::Person) _unsteady.push_back(userId);
            if (occupant == Occupant::Person && _chance.Chance(ShareOfIdlePlayers)) _idle.push_back(userId);
            if (occupant == Occupant::Robot) _robots.push_back(userId);
        }
        _hasQuitters = _chance.Chance(ShareOfGamesWithQuitters);
        setup.Room.roomType = _driver.Entry().Game.Key;
        _bed.StartGame(setup.Room, seats);
        return setup.TimeLimit;
    }

    // The room is looked for first, since it may be gone together with its game. Game() may be
    // called only while this holds.
    bool IsRunning() const { return _bed.FindRoom() && _bed.Room().GameServer(); }
    DrivenGame Game() { return {*_bed.Room().GameServer(), _bed.Room(), _chance}; }

    bool IsAtTable(const std::string& player) const {
        const SessionUser* member = _bed.Room().GetUserById(player);
        return member && !member->HasExitedGame && !_returnTimes.contains(player);
    }

    void Step() {
        using Disturbance = void (RandomGame::*)();
        // Each entry is equally likely, so illegal and forged moves, listed twice, come up twice
        // as often as the others. With all eight entries each of those two takes 2/8 of the 15%,
        // or 3.75% of the steps. Redeal has to stay last, because the span drops the last entry
        // for games without it.
        static constexpr Disturbance Disturbances[] = {
            &RandomGame::MoveIllegally,       &RandomGame::MoveIllegally, &RandomGame::Forge, &RandomGame::Forge,
            &RandomGame::ComeOrGoAsSpectator, &RandomGame::DropOut,       &RandomGame::Quit,  &RandomGame::Redeal};
        // A game that cannot be redealt is played as if that disturbance did not exist.
        const std::span<const Disturbance> disturbances(std::begin(Disturbances),
                                                        std::size(Disturbances) - (_driver.Redeals() ? 0 : 1));

        // A disturbed step ends here, with no legal move and no time added by the step itself.
        if (_chance.Chance(ChanceOfDisturbance)) return (this->*_chance.Pick(disturbances))();
        // Comes before the move, so that a player just back may be the one who moves.
        ReturnWhoIsDue();
        MoveLegally();
        _bed.Loop.Advance(_chance.Next(1, LongestThoughtMs) * 1ms);
    }

    // Some player's legal move; nothing when nobody has one.
    std::pair<std::string, AnyRecord> FindLegalMove(const UserIds& excluded) {
        // Shuffled at each search, so that when several may move the first seat is not favoured.
        _chance.Shuffle(_people);
        for (const std::string& player : _people) {
            if (!IsAtTable(player) || IsListed(excluded, player)) continue;
            if (AnyRecord move = _driver.LegalMove(Game(), player)) return {player, move};
        }
        return {};
    }

    void MoveLegally() {
        // Idle players are passed over, so the game has to get on without their moves while the
        // clock advances.
        const auto [player, move] = FindLegalMove(_idle);
        if (!move) return;
        CheckTravels(move);
        if (_probe && _result.Moves == _probe->AtMove) return MoveProbed(player, move);
        _bed.Send(player, move);
        ++_result.Moves;
    }

    // The move, the probed player's hidden part redealt first if the probe asks it, and what he is sent in answer.
    void MoveProbed(const std::string& player, const AnyRecord& move) {
        _probed = true;
        _probe->Player = player;
        _probe->Redealt = _probe->Redeals && _driver.RedealFor(*_bed.Room().GameServer(), _redealChance, player);
        // Without a redeal there is nothing to compare, so the move is not sent.
        if (_probe->Redeals && !_probe->Redealt) return;
        // Set only around the send, so that the answer holds just what reaches him during it.
        _answered = player;
        _bed.Send(player, move);
        _answered.clear();
    }

    // Anybody who is connected: a player, a spectator or a user outside the room.
    std::string PickSender() {
        UserIds senders = _bed.Room().UserIdsWhere(IsPerson);
        // Players who have dropped out have no connection to send from. The stranger added next
        // keeps the choice from ever being empty.
        std::erase_if(senders, [this](const std::string& userId) { return _returnTimes.contains(userId); });
        senders.push_back(Stranger);
        return _chance.Pick(senders);
    }

    void MoveIllegally() {
        const std::string sender = PickSender();
        ExpectRefusal("an illegal move", sender, _driver.IllegalMove(Game(), sender));
    }

    // A move in another's name, a robot's among them: robots play on the server, and nobody may move for them.
    void Forge() {
        // Nobody is excluded here, so even an idle player's move may be forged.
        auto [player, move] = FindLegalMove({});
        if (!_robots.empty() && _chance.Chance(0.5)) {
            player = _chance.Pick(_robots);
            move = _driver.LegalMove(Game(), player);
        }
        const std::string forger = PickSender();
        // A robot may have no move just now, and a move sent by its own player would be legal.
        if (!move || forger == player) return;
        ExpectRefusal("a forged move", forger, move);
    }

    // Sends a move that must have no effect, and compares the game's fingerprint, the waiting
    // timers and the people told before and after. An empty move means that the driver had none to
    // offer, and is not counted as refused.
    void ExpectRefusal(std::string_view what, const std::string& sender, const AnyRecord& move) {
        if (!move) return;
        const std::string before = _driver.Fingerprint(Game());
        // Ids rather than a count, since a timer cancelled and set again leaves the count as it
        // was.
        const std::vector<TimerId> timers = _bed.Loop.WaitingTimerIds();
        _told.clear();
        _bed.Send(sender, move);
        ++_result.RefusedMoves;
        // A game may answer the sender, to put his table right.
        _told.erase(sender);
        // The order matters: a game that the move has ended has no fingerprint to take.
        const bool changed = !IsRunning() || _driver.Fingerprint(Game()) != before;
        const bool timed = !changed && _bed.Loop.WaitingTimerIds() != timers;
        if (!changed && !timed && _told.empty()) return;
        const char* harm = changed ? "changed the game" : timed ? "restarted a timer" : "was shown to others";
        Report(fmt::format("{} from {} {}: {}", what, sender, harm, WriteJson(move, Dialect::App)));
    }

    void ComeOrGoAsSpectator() {
        // A player who has left may come back to watch.
        UserIds candidates = _bed.Room().UserIdsWhere([](const SessionUser& user) { return user.HasExitedGame; });
        candidates.insert(candidates.end(), std::begin(Watchers), std::end(Watchers));
        const std::string watcher = _chance.Pick(candidates);
        // The same pick serves both ways: whoever is not watching comes, and whoever is watching
        // leaves.
        if (!IsListed(_bed.Room().GetSpectatorUserIds(), watcher)) return _bed.Watch(watcher);
        _bed.Act(watcher, RoomActionType::RemoveSpectator);
    }

    void DropOut() {
        if (_unsteady.empty()) return;
        const std::string player = _chance.Pick(_unsteady);
        // The clean-up would rightly remove a game from which everybody is away.
        const auto isAtTable = [this](const std::string& person) { return IsAtTable(person); };
        if (!IsAtTable(player) || std::ranges::count_if(_people, isAtTable) == 1) return;
        _returnTimes[player] = _bed.Loop.Now() + _chance.Next(LongestAbsenceSeconds) * 1s;
        _bed.Disconnect(player);
    }

    void ReturnWhoIsDue() {
        // The login runs inside the erasure, so nothing that it sets off may add to or remove from
        // this map.
        std::erase_if(_returnTimes, [this](const auto& absence) {
            const auto& [player, due] = absence;
            if (due > _bed.Loop.Now()) return false;
            _told.clear();
            _bed.Login(player);
            // The game may have ended while he was away, and then he need not be sent anything.
            const bool plays = _bed.Master.HasLiveGameSession(player);
            if (plays && !_told.contains(player)) Report(player + " came back and was sent nothing");
            return true;
        });
    }

    // What a spectator who comes now is sent of the game.
    std::vector<std::string> NewcomersView(const std::string& witness) {
        _witnessed.clear();
        _bed.Watch(witness);
        // Taken before he leaves, so that nothing sent on his leaving gets into the view.
        std::vector<std::string> seen = std::move(_witnessed);
        _bed.Act(witness, RoomActionType::RemoveSpectator);
        return seen;
    }

    void Redeal() {
        if (!_driver.Redeals() || !_bed.Room().SupportsSpectators() || _bed.Room().IsPrivate()) return;
        const std::vector<std::string> before = NewcomersView(Witnesses[0]);
        if (!IsRunning() || !_driver.Redeal(*_bed.Room().GameServer(), _chance)) return;
        ++_result.Redeals;
        // The views are compared as JSON text, so even a changed count or order of hidden things
        // shows up as a difference.
        if (NewcomersView(Witnesses[1]) != before) Report("a spectator's view depends on what is hidden from him");
    }

    void Quit() {
        if (!_hasQuitters || _unsteady.empty()) return;
        const std::string player = _chance.Pick(_unsteady);
        if (!IsAtTable(player)) return;
        _bed.Act(player, _chance.Chance(ChanceOfQuitting) ? RoomActionType::ExitGame : RoomActionType::RequestCancel);
    }

    void Inspect(const std::string& viewer, const AnyRecord& record) {
        // The viewer goes in before the record, so the digest changes when the same records go to
        // other people or in another order. It is taken before any early return, so that
        // witnesses' records count as well.
        _result.TrafficDigest = Digest(Digest(_result.TrafficDigest, viewer), WriteJson(record, Dialect::App));
        if (!_answered.empty() && viewer == _answered) _probe->Answer.push_back(WriteJson(record, Dialect::App));
        // Witnesses are kept apart: their data goes to the comparison around a redeal, and they
        // are not noted among those told.
        if (std::ranges::find(Witnesses, viewer) != std::end(Witnesses)) {
            if (const auto* carrier = record.As<Net_RoomOrGameData>(); carrier && carrier->GameData)
                _witnessed.push_back(WriteJson(carrier->GameData, Dialect::App));
            return;
        }
        _told.insert(viewer);
        const auto* carrier = record.As<Net_RoomOrGameData>();
        if (!carrier || !carrier->GameData || !IsRunning()) return;
        CheckTravels(carrier->GameData);
        std::string leak = _driver.FindLeak(Game(), viewer, carrier->GameData);
        // A game whose state marks its hands is checked by itself: his view must not change with what he may not see.
        const auto* hidden = dynamic_cast<const HiddenHands*>(&Game().Server);
        if (leak.empty() && hidden) leak = hidden->ShownOfHiddenTo(viewer);
        if (!leak.empty()) Report(fmt::format("{} was sent a secret: {}", viewer, leak));
    }

    // Once for each type.
    void CheckTravels(const AnyRecord& record) {
        // Types already seen are skipped, as a round trip through JSON for every record would
        // repeat the same check of the registry.
        if (!_travelled.insert(record.Type()).second) return;
        if (!TryReadJson<AnyRecord>(WriteJson(record, Dialect::App), Dialect::App, &_registry)) {
            Report(fmt::format("{} cannot be read back; is it registered?", record.TypeName()));
        }
    }

    void Report(const std::string& problem) {
        // Keeps the first problems and drops the rest, so a flood of logged errors after the game
        // cannot bury the cause.
        if (_result.Problems.size() == MostProblems) return;
        _result.Problems.push_back(fmt::format("after {:.1f} s: {}", ToSeconds(_bed.Loop.Now()), problem));
    }

    GameDriver& _driver;
    Random _chance;
    // Apart from the other, so that a redeal leaves the rest of the game as it would have been.
    Random _redealChance;
    const LogCapture _log;
    RecordRegistry _registry;
    PlayResult _result;

    UserIds _people;
    UserIds _robots;
    UserIds _unsteady;
    UserIds _idle;
    bool _hasQuitters = false;
    std::map<std::string, Duration> _returnTimes;
    std::set<std::string> _told;
    std::vector<std::string> _witnessed;
    std::set<const ValueType*> _travelled;

    RoomBed _bed;
    // Null in an ordinary game; otherwise it belongs to the caller, who reads it after Play().
    Probe* _probe;
    bool _probed = false;
    std::string _answered;
};

// Well inside most games.
constexpr int LatestProbedMove = 16;

}  // namespace

PlayResult PlayRandomGame(GameDriver& driver, uint64_t seed) {
    return RandomGame(driver, seed).Play();
}

// Takes two drivers of the same game, so that whatever the first remembers cannot reach the second
// run. Equal digests mean that the same people were sent the same records in the same order.
PlayResult PlayRandomGameTwice(GameDriver& first, GameDriver& second, uint64_t seed) {
    PlayResult result = PlayRandomGame(first, seed);
    if (!result.Problems.empty()) return result;
    if (PlayRandomGame(second, seed).TrafficDigest != result.TrafficDigest) {
        result.Problems.push_back("the same seed sent other records the second time");
    }
    return result;
}

// Plays the same seed twice up to one move, and in the second run redeals what is hidden from the
// mover just before he moves. The answer he gets must be the same in both, or it gives away
// something that he may not see.
std::vector<std::string> CheckRedealForAPlayer(GameDriver& first, GameDriver& second, uint64_t seed) {
    if (!first.Redeals()) return {};
    // Drawn from a generator of its own, so that both games still start from the untouched seed.
    const int atMove = static_cast<int>(Random(seed).Next(LatestProbedMove));
    Probe plain{.AtMove = atMove};
    Probe redealt{.AtMove = atMove, .Redeals = true};
    const PlayResult result = RandomGame(first, seed, &plain).Play();
    if (!result.Problems.empty()) return result.Problems;
    RandomGame(second, seed, &redealt).Play();
    // Nothing can be said if the game ended before the move, could not be redealt, or had another
    // player to move.
    if (!redealt.Redealt || plain.Player != redealt.Player) return {};
    const auto [differs, _] = std::ranges::mismatch(plain.Answer, redealt.Answer);
    // The mismatch stops at the end of the shorter answer, so the sizes are compared too. With a,
    // b against a, the report names b; with a against a, b, it says "nothing".
    if (differs == plain.Answer.end() && plain.Answer.size() == redealt.Answer.size()) return {};
    const std::string sent = differs == plain.Answer.end() ? "nothing" : *differs;
    return {fmt::format("{}'s view depends on what is hidden from him: at move {} he was sent {}", plain.Player, atMove,
                        sent)};
}

}  // namespace pelmix
