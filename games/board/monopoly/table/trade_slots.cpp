/*
 * Fills and empties the three slots of each side of an offer, holds a side's coins within its
 * maximum, and flattens both sides into the list of numbers that OfferInts returns.
 */
#include "games/board/monopoly/table/trade_slots.h"

#include <algorithm>

#include "games/board/monopoly/table/narrator.h"

namespace pelmix::monopoly {

// The maxima stay as they are, so a balance set earlier still bounds the sliders after the slots
// are cleared.
void TradeSlots::Show() {
    for (Side* side : {&_give, &_receive}) {
        for (int slot = 0; slot < SlotsASide; ++slot) side->Slots[slot] = {.Slot = slot};
        side->Value = 0;
    }
}

void TradeSlots::Side::Add(int square, const QString& name, const QString& price, const QString& color) {
    if (std::ranges::any_of(Slots, [&](const SlotRow& row) { return row.Square == square; })) return Remove(square);
    const auto empty = std::ranges::find(Slots, -1, &SlotRow::Square);
    if (empty == Slots.end()) return;
    *empty = {.Slot = empty->Slot, .Square = square, .Name = name, .Price = price, .Color = color};
}

void TradeSlots::Side::Remove(int square) {
    for (SlotRow& row : Slots) {
        // The slot keeps its number and the later ones do not move up, which leaves the gap for
        // Add.
        if (row.Square == square) row = {.Slot = row.Slot};
    }
}

void TradeSlots::Side::SetValue(double value) {
    Value = std::clamp(SliderCoins(value), 0, Maximum);
}

std::vector<int> TradeSlots::Side::Squares() const {
    std::vector<int> squares;
    for (const SlotRow& row : Slots) {
        if (row.Square >= 0) squares.push_back(row.Square);
    }
    return squares;
}

std::vector<int> TradeSlots::OfferInts() const {
    const std::vector<int> give = _give.Squares();
    const std::vector<int> receive = _receive.Squares();
    // 20 coins and square 1 given for square 5 come out as 20, 0, 1, 1, 1, 5.
    std::vector<int> ints{_give.Value, _receive.Value, int(give.size()), int(receive.size())};
    ints.insert(ints.end(), give.begin(), give.end());
    ints.insert(ints.end(), receive.begin(), receive.end());
    return ints;
}

}  // namespace pelmix::monopoly
