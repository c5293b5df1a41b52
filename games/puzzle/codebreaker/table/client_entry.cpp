/*
 * Builds the game's entry for the client, joining the shared descriptor to the table class, the
 * record registration and the Persian texts.
 */
#include "games/puzzle/codebreaker/table/client_entry.h"

#include "games/kit/table/client_entry.h"
#include "games/puzzle/codebreaker/descriptor.h"
#include "games/puzzle/codebreaker/table/codebreaker_table.h"

namespace pelmix::codebreaker {
namespace {

// The text states the numbers by hand: four colours of eight, twelve rows, sixty seconds. It has
// to change along with CodeLength, AllColors, Rows and TurnTime.
constexpr char Rules[] =
    "در آغاز بازی رمزی از چهار رنگ متفاوت، از میان هشت رنگ، پنهان می‌شود و دو بازیکن برای شکستن آن مسابقه می‌دهند. "
    "در هر دور هر بازیکن به نوبت چهار رنگ را می‌چیند و می‌فرستد؛ هر میخ سیاه یعنی رنگی درست در جای درست، هر میخ "
    "سفید یعنی رنگی درست در جای دیگر. میخ‌ها به ترتیب جایگاه نیستند.\n\n"
    "هر بازیکن دوازده ردیف دارد و از ردیف‌های حریف فقط میخ‌هایش را می‌بیند. پس از پایان هر دور، هر که رمز را شکسته "
    "باشد برنده است؛ اگر هر دو در یک دور یا هیچ‌کدام تا دور دوازدهم، بازی مساوی است. برای هر حدس شصت ثانیه وقت "
    "دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<fekrbekr_game_manager>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // These strings repeat the name given to GameTable and the property myTurn, so a renaming must
    // be made here too.
    entry.Turn = {.Table = "codeBreakerTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::codebreaker
