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
    // How many cards its line has.
    int LineLength = 0;
    bool Playable = true;
};

// The cards in order, `firstLine` of them in the first line and the rest in the second.
std::vector<HandCard> LayOutHand(const std::vector<std::string>& cards, int firstLine);
// The cards in order, `perLine` to a line, in as many lines as they need; the last may be shorter.
std::vector<HandCard> LayOutHandInLines(const std::vector<std::string>& cards, int perLine);

class HandModel : public ListModel<HandCard> {
public:
    HandModel()
        : ListModel({{"card", &HandCard::Card},
                     {"line", &HandCard::Line},
                     {"column", &HandCard::Column},
                     {"lineLength", &HandCard::LineLength},
                     {"playable", &HandCard::Playable}}) {}

    // Shows the cards, closed up: a card that has left leaves no gap, and the others glide together (Hand.qml
    // lets the card under a press decide the tap, so nothing that shifts meanwhile plays another). A card that stays
    // keeps its delegate; `dealtAnew` deals them all again. Only `playable` ones rise.
    void Show(const std::vector<std::string>& cards, const std::vector<std::string>& playable, bool dealtAnew,
              int firstLine);
    // The same, `perLine` cards to each line.
    void ShowInLines(const std::vector<std::string>& cards, const std::vector<std::string>& playable, bool dealtAnew,
                     int perLine);

private:
    void Show(std::vector<HandCard> hand, const std::vector<std::string>& playable, bool dealtAnew);
};

}  // namespace pelmix
