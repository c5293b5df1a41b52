// The dice of a table: they tumble for a while on the client's frame tick and then lie on the faces that the server
// gave them. A table that shows a die before the number is known rolls it open-ended and settles it later.
#pragma once

#include <QtQmlIntegration/qqmlintegration.h>
#include <QObject>
#include <QVariantList>
#include <optional>

#include "games/kit/board/dice.h"
#include "platform/async/event.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::board {

class DiceRoller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A table makes its dice")
    // One entry a die: {face, rolling}.
    Q_PROPERTY(QVariantList dice READ Dice NOTIFY diceChanged)
    Q_PROPERTY(bool rolling READ Rolling NOTIFY diceChanged)

public:
    DiceRoller(FrameTicker& frames, Random& random) : _frames(frames), _random(random) {}

    QVariantList Dice() const;
    bool Rolling() const;
    std::vector<int> Faces() const;

    // Each die tumbles for `seconds` and then shows its face, 1 to 6.
    void Roll(const std::vector<int>& faces, double seconds);
    // Tumbles until `Show`.
    void Tumble(int count);
    // Lie on these faces at once.
    void Show(const std::vector<int>& faces);
    void Clear();

signals:
    void diceChanged();

private:
    void Advance(double seconds);

    FrameTicker& _frames;
    Random& _random;
    std::vector<Die> _dice;
    std::optional<Subscription> _frame;
};

}  // namespace pelmix::board
