/*
 * Moves a set of sprites on the frame tick, each known by its id, and shows them as list rows.
 * `Place` puts one down at once and at rest; `Send`, `Resize` and `Turn` only set what it heads
 * for and call `WakeUp`, which takes a frame subscription if none is held. `Advance` then steps
 * place, scale and angle, shows the rows and calls the arrivals, and gives up the subscription on
 * a tick that finds nothing to do. An id that no sprite has is passed over, except by `Place`,
 * which adds it.
 */
#include "games/kit/board/scene/gliders.h"

#include <algorithm>

namespace pelmix::board {
namespace {

bool Resting(const Sprite& now, Point target, double scale, double angle) {
    return now.At == target && now.Scale == scale && now.Angle == angle;
}

}  // namespace

Gliders::Gliders(FrameTicker& frames, Glide pace, Glide scalePace, Glide turnPace)
    : _frames(frames),
      _pace(pace),
      _scalePace(scalePace),
      _turnPace(turnPace),
      _items{{"spriteId", &Sprite::Id},
             {"kind", &Sprite::Kind},
             {"atX", [](const Sprite& s) { return s.At.X; }},
             {"atY", [](const Sprite& s) { return s.At.Y; }},
             {"zoom", &Sprite::Scale},
             {"angle", &Sprite::Angle},
             {"depth", &Sprite::Z}} {}

void Gliders::Place(const Sprite& sprite) {
    Glider* glider = Find(sprite.Id);
    if (!glider) glider = &_gliders.emplace_back(Glider{.Pace = _pace});
    glider->Now = sprite;
    glider->Target = sprite.At;
    glider->Scale = sprite.Scale;
    glider->Angle = sprite.Angle;
    // A `Send` still under way is dropped here, and its callback never runs.
    glider->Arrived = {};
    Show();
}

void Gliders::Send(const std::string& id, Point target, std::function<void()> arrived) {
    Glider* glider = Find(id);
    if (!glider) return;
    glider->Target = target;
    // Replaces any callback still waiting. A sprite already at `target` still gets its call, on
    // the next tick and not from inside this method.
    glider->Arrived = std::move(arrived);
    WakeUp();
}

void Gliders::SetPace(const std::string& id, Glide pace) {
    if (Glider* glider = Find(id)) glider->Pace = pace;
}

void Gliders::Resize(const std::string& id, double scale) {
    if (Glider* glider = Find(id)) glider->Scale = scale;
    WakeUp();
}

void Gliders::Turn(const std::string& id, double degrees) {
    Glider* glider = Find(id);
    if (!glider) return;
    // The short way round.
    double wanted = degrees;
    while (wanted - glider->Now.Angle > 180) wanted -= 360;
    while (wanted - glider->Now.Angle < -180) wanted += 360;
    // From 350 a turn to 10 is wanted as 370, 20 degrees on rather than 340 back, so the angle may
    // pass 360.
    glider->Angle = wanted;
    WakeUp();
}

void Gliders::SetKind(const std::string& id, const std::string& kind) {
    Glider* glider = Find(id);
    if (!glider || glider->Now.Kind == kind) return;
    glider->Now.Kind = kind;
    Show();
}

void Gliders::SetZ(const std::string& id, int z) {
    Glider* glider = Find(id);
    if (!glider || glider->Now.Z == z) return;
    glider->Now.Z = z;
    Show();
}

void Gliders::Remove(const std::string& id) {
    std::erase_if(_gliders, [&](const Glider& glider) { return glider.Now.Id == id; });
    Show();
}

void Gliders::Clear() {
    _gliders.clear();
    _frame.reset();
    Show();
}

std::optional<Point> Gliders::At(const std::string& id) const {
    const Glider* glider = Find(id);
    return glider ? std::optional(glider->Now.At) : std::nullopt;
}

std::optional<Point> Gliders::Target(const std::string& id) const {
    const Glider* glider = Find(id);
    return glider ? std::optional(glider->Target) : std::nullopt;
}

Gliders::Glider* Gliders::Find(const std::string& id) {
    const auto found = std::ranges::find(_gliders, id, [](const Glider& glider) { return glider.Now.Id; });
    return found == _gliders.end() ? nullptr : &*found;
}

const Gliders::Glider* Gliders::Find(const std::string& id) const {
    return const_cast<Gliders*>(this)->Find(id);
}

void Gliders::WakeUp() {
    const bool still = std::ranges::all_of(_gliders, [](const Glider& glider) {
        // A waiting callback counts as work, or a sprite sent to where it already stands might
        // never report its arrival.
        return Resting(glider.Now, glider.Target, glider.Scale, glider.Angle) && !glider.Arrived;
    });
    if (!_frame && !still) _frame.emplace(_frames.Subscribe([this](double seconds) { Advance(seconds); }));
}

void Gliders::Advance(double seconds) {
    std::vector<std::function<void()>> arrivals;
    bool moving = false;
    for (Glider& glider : _gliders) {
        Sprite& now = glider.Now;
        if (!Resting(now, glider.Target, glider.Scale, glider.Angle)) {
            now.At = Step(now.At, glider.Target, glider.Pace, seconds);
            now.Scale = Step(now.Scale, glider.Scale, _scalePace, seconds);
            now.Angle = Step(now.Angle, glider.Angle, _turnPace, seconds);
            moving = true;
        }
        // Place alone decides arrival, so scale and angle may still be changing. The exchange
        // empties the callback, so it runs once.
        if (now.At == glider.Target && glider.Arrived) arrivals.push_back(std::exchange(glider.Arrived, {}));
    }
    if (moving) Show();
    // A tick with arrivals keeps the subscription, and the next one drops it if they started
    // nothing.
    if (!moving && arrivals.empty()) _frame.reset();
    // Last, since an arrival may send, place or remove sprites.
    for (const auto& arrived : arrivals) arrived();
}

void Gliders::Show() {
    std::vector<Sprite> rows;
    rows.reserve(_gliders.size());
    for (const Glider& glider : _gliders) rows.push_back(glider.Now);
    _items.Assign(std::move(rows));
}

}  // namespace pelmix::board
