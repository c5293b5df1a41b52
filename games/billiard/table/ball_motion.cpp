/*
 * Moves the balls' views between the table's updates. Snap(), Follow(), Glide() and Stop() set
 * what a view is to do, and Advance(), called once a frame, carries the shown views on by the time
 * passed. A GlideSeconds above 0 marks a glide of its own length; at 0 the view eases over
 * FollowSeconds.
 */
#include "games/billiard/table/ball_motion.h"

#include <algorithm>
#include <cmath>

namespace pelmix::billiard {

void BallMotion::Snap(int view, QVector2D at, bool shown) {
    View& ball = _views[view];
    ball.At = ball.From = ball.Target = at;
    ball.Shown = shown;
    ball.Following = false;
    ball.GlideSeconds = ball.Elapsed = 0;
    ball.HideAtEnd = false;
    ball.RollSpeed = 0;
}

void BallMotion::Follow(int view, QVector2D at, QVector2D velocity, double radius) {
    View& ball = _views[view];
    // Starting from where the view is now, not from its last target, keeps a new step in mid-ease
    // from making it jump.
    ball.From = ball.At;
    ball.Target = at;
    ball.Elapsed = 0;
    ball.Following = true;
    ball.GlideSeconds = 0;
    const double speed = velocity.length();
    // A ball that is almost still keeps its old axis and spin, and nothing is divided by 0.
    if (speed > 0.001 && radius > 0) {
        ball.Axis = QVector3D(velocity.y(), -velocity.x(), 0) / speed;
        ball.RollSpeed = speed * 20 / radius * 57.29578;
    }
}

void BallMotion::Stop(int view) {
    _views[view].Following = false;
}

void BallMotion::Glide(int view, QVector2D to, double seconds, bool hideAtEnd) {
    View& ball = _views[view];
    ball.From = ball.At;
    ball.Target = to;
    ball.Elapsed = 0;
    ball.Following = true;
    // Never 0, since Advance() would then take the glide for a follow.
    ball.GlideSeconds = std::max(seconds, 0.001);
    ball.HideAtEnd = hideAtEnd;
}

bool BallMotion::Advance(double seconds) {
    for (View& ball : _views) {
        if (!ball.Shown) continue;
        if (ball.RollSpeed > LeastRollSpeed) {
            const QVector3D axis(ball.Axis.x(), -ball.Axis.y(), 0);  // on screen, y points down
            ball.Orientation =
                QQuaternion::fromAxisAndAngle(axis, static_cast<float>(ball.RollSpeed * seconds)) * ball.Orientation;
            ball.Orientation.normalize();
            // The exponential makes the decay independent of the frame rate: after 0.1 s about
            // half the speed is left.
            ball.RollSpeed *= std::exp(-RollDecay * seconds);
        }
        if (ball.RollSpeed <= LeastRollSpeed) ball.RollSpeed = 0;
        if (!ball.Following) continue;
        ball.Elapsed += seconds;
        if (ball.GlideSeconds > 0) {
            const double t = std::clamp(ball.Elapsed / ball.GlideSeconds, 0.0, 1.0);
            ball.At = ball.From + (ball.Target - ball.From) * static_cast<float>(t);
            if (t >= 1) {
                ball.Following = false;
                ball.GlideSeconds = 0;
                if (std::exchange(ball.HideAtEnd, false)) ball.Shown = false;
            }
            continue;
        }
        const double t = std::clamp(ball.Elapsed / FollowSeconds, 0.0, 1.0);
        // Eases in and out: a quarter of the time covers 0.15625 of the way.
        const double s = t * t * (3 - 2 * t);
        ball.At = ball.From + (ball.Target - ball.From) * static_cast<float>(s);
    }
    return Moving();
}

bool BallMotion::Moving() const {
    return std::ranges::any_of(_views, [](const View& ball) {
        return ball.Shown && (ball.RollSpeed > 0 || (ball.Following && ball.At != ball.Target) ||
                              (ball.Following && ball.GlideSeconds > 0));
    });
}

}  // namespace pelmix::billiard
