// The quiz as every part of the system knows it, and the settings of a quiz room.
#pragma once

#include <vector>

#include "protocol/game_descriptor.h"

namespace pelmix::quiz {

const GameDescriptor& Descriptor();

struct Settings {
    int QuestionsCount;                             // From `IntList[0]`.
    std::vector<GeneralKnowledgeTopics> GenerList;  // The chosen genres, as the room holds them.

    static constexpr int DefaultQuestions = 10;
    static constexpr int MostQuestions = 30;
    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::quiz
