// Things on a table that glide where they are sent, in the table's own units, on the client's frame tick: checkers,
// pawns, a cannon ball. Each keeps its own pace for its place, its size and its angle. Nothing ticks while all rest.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <functional>
#include <optional>

#include "games/kit/board/glide.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/list_model.h"

namespace pelmix::board {

struct Sprite {
    std::string Id;
    // Which picture the view draws, as the game names it.
    std::string Kind;
    Point At;
    double Scale = 1;
    double Angle = 0;  // Degrees.
    int Z = 0;
};

class Gliders : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A table makes its gliders")
    // Rows with spriteId, kind, atX and atY (the table's units), zoom (its size), angle and depth (its z).
    Q_PROPERTY(pelmix::KeyedListModel* items READ Items CONSTANT)

public:
    // Every sprite moves at `pace` unless it is given its own; sizes and angles at theirs.
    explicit Gliders(FrameTicker& frames, Glide pace, Glide scalePace = {Glide::ConstantSpeed, 1},
                     Glide turnPace = {Glide::ConstantSpeed, 100});

    KeyedListModel* Items() { return &_items; }

    // Shows a sprite as it is at once, or puts one that is shown there at once.
    void Place(const Sprite& sprite);
    // It glides from where it is; `arrived` runs once when it gets there.
    void Send(const std::string& id, Point target, std::function<void()> arrived = {});
    void SetPace(const std::string& id, Glide pace);
    void Resize(const std::string& id, double scale);
    void Turn(const std::string& id, double degrees);
    void SetKind(const std::string& id, const std::string& kind);
    void SetZ(const std::string& id, int z);
    void Remove(const std::string& id);
    void Clear();

    bool Has(const std::string& id) const { return Find(id) != nullptr; }
    // Where it is drawn now.
    std::optional<Point> At(const std::string& id) const;
    std::optional<Point> Target(const std::string& id) const;
    bool IsMoving() const { return _frame.has_value(); }

private:
    struct Glider {
        Sprite Now;
        Point Target;
        double Scale = 1;
        double Angle = 0;
        Glide Pace;
        std::function<void()> Arrived;
    };

    Glider* Find(const std::string& id);
    const Glider* Find(const std::string& id) const;
    void Advance(double seconds);
    void WakeUp();
    void Show();

    FrameTicker& _frames;
    Glide _pace;
    Glide _scalePace;
    Glide _turnPace;
    std::vector<Glider> _gliders;
    std::optional<Subscription> _frame;
    ListModel<Sprite> _items;
};

}  // namespace pelmix::board
