// The rows that Hand.qml draws, and how a hand keeps its places while it is played.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/list_model.h"

namespace pelmix {

struct HandCard {
    std::string Card;
    int Line = 0;
    int Column = 0;
    // How many places its line has; a line keeps its length when cards leave it.
    int LineLength = 0;
    bool Playable = true;
};

// The cards in order, `firstLine` of them in the first line and the rest in the second.
std::vector<HandCard> LayOutHand(const std::vector<std::string>& cards, int firstLine);

class HandModel : public ListModel<HandCard> {
public:
    HandModel()
        : ListModel({{"card", &HandCard::Card},
                     {"line", &HandCard::Line},
                     {"column", &HandCard::Column},
                     {"lineLength", &HandCard::LineLength},
                     {"playable", &HandCard::Playable}}) {}

    // Shows the cards, in the places that they had while no card comes and none is dealt anew, so that nothing
    // shifts under the player's finger; a card that has left leaves a gap. Only `playable` ones rise.
    void Show(const std::vector<std::string>& cards, const std::vector<std::string>& playable, bool dealtAnew,
              int firstLine);
};

}  // namespace pelmix
