#include "games/quiz/descriptor.h"

#include <algorithm>

#include "games/quiz/records.h"

namespace pelmix::quiz {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "کوئیز",
        .Colour = "#9a4fe0",
        .Icon = "qrc:/qml/Pelmix/Art/games/quiz.svg",
        .Seats = 20,
        .FewestPlayers = 2,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    const int count = SettingAt(room.IntList, 0, DefaultQuestions);
    return {.QuestionsCount = std::clamp(count, 1, MostQuestions), .GenerList = room.GenerList};
}

}  // namespace pelmix::quiz
