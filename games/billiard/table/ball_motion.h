// How the balls move on screen between the table's steps: each view glides to its newest place within 1/30 s, turns
// as it rolls, drops into a pocket or slides to where the server put it. Scene units, y up; no Qt Quick.
#pragma once

#include <QQuaternion>
#include <QVector2D>
#include <array>
#include <optional>

namespace pelmix::billiard {

inline constexpr int ViewCount = 16;  // the fifteen object balls by index, then the cue ball
inline constexpr int CueView = 15;

class BallMotion {
public:
    static constexpr double FollowSeconds = 1.0 / 30;
    static constexpr double RollDecay = 7;
    static constexpr double LeastRollSpeed = 6;  // degrees a second

    struct View {
        QVector2D At;
        bool Shown = true;
        QQuaternion Orientation;
        // The glide towards the newest place of the table.
        QVector2D From, Target;
        double Elapsed = 0;
        bool Following = false;
        // A glide of its own length: into a pocket, or to where the server put it.
        double GlideSeconds = 0;
        bool HideAtEnd = false;
        QVector3D Axis{0, 1, 0};
        double RollSpeed = 0;
    };

    // Puts the view there at once, resting.
    void Snap(int view, QVector2D at, bool shown);
    // The table moved the ball there with this velocity (table units a step); `radius` in table units.
    void Follow(int view, QVector2D at, QVector2D velocity, double radius);
    // The replay ended: the view stays where it is.
    void Stop(int view);
    // A slide of `seconds` from where the view is; it is hidden at the end if asked.
    void Glide(int view, QVector2D to, double seconds, bool hideAtEnd);
    void Hide(int view) { _views[view].Shown = false; }

    // One frame; false once nothing moves any more.
    bool Advance(double seconds);
    bool Moving() const;
    const View& operator[](int view) const { return _views[view]; }

private:
    std::array<View, ViewCount> _views;
};

}  // namespace pelmix::billiard
