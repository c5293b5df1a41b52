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

void HandModel::Show(const std::vector<std::string>& cards, const std::vector<std::string>& playable, bool dealtAnew,
                     int firstLine) {
    if (dealtAnew) Clear();
    std::vector<HandCard> hand = LayOutHand(cards, firstLine);
    for (HandCard& held : hand) held.Playable = Holds(playable, held.Card);
    Assign(std::move(hand));
}

}  // namespace pelmix
