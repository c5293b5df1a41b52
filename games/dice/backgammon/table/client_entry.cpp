/*
 * Builds the entry through which the client offers backgammon: its table type, its descriptor, a
 * Persian summary and rules text, and the registration of its records.
 */
#include "games/dice/backgammon/table/client_entry.h"

#include "games/dice/backgammon/descriptor.h"
#include "games/dice/backgammon/table/backgammon_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::backgammon {
namespace {

constexpr char Rules[] =
    "تخته نرد دو نفره است و سفید بازی را شروع می‌کند. در نوبت خود تاس بریزید و مهره‌ها را به اندازهٔ هر تاس جلو "
    "ببرید؛ جفت تاس چهار حرکت دارد.\n\n"
    "مهرهٔ تنهای حریف را می‌توانید بزنید و او باید آن را از وسط دوباره وارد کند. وقتی همهٔ مهره‌ها در خانه باشند "
    "بیرون بردن شروع می‌شود. کسی که زودتر همهٔ مهره‌ها را بیرون ببرد دست را می‌برد.\n\n"
    "برای ریختن تاس و برای هر حرکت ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<BackgammonTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // Both strings must match the table's code: the name its constructor passes to GameTable, and
    // the Q_PROPERTY myTurnState.
    entry.Turn = {.Table = "backgammonTable", .Properties = {"myTurnState"}};
    return entry;
}

}  // namespace pelmix::backgammon
