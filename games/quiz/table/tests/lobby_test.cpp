#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "games/quiz/descriptor.h"
#include "games/quiz/records.h"

namespace pelmix::quiz {
namespace {

TEST(QuizLobby, TheRoomsLineNamesItsRoundsAndTopics) {
    using enum GeneralKnowledgeTopics;
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(
                  {.GenerList = {History, Sports}, .roomType = GameKey, .IntList = {10}}, "G", &Descriptor()),
              "G  دور:10  موضوعات:تاریخ، ورزش");
}

}  // namespace
}  // namespace pelmix::quiz
