#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "games/quiz/descriptor.h"
#include "games/quiz/records.h"
#include "testing/client/lobby_fixture.h"

namespace pelmix::quiz {
namespace {

TEST(QuizLobby, TheRoomsLineNamesItsRoundsAndTopics) {
    using enum GeneralKnowledgeTopics;
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(
                  {.GenerList = {History, Sports}, .roomType = GameKey, .IntList = {10}}, "G", &Descriptor()),
              "G  دور:10  موضوعات:تاریخ، ورزش");
}

using QuizLobbyTest = GameLobbyTest<Descriptor>;

TEST_F(QuizLobbyTest, ARoomNeedsATopic) {
    ClientWindow ui(client);
    ui.Resize(360, 640);
    lobby.RoomCrate(GameKey);
    ASSERT_TRUE(ui.ComesToRest());
    ui.Click("confirm");
    EXPECT_EQ(app.Notice(), "موضوع را انتخاب کنید");
    EXPECT_FALSE(lobby.Room.IsActive());
    // It stands over the button that was refused, and so leaves the topics that it asks for to be tapped, and the
    // panel's title and close to be read and tapped.
    ASSERT_TRUE(ui.ComesToRest());
    for (const char* kept : {"chip0", "chip3", "chip6", "title", "close"})
        EXPECT_FALSE(ui.SceneRect("notice/toast").intersects(ui.SceneRect(kept))) << kept;
    ui.SavePicture("create-quiz-notice-small");
    app.Loop.Advance(6s);

    ui.Click("chip6");
    ui.Click("chip1");
    ui.SavePicture("create-quiz-small");
    ui.Click("confirm");
    EXPECT_THAT(OnlySent<Net_primaryRoom>().GenerList,
                testing::ElementsAre(GeneralKnowledgeTopics::History, GeneralKnowledgeTopics::Sports));
}

}  // namespace
}  // namespace pelmix::quiz
