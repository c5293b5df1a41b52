// The rows that Hand.qml draws.
#pragma once

#include <string>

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

class HandModel : public ListModel<HandCard> {
public:
    HandModel()
        : ListModel({{"card", &HandCard::Card},
                     {"line", &HandCard::Line},
                     {"column", &HandCard::Column},
                     {"lineLength", &HandCard::LineLength},
                     {"playable", &HandCard::Playable}}) {}
};

}  // namespace pelmix
