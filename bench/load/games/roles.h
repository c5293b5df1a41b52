// The hidden-role and bluffing games' simulated players, each in a file of its own, and what they share.
#pragma once

#include <optional>
#include <string>

#include "bench/load/game_player.h"

namespace pelmix::bench {

BenchGame MafiaBenchGame();
BenchGame IronwardenBenchGame();
BenchGame ShadowCouncilBenchGame();
BenchGame CoupBenchGame();
BenchGame RoreZaredBenchGame();

// How often these players look at their table between records: their moves wait for a moment to pass, as a person's
// do, or for a server that takes one request a player in so long.
inline constexpr Duration RoleTick = 100ms;

// A person's requests keep at least `Spacing` apart.
class Spacing {
public:
    explicit Spacing(Duration least) : _least(least) {}

    bool Allows(Duration now) const { return !_last || now - *_last >= _least; }
    void Sent(Duration now) { _last = now; }

private:
    Duration _least;
    std::optional<Duration> _last;
};

// A person answers a question a moment after he has read it, each after a moment of his own, so that a table's
// people do not all answer at once.
class Thought {
public:
    Thought(Duration least, Duration most) : _least(least), _most(most) {}

    // Whether he has thought long enough about `question`, which he may have been asked before.
    bool IsDone(const std::string& question, Duration now, Random& random) {
        if (question != _question) {
            _question = question;
            _doneAt = now + std::chrono::duration_cast<Duration>((_least + (_most - _least) * random.NextDouble()));
        }
        return now >= _doneAt;
    }

private:
    Duration _least, _most;
    std::string _question;
    Duration _doneAt{};
};

}  // namespace pelmix::bench
