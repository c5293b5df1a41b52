/*
 * Describes the game to the rest of the system in one shared descriptor and reads a room's chosen
 * settings back into plain fields. The two halves meet in the room record: the form's controls are
 * bound to `numdast` and `BoolianList`, and Settings::Of reads the same two.
 */
#include "games/action/divoruzi/descriptor.h"

#include "games/action/divoruzi/records.h"

namespace pelmix::divoruzi {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and shared by later ones. Seats, EvenTeamsUpTo and the start
    // button's check all hold 6 and have to change together.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "جنگ قلعه‌ها",
        .Colour = "#c2512f",
        .Icon = "qrc:/qml/Pelmix/DivOruzi/icon.svg",
        .Seats = 6,
        .FewestPlayers = 2,
        .EvenTeamsUpTo = 6,
        .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(6); },
        // Its table joins the voice room by itself.
        .TalkJoinsVoiceRoom = false,
        .LeastClientVersion = 310,
        .ChangeGamePlace = 28,
        .ChangeGameName = "فاتحان",
        // Robots would only stand: they never play a card.
        .RobotPlayers = false,
        .ModeratorAddsRobots = false,
        .Form =
            RoomFormRow{
                .Panel = "RoomMakerVurOvur",
                .Controls = {form::Slider(NumDast, "سلامتی قلعه",
                                          {LeastCastleHealth, MostCastleHealth, CastleHealthStep}, DefaultCastleHealth),
                             form::Switch(BoolianList, "کنترل کارکتر"), form::Switch(BoolianList, "حالت کارگر")}},
        .Info = {.Text = "{0}  سلامتی: {1} کنترل کارکتر: {2} کارگر: {3}",
                 .Values = {{InfoField::NumDast}, {InfoField::Flag, 0}, {InfoField::Flag, 1}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    // Uses the same limits and default as the form's slider, so the two agree on 500 to 10000.
    return {.CastleHealth = SettingInRange(room.numdast, LeastCastleHealth, MostCastleHealth, DefaultCastleHealth),
            .ControllSoldier = SettingAt(room.BoolianList, 0, false),
            .WorkerMode = SettingAt(room.BoolianList, 1, false)};
}

}  // namespace pelmix::divoruzi
