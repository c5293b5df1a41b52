/*
 * Describes chess to the rest of the system and turns a room's raw fields into its settings. The
 * form writes `numdast`, `Number` and `boolian`, and Settings::Of reads the same three, so the two
 * must change together.
 */
#include "games/board/chess/descriptor.h"

#include "games/board/chess/records.h"

namespace pelmix::chess {
namespace {

// The accepted ranges are wider than the form's sliders, which stop at 30 minutes and 30 seconds.
constexpr int DefaultMinutes = 10;
constexpr int MostMinutes = 120;
constexpr int MostIncrement = 60;

}  // namespace

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "شطرنج",
        .Colour = "#526a8f",
        .Icon = "qrc:/qml/Pelmix/Chess/icon.svg",
        .Seats = 2,
        .ListsLiveGames = true,
        .ChangeGamePlace = 11,
        // No robot plays chess: one that its maker seats never moves and loses on time.
        .RobotPlayers = false,
        .Form = RoomFormRow{.Panel = "RoomMakerChess",
                            .Controls = {form::Slider(NumDast, "زمان هر بازیکن (دقیقه)", {1, 30}, DefaultMinutes),
                                         form::Slider(Number, "پاداش هر حرکت (ثانیه)", {0, 30}, 0),
                                         form::Switch(Boolian, "چینش تصادفی (شطرنج ۹۶۰)")}},
        .Info = {.Text = "{0}     سطح:{1}  زمان:{2}    فیشر:{3}  960:{4}",
                 .Values = {{InfoField::Level}, {InfoField::NumDast}, {InfoField::Number}, {InfoField::Boolian}}},
        .RobotFavouritePlace = 8,
    };
    return game;
}

// Zero is within the range for the increment but not for the minutes.
Settings Settings::Of(const Net_primaryRoom& room) {
    return {.Minutes = SettingInRange(room.numdast, 1, MostMinutes, DefaultMinutes),
            .IncrementSeconds = SettingInRange(room.Number, 0, MostIncrement, 0),
            .RandomBackRow = room.boolian};
}

}  // namespace pelmix::chess
