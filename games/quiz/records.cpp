/*
 * Registers the quiz's record types, nested ones ahead of the records that hold them.
 */
#include "games/quiz/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::quiz {

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<AQuestion, QuizGameClientSendedInfo, QuizGamePlayer, QuizGame, Net_QuizGameData>();
}

}  // namespace pelmix::quiz
