/*
 * Builds the game's entry for the client from its descriptor, a Persian summary and rules text,
 * and the function that registers its records, with the kit supplying the rest.
 */
#include "games/casual/dedevov/table/client_entry.h"

#include "games/casual/dedevov/descriptor.h"
#include "games/casual/dedevov/table/dedevov_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::dedevov {
namespace {

constexpr char Rules[] =
    "هر بازیکن کارتی ۵ در ۵ از عددهای ۱ تا ۷۵ دارد که خانهٔ وسط آن از اول پر است. عددها یکی‌یکی اعلام می‌شوند؛ اگر "
    "عدد اعلام‌شده روی کارت شماست، روی خانه‌اش بزنید.\n\n"
    "اولین کسی که یک ردیف، یک ستون یا یک قطر کامل را پر کند برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<DedevovTable>(Descriptor(), {.Summary = "دو تا ده نفره", .Rules = Rules}, RegisterRecords);
    // Both names are plain strings that must match DedevovTable: the name its constructor gives to
    // GameTable, and its `calls` property, which grows with each call.
    entry.Turn = {.Table = "dedevovTable", .Properties = {"calls"}};
    return entry;
}

}  // namespace pelmix::dedevov
