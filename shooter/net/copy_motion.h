// How a copy of a remote player or bot moves between the poses that come for it, whatever their spacing: it goes on at
// the last pose's velocity until the next one comes (for as long as the slowest rate leaves between two at most), and
// the difference that each new pose shows is taken away over the frames that follow instead of at once. A difference
// above the large correction is taken at once.
#pragma once

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class CopyMotion {
public:
    // Beyond this the copy jumps to the pose: it is not walking there.
    static constexpr float LargeCorrection = 3;
    // The longest that a copy goes on by itself: a pose comes sooner at every rate that the server forwards, and a
    // player whose poses stop (he left, or his connection did) is not carried on across the level.
    static constexpr double MaxAhead = 1.1;
    // The fastest that a copy closes the difference that a pose showed, in metres a second: a runner's speed.
    static constexpr float MaxCatchUp = 8;

    // Where the copy stands at first, with nothing received.
    void Place(const Vector3& position, double now);
    // A pose arrives; the difference between where the copy was shown and where the pose puts it is returned.
    float Receive(const Vector3& position, const Vector3& velocity, double now);
    // Where the copy stands now, `delta` seconds after the last call; `rate` is how fast a difference is taken away
    // (a share of it a second, as the copies' smoothing rate).
    Vector3 Advance(double now, float delta, float rate);

    Vector3 Shown() const { return _shown; }
    bool Received() const { return _received; }
    // The largest difference that a pose has shown since the copy was placed.
    float LargestCorrection() const { return _largest; }

private:
    Vector3 Predicted(double now) const;

    Vector3 _shown;
    Vector3 _last;
    Vector3 _velocity;
    // What is left to take away: where the copy is shown less where the poses put it.
    Vector3 _error;
    double _lastAt = 0;
    bool _received = false;
    float _largest = 0;
};

}  // namespace pelmix::shooter
