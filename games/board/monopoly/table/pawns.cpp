/*
 * Holds for each pawn the square it stands on and the one it is bound for, and turns them into
 * sprite positions. A move either jumps or starts a timed walk; both lay out all the pawns afresh,
 * so neighbours make room or close up. A walk reads its target at each step, so a changed target
 * redirects or ends it.
 */
#include "games/board/monopoly/table/pawns.h"

#include <algorithm>

#include "platform/ui/qt_text.h"

#include "games/board/monopoly/rules.h"
#include "games/board/monopoly/table/narrator.h"

namespace pelmix::monopoly {
namespace {

// Where pawns that share a square stand, by how many there are and then by seat, before the scale below; y is up.
constexpr board::Point PawnRelativePositions[4][4] = {
    {{0, 0}},
    {{-1, 0}, {1, 0}},
    {{-1, -0.25}, {1, -0.25}, {0, 0.55}},
    {{-1, 0.55}, {1, 0.55}, {-1, -0.25}, {1, -0.25}},
};
constexpr double OffsetScale = 0.2;
constexpr double Lift = -0.1;
// Each second the way left shrinks to this share of itself.
constexpr board::Glide PawnPace{board::Glide::Damped, 0.0015};
constexpr int PawnZ = 10;

std::string SpriteOf(int seat) {
    return "pawn" + std::to_string(seat);
}

}  // namespace

Pawns::Pawns(FrameTicker& frames, Clock& clock, Executor& executor, std::function<Spot(int)> placeOf,
             std::function<void()> stepped)
    : _clock(clock),
      _executor(executor),
      _placeOf(std::move(placeOf)),
      _stepped(std::move(stepped)),
      _sprites(frames, PawnPace) {}

void Pawns::Seat(int count) {
    Clear();
    for (int seat = 0; seat < count; ++seat) {
        _pawns.push_back({.Steps = std::make_unique<board::Cues>(_clock, _executor)});
    }
}

void Pawns::Clear() {
    _pawns.clear();
    _sprites.Clear();
}

void Pawns::MoveTo(int seat, int square, bool force) {
    if (seat < 0 || seat >= int(_pawns.size())) return;
    Pawn& pawn = _pawns[seat];
    pawn.Target = square;
    if (square < 0 || square >= BoardSize) {
        pawn.Target = -1;
        pawn.Steps->Stop();
        pawn.Current = -1;
        _sprites.Remove(SpriteOf(seat));
        return Place();
    }
    // A pawn without a sprite, as after seating, is put down at once even when not forced.
    if (force || !_sprites.Has(SpriteOf(seat))) {
        // A forced move leaves a running walk, which stops at its next step.
        pawn.Current = square;
        return Place();
    }
    // Drops the pending step of an earlier walk, so that two chains never move one pawn.
    pawn.Steps->Stop();
    Step(seat);
}

void Pawns::Step(int seat) {
    Pawn& pawn = _pawns[seat];
    if (pawn.Current == pawn.Target || pawn.Target < 0) return;
    // The ring wraps: from 28 to 1 the pawn passes 29 and 0, three steps.
    pawn.Current = (pawn.Current + 1) % BoardSize;
    Place();
    pawn.Steps->After(StepSoundAt, [this] { _stepped(); });
    pawn.Steps->After(MoveTimePerTile, [this, seat] { Step(seat); });
}

void Pawns::Place() {
    for (int seat = 0; seat < int(_pawns.size()); ++seat) {
        const Pawn& pawn = _pawns[seat];
        if (pawn.Target < 0) continue;
        std::vector<int> group;
        for (int other = 0; other < int(_pawns.size()); ++other) {
            // Grouped by where they stand now, so a pawn walking through shifts those it passes.
            // The group holds at least this seat, and the offsets have room for four.
            if (_pawns[other].Target >= 0 && _pawns[other].Current == pawn.Current) group.push_back(other);
        }
        // The place goes by order in the group: seats 1 and 3 together get offsets -0.2 and 0.2.
        const int rank = int(std::ranges::find(group, seat) - group.begin());
        const Spot spot = _placeOf(pawn.Current);
        board::Point offset = PawnRelativePositions[group.size() - 1][rank] * OffsetScale;
        // A quarter turn stacks a pair: (-0.2, 0) becomes (0, -0.2), the lower place.
        if (spot.Upright) offset = {-offset.Y, offset.X};
        // The view's y runs down.
        const board::Point target = spot.At + board::Point{offset.X, -(offset.Y + Lift)};
        // Higher on the screen is drawn first.
        const auto& places = PawnRelativePositions[group.size() - 1];
        int below = 0;
        // Of three pawns the front two each count one above them and get 12; the third gets 10.
        for (size_t other = 0; other < group.size(); ++other) below += places[other].Y > places[rank].Y;
        const std::string id = SpriteOf(seat);
        if (!_sprites.Has(id)) _sprites.Place({.Id = id, .Kind = ToStd(SeatColor(seat)), .At = target});
        _sprites.SetZ(id, PawnZ + 2 * below);
        _sprites.Send(id, target);
    }
}

}  // namespace pelmix::monopoly
