// The held pointer's moves on an X server, read from the server itself as it brings them, each against the put-back
// before it by the order in which the server handled them: a move that it handled before the put-back counts from
// where the pointer stood, one after from the middle, so that neither the put-back's own move nor a move made while it
// was on its way turns the look wrongly.
#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

namespace pelmix::shooter {

class HeldPointer {
public:
    // `moved` takes each counted move, in the window's own pixels, right and down positive.
    explicit HeldPointer(std::function<void(double dx, double dy)> moved);

    // Whether the app runs on an X server, where the moves are read here.
    bool onX() const { return _onX; }
    // Puts the pointer back at the area's middle. Taken `anew`, the moves handled before it count nothing: they were
    // made while the match did not hold it.
    void PutBack(QQuickWindow& window, QQuickItem& area, bool anew);
    // The pointer is let go: no put-back is on its way any more.
    void Forget() { _putBackRequest.reset(); }
    // One of the server's events, as the window system hands it on, while `window`'s `area` holds the pointer: true
    // when it is of the pointer's moves, which this has read then.
    bool Read(const void* message, QQuickWindow* window, QQuickItem* area);

private:
    void ReadMove(QPoint at, uint32_t sequence, QQuickWindow* window, QQuickItem* area);

    std::function<void(double, double)> _moved;
    bool _onX = false;
    // The X input extension's events, by its opcode (0 without it), in which the server brings the pointer's moves.
    uint8_t _inputOpcode = 0;
    // In the server's pixels: where the look has counted the pointer to, the area's middle and size, and the put-back
    // on its way, by the number of its request.
    QPoint _countedAt, _middleAt;
    QSize _heldSize;
    std::optional<uint32_t> _putBackRequest;
    bool _heldAnew = false;
};

}  // namespace pelmix::shooter
