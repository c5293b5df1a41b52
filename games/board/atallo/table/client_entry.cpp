/*
 * Joins the table type, the summary and the rules text into the client's entry for the game.
 */
#include "games/board/atallo/table/client_entry.h"

#include "games/board/atallo/descriptor.h"
#include "games/board/atallo/table/atallo_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::atallo {
namespace {

// The last sentence gives the ten seconds of `TurnTime` in words, so the two must change together.
constexpr char Rules[] =
    "آتالو دو نفره است و مهرهٔ سیاه شروع می‌کند. مهره‌تان را جایی بگذارید که یک ردیف از مهره‌های حریف را، در هر "
    "جهتی، میان آن و یکی دیگر از مهره‌های خودتان ببندد؛ مهره‌های بسته شده رنگ شما را می‌گیرند.\n\n"
    "اگر جایی برای گذاشتن نداشته باشید نوبت به حریف می‌رسد. وقتی صفحه پر شود یا هیچ‌کدام حرکتی نداشته باشید، هر که "
    "مهرهٔ بیشتری دارد برنده است. برای هر حرکت ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<AtalloTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // These names must match the one `AtalloTable` gives its base and its `myTurn` property.
    entry.Turn = {.Table = "atalloTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::atallo
