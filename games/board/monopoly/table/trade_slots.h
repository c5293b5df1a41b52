// The trade panel's two sides: three slots of squares each and an amount of coins. A second tap takes a square out
// again, a fourth is not taken, and a later square fills the first gap.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <vector>

namespace pelmix::monopoly {

class TradeSlots {
public:
    static constexpr int SlotsASide = 3;

    struct SlotRow {
        int Slot = 0;
        int Square = -1;  // -1 while empty.
        QString Name;
        QString Price;
        QString Color;
    };

    // Every slot empty and both amounts 0.
    void Show();
    void AddGiveTile(int square, const QString& name, const QString& price, const QString& color) {
        _give.Add(square, name, price, color);
    }
    void RemoveGiveTile(int square) { _give.Remove(square); }
    void AddReceivingTile(int square, const QString& name, const QString& price, const QString& color) {
        _receive.Add(square, name, price, color);
    }
    void RemoveReceivingTile(int square) { _receive.Remove(square); }

    // A negative balance allows nothing.
    void SetThisClientBalance(int balance) { _give.Maximum = std::max(0, balance); }
    void SetOtherClientBalance(int balance) { _receive.Maximum = std::max(0, balance); }
    int GiveMaximum() const { return _give.Maximum; }
    int ReceiveMaximum() const { return _receive.Maximum; }
    // The slider asks for `value`; it gets whole tens, within its maximum.
    void OnGiveAwayValueChange(double value) { _give.SetValue(value); }
    void OnReceiveValueChange(double value) { _receive.SetValue(value); }
    int GiveAwayMoney() const { return _give.Value; }
    int ReceiveMoney() const { return _receive.Value; }

    const std::array<SlotRow, SlotsASide>& GiveRows() const { return _give.Slots; }
    const std::array<SlotRow, SlotsASide>& ReceiveRows() const { return _receive.Slots; }
    // [coins given, coins asked, g, r, the g squares given, the r squares asked], in slot order.
    std::vector<int> OfferInts() const;

private:
    struct Side {
        std::array<SlotRow, SlotsASide> Slots;
        int Value = 0;
        int Maximum = 0;

        void Add(int square, const QString& name, const QString& price, const QString& color);
        void Remove(int square);
        void SetValue(double value);
        std::vector<int> Squares() const;
    };

    Side _give;
    Side _receive;
};

}  // namespace pelmix::monopoly
