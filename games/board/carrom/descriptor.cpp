/*
 * Describes carrom to the rest of the system and turns a room's stored numbers into typed
 * settings. The room form writes GameType and NumDast, and Settings::Of reads the same two values
 * back, so the choice numbers 0, 1 and 2 in the form, the CarromGameMode values and the mapping in
 * Settings::Of have to change together.
 */
#include "games/board/carrom/descriptor.h"

#include "games/board/carrom/rules.h"

namespace pelmix::carrom {
namespace {

// Classic and Pool end when a side's coins are gone; only Freestyle plays to the score, so only it offers one.
FormControl OnlyInFreestyle(FormControl control) {
    // Ties the control to the Freestyle choice by the enumerator's number, which is 2 and matches
    // the third entry of the game type list.
    control.OnlyWhile = {0, int(CarromGameMode::Freestyle)};
    return control;
}

}  // namespace

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built once, on the first call, and shared by reference afterwards, so callers may keep the
    // reference.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "کاروم",
        .Colour = "#c78a2a",
        .Icon = "qrc:/qml/Pelmix/Carrom/icon.svg",
        .Seats = 4,
        .FewestPlayers = 2,
        .EvenTeamsUpTo = 4,
        .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(4); },
        .LeastClientVersion = 0.88f,
        .ChangeGamePlace = 21,
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = DefaultTargetScore},
        .Form = RoomFormRow{.Panel = "RoomMakerCarom",
                            .Controls = {form::Choice(GameType, "نوع بازی", {{0, "کلاسیک"}, {1, "پول"}, {2, "آزاد"}}),
                                         OnlyInFreestyle(form::Slider(
                                             NumDast, "سقف امتیاز",
                                             {Settings::LowestTarget, Settings::HighestTarget, Settings::TargetStep},
                                             DefaultTargetScore)),
                                         form::Friendly()}},
        // Classic and Pool end when a side's coins are gone; only Freestyle plays to the score.
        .Info = {.Text = "{0}  نوع:{1}",
                 .Values = {{InfoField::GameType}},
                 .PartsWhenSet = {{.Text = "  امتیاز:{0}",
                                   .Value = {InfoField::NumDast},
                                   .ForGameType = int(CarromGameMode::Freestyle)}}},
        .NewcomerPlace = 5,
    };
    return game;
}

// An unknown GameType falls back to Classic. A numdast of 0 or less gives the default target,
// while 10 stays 10, since the slider's range is not applied here. The target is filled in for the
// other modes too, but Winner reads it in Freestyle alone.
Settings Settings::Of(const Net_primaryRoom& room) {
    const CarromGameMode mode = room.GameType == 1   ? CarromGameMode::Pool
                                : room.GameType == 2 ? CarromGameMode::Freestyle
                                                     : CarromGameMode::Classic;
    return {.Mode = mode, .TargetScore = room.numdast >= 1 ? room.numdast : DefaultTargetScore};
}

}  // namespace pelmix::carrom
