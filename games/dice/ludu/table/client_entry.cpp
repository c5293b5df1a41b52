/*
 * Describes Ludu for the client's list of games: it ties the table class to the descriptor, a
 * short summary, the rules text and the function that registers the game's records.
 */
#include "games/dice/ludu/table/client_entry.h"

#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/table/ludu_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::ludu {
namespace {

constexpr char Rules[] =
    "منچ برای دو تا چهار نفر است. در نوبت خود تاس بریزید؛ مهره فقط با ۶ از خانه بیرون می‌آید و ۶ یک نوبت دیگر "
    "هم می‌دهد.\n\n"
    "مهره‌ها یک دور کامل می‌زنند و از ستون رنگ خود به وسط می‌رسند؛ برای رسیدن به خانهٔ آخر عدد تاس باید دقیق "
    "باشد. مهره‌ای که روی مهرهٔ حریف بنشیند آن را به خانه برمی‌گرداند، مگر روی خانهٔ شروع خود حریف.\n\n"
    "با مار و پله، پله‌ها بالا می‌برند و مارها پایین؛ خانه‌های ستاره‌دار امن‌اند. در بازی تیمی چهار نفره، "
    "رنگ‌های روبه‌رو هم‌تیمی‌اند و با هم می‌برند.\n\n"
    "برای ریختن تاس و برای انتخاب مهره ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<LuduTable>(Descriptor(), {.Summary = "دو تا چهار نفره", .Rules = Rules}, RegisterRecords);
    // Both strings repeat names from LuduTable: the one its constructor hands to GameTable, and
    // its Q_PROPERTY myTurn. A rename there has to be made here too.
    entry.Turn = {.Table = "luduTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::ludu
