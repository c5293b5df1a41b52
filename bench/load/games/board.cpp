// The board and dice games' simulated players.
#include "bench/load/games/board.h"

#include <functional>

namespace pelmix::bench {
namespace {

constexpr int BoardWeight = 8;

void Fill(Net_primaryRoom& room, RoomField field, int number) {
    switch (field) {
        case RoomField::NumDast: room.numdast = number; break;
        case RoomField::Number: room.Number = number; break;
        case RoomField::Boolian: room.boolian = number != 0; break;
        case RoomField::GameType: room.GameType = number; break;
        case RoomField::IntList: room.IntList.push_back(number); break;
        case RoomField::BoolianList: room.BoolianList.push_back(number != 0); break;
        case RoomField::GenerList: room.GenerList.push_back(static_cast<GeneralKnowledgeTopics>(number)); break;
    }
}

}  // namespace

std::function<void(Net_primaryRoom&)> FormSettings(const GameDescriptor& game, std::vector<int> values) {
    const RoomFormRow& form = game.Form.value();
    return [controls = form.Controls, alwaysBoolian = form.AlwaysBoolian, values](Net_primaryRoom& room) {
        room.boolian = alwaysBoolian;
        for (size_t i = 0; i < controls.size(); ++i) {
            const FormControl& control = controls[i];
            const int value = i < values.size() && values[i] != AsShown ? values[i] : control.Initial;
            Fill(room, control.Field, control.Kind == ControlKind::Choice ? control.Choices.at(value).Value : value);
        }
    };
}

size_t Moment(std::initializer_list<size_t> parts) {
    size_t moment = 0;
    for (const size_t part : parts) moment = moment * 1000003 ^ std::hash<size_t>()(part);
    return moment;
}

size_t Digest(std::string_view text) {
    return std::hash<std::string_view>()(text);
}

std::vector<BenchGame> BoardBenchGames() {
    std::vector<BenchGame> games = {ChessBenchGame(),    CheckersBenchGame(), AtalloBenchGame(),     DotsBenchGame(),
                                    DominoesBenchGame(), MonopolyBenchGame(), BackgammonBenchGame(), LuduBenchGame()};
    for (BenchGame& game : games) game.Weight = BoardWeight;
    return games;
}

}  // namespace pelmix::bench
