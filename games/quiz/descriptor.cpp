/*
 * Describes the quiz to the rest of the system, with its seats, start condition and room form, and
 * reads a room's stored fields back into quiz settings. The form decides what a room maker is
 * offered, while `Settings::Of` sets the limits that the game itself keeps.
 */
#include "games/quiz/descriptor.h"

#include <algorithm>

#include "games/quiz/records.h"

namespace pelmix::quiz {

namespace {

// The values are those of `GeneralKnowledgeTopics`.
FormControl Topics() {
    FormControl topics = form::Choice(RoomField::GenerList, "موضوع پرسش‌ها",
                                      {{0, "اطلاعات عمومی"},
                                       {1, "تاریخ"},
                                       {2, "سرگرمی"},
                                       {3, "جغرافیا"},
                                       {4, "علم و فناوری"},
                                       {5, "هنر و ادبیات"},
                                       {6, "ورزش"}});
    topics.Kind = ControlKind::Multiple;
    // One bit for each choice: seven topics give (1 << 7) - 1 = 127. It is taken from the list, so
    // it must come after the choices are filled in.
    topics.Maximum = (1 << topics.Choices.size()) - 1;
    return topics;
}

}  // namespace

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and shared from then on, so callers may keep the reference.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "کوئیز",
        .Colour = "#9a4fe0",
        .Icon = "qrc:/qml/Pelmix/Quiz/icon.svg",
        .Seats = 20,
        .FewestPlayers = 2,
        .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; },
        .LeastClientVersion = 0.75f,
        .ChangeGamePlace = 22,
        // Robots that its maker seats play and are counted, but answer no question, so each question runs its time.
        .RobotPlayers = false,
        .Form = RoomFormRow{.Panel = "RoomMakerQuiz",
                            .Controls = {Topics(),
                                         form::Slider(IntList, "تعداد پرسش‌ها", {5, 20},
                                                      Settings::DefaultQuestions),
                                         form::Friendly()}},
        .Info = {.Text = "{0}  دور:{1}  موضوعات:{2}", .Values = {{InfoField::Int, 0}, {InfoField::Topics}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    const int count = SettingAt(room.IntList, 0, DefaultQuestions);
    // The limits are wider than the slider's 5 to 20: a stored 0 becomes 1 and 50 becomes 30. The
    // genres pass through unchanged, even when there are none.
    return {.QuestionsCount = std::clamp(count, 1, MostQuestions), .GenerList = room.GenerList};
}

}  // namespace pelmix::quiz
