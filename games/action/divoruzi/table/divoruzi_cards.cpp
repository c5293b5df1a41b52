// The cards before the battle: five chosen from the catalogue, each one's figures on a long press, and the word
// that the player is ready.
#include <algorithm>
#include <cmath>

#include "games/action/divoruzi/table/divoruzi_table.h"
#include "platform/ui/qt_text.h"

namespace pelmix::divoruzi {

// An empty slot holds -1, so the deck is ready once no slot is negative.
bool DivOruziTable::CanReady() const {
    return std::ranges::none_of(_slots, [](int card) { return card < 0; });
}

void DivOruziTable::PickCard(int cardId) {
    // A full deck stops here, so the search for -1 below is sure to find a slot.
    if (_started || IsSpectator() || CanReady() || std::ranges::count(_slots, cardId) > 0) return;
    // An id that the catalogue answers with another card's row is refused.
    if (_catalogue.ByCardId(cardId).CardId() != cardId) return;
    *std::ranges::find(_slots, -1) = cardId;
    PlaySound("tap");
    BuildDeckRows();
    emit changed();
}

void DivOruziTable::DropSlot(int slot) {
    if (_started || slot < 0 || slot >= int(_slots.size()) || _slots[slot] < 0) return;
    // Readiness is withdrawn before the deck is broken; _ready itself is left for the next game
    // data to change.
    if (_ready) Send({.Type = ClientDataType::SetCards, .Reday = false});
    _slots[slot] = -1;
    BuildDeckRows();
    emit changed();
}

void DivOruziTable::SetReady(bool ready) {
    if (_started || (ready && !CanReady())) return;
    Send({.Type = ClientDataType::SetCards, .Reday = ready});
}

void DivOruziTable::OpenInfo(int cardId) {
    const DivOruziCharacterInformation& row = _catalogue.ByCardId(cardId);
    // Zero stands for no open card, as CloseInfo sets it.
    _infoCard = cardId;
    _infoName = ToQt(row.Name);
    QStringList figures;
    if (row.IsUnit()) {
        // A speed of 0.025 is shown as 25.
        figures << QString("سلامتی: %1").arg(row.StartHealth) << QString("سرعت: %1").arg(std::lround(row.Speed * 1000));
    }
    if (row.DamagePower > 0) figures << QString("قدرت ضربه: %1").arg(row.DamagePower);
    figures << QString("طلا: %1").arg(PriceOf(row)) << QString("زمان آماده شدن: %1 ثانیه").arg(row.RebuildTime);
    _infoFigures = figures.join("\n");
    emit changed();
}

void DivOruziTable::CloseInfo() {
    _infoCard = 0;
    emit changed();
}

}  // namespace pelmix::divoruzi
