#include "client/lobby/create/room_forms.h"

#include <algorithm>

namespace pelmix {
namespace {

using enum RoomField;

constexpr bool AlwaysBoolian = true;

struct Range {
    int Minimum;
    int Maximum;
    int Step = 1;
};

FormControl Slider(RoomField field, std::string label, Range range, int initial) {
    return {.Kind = ControlKind::Slider,
            .Field = field,
            .Label = std::move(label),
            .Initial = initial,
            .Minimum = range.Minimum,
            .Maximum = range.Maximum,
            .Step = range.Step};
}

FormControl Switch(RoomField field, std::string label) {
    return {.Kind = ControlKind::Switch, .Field = field, .Label = std::move(label)};
}

FormControl Choice(RoomField field, std::string label, std::vector<FormChoice> choices) {
    const int last = static_cast<int>(choices.size()) - 1;
    return {.Kind = ControlKind::Choice,
            .Field = field,
            .Label = std::move(label),
            .Maximum = last,
            .Choices = std::move(choices)};
}

std::vector<FormChoice> Numbers(std::initializer_list<int> values) {
    std::vector<FormChoice> choices;
    for (const int value : values) choices.push_back({value, std::to_string(value)});
    return choices;
}

FormControl Rounds() {
    return Slider(NumDast, "تعداد دست", {1, 5}, 1);
}

FormControl Friendly() {
    return Switch(Boolian, "بازی دوستانه");
}

std::vector<FormControl> HokmControls() {
    return {Slider(NumDast, "تعداد دست برای برد", {1, 7}, 7), Switch(Boolian, "سرس و نرس")};
}

FormControl ShelemScore() {
    FormControl score = Choice(NumDast, "امتیاز برد", Numbers({335, 665, 1000}));
    score.ChoicesWithFirstSwitch = Numbers({400, 800, 1200});
    return score;
}

/// The values are those of `GeneralKnowledgeTopics`.
FormControl QuizTopics() {
    FormControl topics = Choice(GenerList, "موضوع پرسش‌ها",
                                {{0, "اطلاعات عمومی"},
                                 {1, "تاریخ"},
                                 {2, "سرگرمی"},
                                 {3, "جغرافیا"},
                                 {4, "علم و فناوری"},
                                 {5, "هنر و ادبیات"},
                                 {6, "ورزش"}});
    topics.Kind = ControlKind::Multiple;
    topics.Maximum = (1 << topics.Choices.size()) - 1;
    return topics;
}

const std::vector<RoomFormLayout> kForms = {
    // Cards
    {"MakeHokmRoom", "hokm", 4, HokmControls()},
    {"RoomMakerHokm2n", "hokm2n", 2, HokmControls()},
    {"RoomMakerShelem",
     "shelem",
     4,
     {Switch(BoolianList, "بازی با جوکر"), Switch(BoolianList, "شروع با جوکر"), ShelemScore()}},
    {"RoomMakerPasur4Barg", "pasur4barg", 2, {Choice(NumDast, "تعداد دست", Numbers({1, 2, 3}))}},
    {"RoomMakerHearts", "hearts", 4, {Slider(NumDast, "امتیاز پایان بازی", {25, 200, 5}, 105), Friendly()}},
    {"RoomMakerUno", "uno", 16, {Rounds()}},

    // Boards
    {"RoomMakerChess",
     "chess",
     2,
     {Slider(NumDast, "زمان هر بازیکن (دقیقه)", {1, 30}, 10), Slider(Number, "پاداش هر حرکت (ثانیه)", {0, 30}, 0),
      Switch(Boolian, "چینش تصادفی (شطرنج ۹۶۰)")}},
    {"RoomMakerCheckers", "checkers", 2, {Rounds()}, AlwaysBoolian},
    {"RoomMakerAtallo", "atallo", 2, {Rounds()}, AlwaysBoolian},
    {"RoomMakerDot", "dot", 2, {Slider(NumDast, "خانه‌های هر ضلع", {4, 9}, 5)}},
    {"RoomMakerDomino", "domino", 2, {Choice(NumDast, "امتیاز برد", Numbers({100, 200})), Switch(Boolian, "بانک")}},
    {"RoomMakerBackgammon",
     "backgammon",
     2,
     {Choice(NumDast, "امتیاز مسابقه", {{0, "1"}, {1, "3"}, {2, "5"}})},
     AlwaysBoolian},
    {"RoomMakerLudu", "ludu", 4, {Switch(BoolianList, "مار و پله"), Switch(BoolianList, "بازی تیمی")}},
    {"RoomMakerMonopoly",
     "monopoly",
     4,
     {Slider(IntList, "پول آغاز بازی", {500, 3000, 100}, 1000),
      Slider(IntList, "دارایی لازم برای برد", {3000, 20000, 500}, 10000),
      // 0 is a game without a round limit.
      Slider(IntList, "تعداد دور (۰: بی‌پایان)", {0, 50, 1}, 0), Friendly()}},

    // Bluffing and hidden roles
    {"RoomMakerCoup",
     "coup",
     8,
     {Switch(BoolianList, "کودتا پلاس"), Switch(BoolianList, "نقش بازرس"), Switch(BoolianList, "نقش آنارشیست")}},
    {"RoomMakerRoreZared", "rorezared", 10, {Friendly()}},
    {"RoomMakerIronwarden", "ironwarden", 10, {Switch(Boolian, "خودکشی گشتابو")}},
    {"RoomMakerShadowCouncil", "shadowcouncil", 12, {Friendly()}},
    {"RoomMakerZodyak", "zodyak", 14, {Friendly()}},

    // Casual
    {"MakePhotoRoom", "photo", 2, {Choice(NumDast, "تعداد تصویرها", Numbers({20, 30}))}},
    {"RoomMakerFekreBekr", "fekr", 2, {Rounds()}, AlwaysBoolian},
    {"RoomMakerDebarna", "debarna", 10, {Slider(NumDast, "فاصلهٔ اعلام عددها (ثانیه)", {7, 15}, 10)}},
    {"RoomMakerQuiz",
     "quiz",
     20,
     {QuizTopics(), Slider(IntList, "تعداد پرسش‌ها", {5, 30}, 10), Friendly()}},
    {"RoomMakerJh", "jh", 20, {Rounds()}, AlwaysBoolian},
    {"RoomMakerSinger", "singer", 20, {Rounds()}, AlwaysBoolian},

    // Tables
    {"RoomMakerBilliard",
     "billiard",
     2,
     {Slider(IntList, "زمان هر نوبت (ثانیه)", {15, 90, 5}, 30), Switch(BoolianList, "حالت حرفه‌ای"),
      Switch(BoolianList, "بازی امتیازی")}},
    {"RoomMakerCarom",
     "carom",
     4,
     {Choice(GameType, "نوع بازی", {{0, "کلاسیک"}, {1, "پول"}, {2, "آزاد"}}),
      Slider(NumDast, "سقف امتیاز", {50, 300, 10}, 150), Friendly()}},
    {"RoomMakerAirSoccer",
     "airsoccer",
     4,
     {Slider(NumDast, "تعداد گل برای برد", {1, 10}, 3), Slider(IntList, "شوت در هر نوبت", {1, 3}, 1),
      Slider(IntList, "پاس در هر نوبت", {0, 5}, 3), Friendly()}},

    // Action
    {"RoomMakerArrowFell", "arrowfell", 8, {}},
    {"RoomMakerVurOvur",
     "vurovur",
     6,
     {Slider(NumDast, "سلامتی قلعه", {500, 10000, 500}, 2000), Switch(BoolianList, "کنترل سربازها"),
      Switch(BoolianList, "حالت کارگر")}},
    {"RoomMakerTank", "tank", 6, {Slider(NumDast, "زمان (دقیقه)", {1, 15}, 5), Friendly()}},
    {"RoomMakerZorv", "zorv", 10, {}, AlwaysBoolian},
};

}  // namespace

std::span<const RoomFormLayout> RoomFormLayouts() {
    return kForms;
}

const RoomFormLayout* FindRoomFormLayout(std::string_view roomType) {
    const auto found = std::ranges::find(kForms, roomType, &RoomFormLayout::RoomType);
    return found == kForms.end() ? nullptr : &*found;
}

}  // namespace pelmix
