/*
 * Turns a list of cards into placed rows for the hand's model. Both public ways in choose a
 * layout, then meet in the private `Show`, which marks the playable cards and passes the rows on
 * in one assignment.
 */
#include "games/kit/table/hand_card.h"

#include <algorithm>

namespace pelmix {
namespace {

bool Holds(const std::vector<std::string>& cards, const std::string& card) {
    return std::ranges::find(cards, card) != cards.end();
}

}  // namespace

std::vector<HandCard> LayOutHand(const std::vector<std::string>& cards, int firstLine) {
    const int count = static_cast<int>(cards.size());
    std::vector<HandCard> hand;
    for (int i = 0; i < count; ++i) {
        const bool first = i < firstLine;
        hand.push_back({.Card = cards[i],
                        .Line = first ? 0 : 1,
                        .Column = first ? i : i - firstLine,
                        .LineLength = first ? std::min(count, firstLine) : count - firstLine});
    }
    return hand;
}

std::vector<HandCard> LayOutHandInLines(const std::vector<std::string>& cards, int perLine) {
    const int count = static_cast<int>(cards.size());
    perLine = std::max(perLine, 1);
    std::vector<HandCard> hand;
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        hand.push_back({.Card = cards[i],
                        .Line = line,
                        .Column = i % perLine,
                        .LineLength = std::min(perLine, count - line * perLine)});
    }
    return hand;
}

void HandModel::Show(const std::vector<std::string>& cards, const std::vector<std::string>& playable, bool dealtAnew,
                     int firstLine) {
    Show(LayOutHand(cards, firstLine), playable, dealtAnew);
}

void HandModel::ShowInLines(const std::vector<std::string>& cards, const std::vector<std::string>& playable,
                            bool dealtAnew, int perLine) {
    Show(LayOutHandInLines(cards, perLine), playable, dealtAnew);
}

void HandModel::Show(std::vector<HandCard> hand, const std::vector<std::string>& playable, bool dealtAnew) {
    // With the old rows gone first, `Assign` has none to keep, so each card comes in as new.
    if (dealtAnew) Clear();
    for (HandCard& held : hand) held.Playable = Holds(playable, held.Card);
    Assign(std::move(hand));
}

}  // namespace pelmix
