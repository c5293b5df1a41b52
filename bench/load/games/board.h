// What the board and dice games' simulated players share: the room's settings as a game's creation form sends them,
// and a player who is sent one kind of record and answers it.
#pragma once

#include <climits>
#include <string>
#include <utility>

#include "bench/load/game_player.h"
#include "protocol/game_descriptor.h"

namespace pelmix::bench {

// A form control left as the form first shows it.
inline constexpr int AsShown = INT_MIN;

// Settings as the game's creation form sends them with its first controls set to `values`, in the form's order, and
// the rest as shown: a slider's or switch's value itself, a choice's position.
std::function<void(Net_primaryRoom&)> FormSettings(const GameDescriptor& game, std::vector<int> values);

// Combines what marks a moment of a game into one number.
size_t Moment(std::initializer_list<size_t> parts);
size_t Digest(std::string_view text);
template <class Number>
size_t Digest(const std::vector<Number>& numbers) {
    size_t digest = numbers.size();
    for (const Number number : numbers) digest = Moment({digest, size_t(number)});
    return digest;
}

// One person of a game whose every record to him is a `View`.
template <class View>
class ViewPlayer : public SimulatedPlayer {
public:
    using SimulatedPlayer::SimulatedPlayer;

    std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) final {
        const View* view = data.As<View>();
        if (!view) return {};
        // A returning player may have lost the move he made: he looks at the state afresh.
        if (isResumed) _answered.reset();
        return Answer(*view);
    }

protected:
    virtual std::vector<AnyRecord> Answer(const View& view) = 0;

    // Whether he has not answered this moment of the game yet, which he now does. The server may send the same
    // moment again, to him or to all, and a second answer to it would be refused.
    bool Answers(size_t moment) {
        if (_answered == moment) return false;
        _answered = moment;
        return true;
    }
    void Fault(std::string line) { SimulatedPlayer::Fault(RoomId() + ": " + std::move(line)); }
    // A move is known by a number made of what the game reports of it. Once the game reports a move of his, it
    // compares that with the one he sent: another was made in his place, after his time ran out.
    void Sending(size_t move) { _sending = move; }
    void Made(size_t move) {
        if (_sending && *_sending != move) CountLateMove();
        _sending.reset();
    }
    // Adds to his story a moment of the game as every player is shown it; a moment sent again adds nothing.
    void Tell(size_t moment) {
        if (std::exchange(_toldLast, moment) != moment) AddToStory(moment);
    }

private:
    std::optional<size_t> _answered;
    std::optional<size_t> _sending;
    size_t _toldLast = 0;
};

BenchGame ChessBenchGame();
BenchGame CheckersBenchGame();
BenchGame AtalloBenchGame();
BenchGame DotsBenchGame();
BenchGame DominoesBenchGame();
BenchGame MonopolyBenchGame();
BenchGame BackgammonBenchGame();
BenchGame LuduBenchGame();

}  // namespace pelmix::bench
