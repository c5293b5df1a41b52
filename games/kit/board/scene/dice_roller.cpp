/*
 * Rolls a table's dice on the frame tick: `Roll` replaces them all and subscribes if they tumble,
 * `Advance` drops the subscription once all lie still, and each change emits `diceChanged`.
 */
#include "games/kit/board/scene/dice_roller.h"

#include <algorithm>

namespace pelmix::board {
namespace {

// Long enough to outlast any record that settles it.
constexpr double OpenEnded = 3600;

}  // namespace

QVariantList DiceRoller::Dice() const {
    QVariantList faces;
    for (const Die& die : _dice) faces.append(QVariantMap{{"face", die.Face()}, {"rolling", die.Rolling()}});
    return faces;
}

bool DiceRoller::Rolling() const {
    return std::ranges::any_of(_dice, &Die::Rolling);
}

std::vector<int> DiceRoller::Faces() const {
    std::vector<int> faces;
    for (const Die& die : _dice) faces.push_back(die.Face());
    return faces;
}

void DiceRoller::Roll(const std::vector<int>& faces, double seconds) {
    _dice.clear();
    for (const int face : faces) _dice.emplace_back(_random).Roll(face, seconds);
    emit diceChanged();
    if (!_frame && Rolling()) _frame.emplace(_frames.Subscribe([this](double seconds) { Advance(seconds); }));
}

void DiceRoller::Tumble(int count) {
    // The 1s only fill the count; `Show` brings the real faces.
    Roll(std::vector<int>(count, 1), OpenEnded);
}

void DiceRoller::Show(const std::vector<int>& faces) {
    Roll(faces, 0);
    // `Roll` leaves a running subscription alone, so it is dropped here.
    _frame.reset();
}

void DiceRoller::Clear() {
    _dice.clear();
    _frame.reset();
    emit diceChanged();
}

void DiceRoller::Advance(double seconds) {
    bool rolling = false;
    // `|=` does not stop at the first rolling die, so every die advances.
    for (Die& die : _dice) rolling |= die.Advance(seconds);
    emit diceChanged();
    if (!rolling) _frame.reset();
}

}  // namespace pelmix::board
