// The players' pawns on the ring of squares. A pawn walks forward one square every 0.3 s with a step's sound, or is
// put on its square at once; pawns that share a square stand side by side, the lower drawn over the higher.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "games/kit/board/cues.h"
#include "games/kit/board/scene/gliders.h"

namespace pelmix::monopoly {

class Pawns {
public:
    static constexpr Duration MoveTimePerTile = std::chrono::milliseconds(300);
    static constexpr Duration StepSoundAt = std::chrono::milliseconds(175);

    // Where a square's pawns stand, in the board's units; those that share it stand side by side, or one above
    // another on an upright spot.
    struct Spot {
        board::Point At;
        bool Upright = false;
    };

    // `placeOf` gives a square's spot, `stepped` plays the step's sound.
    Pawns(FrameTicker& frames, Clock& clock, Executor& executor, std::function<Spot(int square)> placeOf,
          std::function<void()> stepped);

    board::Gliders& Sprites() { return _sprites; }

    // One pawn a seat, all off the board until they are moved.
    void Seat(int count);
    // Square -1 takes the pawn off the board. A walk goes on from where the pawn stands now.
    void MoveTo(int seat, int square, bool force);
    void Clear();

    int CurrentIndex(int seat) const { return _pawns.at(seat).Current; }
    int TargetIndex(int seat) const { return _pawns.at(seat).Target; }

private:
    struct Pawn {
        int Target = -1;
        int Current = 0;
        std::unique_ptr<board::Cues> Steps;
    };

    void Step(int seat);
    void Place();

    Clock& _clock;
    Executor& _executor;
    std::function<Spot(int)> _placeOf;
    std::function<void()> _stepped;
    board::Gliders _sprites;
    std::vector<Pawn> _pawns;
};

}  // namespace pelmix::monopoly
