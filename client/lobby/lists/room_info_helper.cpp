#include "client/lobby/lists/room_info_helper.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/text/strings.h"
#include "protocol/room_settings.h"

namespace pelmix::RoomInfoHelper {
namespace {

using Room = Net_primaryRoom;
/// Reads one value of a pattern from the room.
using Value = std::string (*)(const Room&);

constexpr int SecondsPerMinute = 60;

bool GetBool(const Room& room, std::size_t index) {
    return index < room.BoolianList.size() && room.BoolianList[index];
}
int GetInt(const Room& room, std::size_t index) {
    return index < room.IntList.size() ? room.IntList[index] : 0;
}
std::string BoolToYesNo(bool value) {
    return value ? "✅" : "❌";
}

template <std::size_t Index>
std::string Flag(const Room& room) {
    return BoolToYesNo(GetBool(room, Index));
}
template <std::size_t Index>
std::string Int(const Room& room) {
    return std::to_string(GetInt(room, Index));
}

std::string Rounds(const Room& room) {
    return std::to_string(room.numdast);
}
std::string Level(const Room& room) {
    return std::to_string(room.sath);
}
std::string Number(const Room& room) {
    return std::to_string(room.Number);
}
std::string Kind(const Room& room) {
    return std::to_string(room.GameType);
}
std::string Option(const Room& room) {
    return BoolToYesNo(room.boolian);
}

std::string MatchLength(const Room& room) {
    constexpr const char* Points[] = {"1", "3", "5"};
    return room.numdast >= 0 && room.numdast < std::ssize(Points) ? Points[room.numdast] : "";
}

std::string Topics(const Room& room) {
    std::vector<std::string> names;
    for (const GeneralKnowledgeTopics topic : room.GenerList) names.emplace_back(EnumName(topic));
    return names.empty() ? "بدون موضوع" : Join(names, "، ");
}

std::string_view GodfatherVariant(const Room& room) {
    constexpr std::size_t Variant = 6;
    switch (GetInt(room, Variant)) {
        case 1: return "جک";
        case 2: return "شرلوک هولمز";
        default: return "پدرخوانده";
    }
}

/// {0} is the game's name and the values follow.
struct Pattern {
    std::vector<std::string_view> RoomTypes;
    std::string_view Text;
    std::vector<Value> Values;
};

const Pattern kPatterns[] = {
    {{"vurovur"}, "{0}  سلامتی: {1} کنترل کارکتر: {2} کارگر: {3}", {Rounds, Flag<0>, Flag<1>}},
    {{"tank"}, "{0}  زمان: {1}", {Rounds}},
    {{"billiard"}, "{0}  سطح:{1}  زمان:{2}  حرفه ایی:{3}    امتیازی:{4}", {Level, Int<0>, Flag<0>, Flag<1>}},
    {{"monopoly"}, "{0}  شروع:{1}  هدف:{2}  دور:{3}", {Int<0>, Int<1>, Int<2>}},
    {{"quiz"}, "{0}  دور:{1}  موضوعات:{2}", {Int<0>, Topics}},
    {{"carom"}, "{0}  امتیاز:{1}  نوع:{2}", {Rounds, Kind}},
    {{"domino"}, "{0}  {1}X  سطح:{2}  بانک:{3}", {Rounds, Level, Option}},
    {{"chess"}, "{0}     سطح:{1}  زمان:{2}    فیشر:{3}  960:{4}", {Level, Rounds, Number, Option}},
    {{"hearts"}, "{0}  امتیاز:{1}", {Rounds}},
    {{"backgammon"}, "{0}  {1}X  سطح:{2}", {MatchLength, Level}},
    {{"shelem"}, "{0}  {1}X  سطح:{2}  جوکر:{3}  شروع با جوکر:{4}", {Rounds, Level, Flag<0>, Flag<1>}},
    {{"airsoccer"}, "{0}  گل:{1}  شوت:{2}  پاس:{3}", {Rounds, Int<0>, Int<1>}},
    {{"hokm", "hokm2n"}, "{0}  {1}X  سطح:{2}  سرس نرس:{3}", {Rounds, Level, Option}},
    {{"ironwarden"}, "{0}  خودکشی گشتابو:{1}  سطح:{2}", {Option, Level}},
    {{"coup"}, "{0}  سطح:{1}  {2}  {3}  {4}", {Level, Flag<0>, Flag<1>, Flag<2>}},
    {{"arrowfell", "rorezared", "zodyak", "shadowcouncil", "godfather", "zorv"}, "{0}  سطح:{1}", {Level}},
    {{"ludu"}, "{0}  سطح:{1}  مارپله:{2}  تیمی:{3}", {Level, Flag<0>, Flag<1>}},
};

const Pattern kOtherGames = {{}, "{0}  {1}X  سطح:{2}", {Rounds, Level}};

const Pattern& PatternOf(std::string_view roomType) {
    for (const Pattern& pattern : kPatterns) {
        if (std::ranges::count(pattern.RoomTypes, roomType) > 0) return pattern;
    }
    return kOtherGames;
}

}  // namespace

std::string BuildRoomInfoSummary(const Room& room, std::string_view gameName) {
    if (room.roomType.empty()) return {};
    if (room.roomType == "mafia") return BuildMafiaInfo(room);
    if (room.roomType == "godfather") gameName = GodfatherVariant(room);
    if (room.roomType == "zorv" && room.ZorvConfig) {
        const ZorvRoomConfig& match = *room.ZorvConfig;
        return fmt::format("{0}  نقشه:{1}  حالت:{2}  زمان:{3}  سطح:{4}", gameName, match.mapName.Str(),
                           match.gameMode.Str(), match.time / SecondsPerMinute, room.sath);
    }

    const Pattern& pattern = PatternOf(room.roomType);
    fmt::dynamic_format_arg_store<fmt::format_context> values;
    values.push_back(gameName);
    for (const Value value : pattern.Values) values.push_back(value(room));
    return fmt::vformat(pattern.Text, values);
}

std::string BuildMafiaInfo(const Room& room) {
    std::string line = "مافیا ";
    if (room.sath > 0) line += fmt::format("سطح:{0} ", room.sath);
    if (room.boolian) line += "کارتها:✅ ";
    if (room.duel) line += "دوئل:✅ ";
    if (GetBool(room, 1)) line += "نماینده:✅ ";
    if (GetBool(room, 2)) line += "معتمد:✅ ";
    if (!room.MafiaSenario.Name.empty()) line += "سناریو:" + room.MafiaSenario.Name + " ";
    if (!room.GroupName.empty()) line += "گروه:" + room.GroupName + " ";
    return Trim(line);
}

}  // namespace pelmix::RoomInfoHelper
