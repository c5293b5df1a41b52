/*
 * Describes the game to the client: its table class, its summary and rules text, and the
 * properties that tell of a turn.
 */
#include "games/cards/hokm2/table/client_entry.h"

#include "games/cards/hokm2/descriptor.h"
#include "games/cards/hokm2/table/hokm2_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::hokm2 {
namespace {

// The numbers in this text repeat the constants in rules.h and the scoring in PlayCard, so they
// must change together.
constexpr char Rules[] =
    "حکم دونفره را دو نفر با پنجاه برگ بازی می‌کنند. به هر کدام پنج برگ می‌رسد و حاکم از روی آن‌ها حکم را انتخاب "
    "می‌کند.\n\n"
    "هر کس دو برگ از پنج برگش را می‌سوزاند. بعد در هر دور دو برگ به هر نفر پیشنهاد می‌شود: برگ رو را نگه می‌دارید یا "
    "برگ پشت‌و‌رو را برمی‌دارید، تا دست سیزده‌برگی شود.\n\n"
    "اگر از خال زمینه دارید باید همان را بازی کنید. هر کس زودتر هفت دست ببرد امتیاز می‌گیرد؛ کُت دو امتیاز و "
    "حاکم‌کُت سه امتیاز دارد.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<Hokm2Table>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // The table name is the one that Hokm2Table gives its base class.
    entry.Turn = {.Table = "hokm2Table", .Properties = {"myTurn", "choosingTrump", "drawing", "discarding"}};
    return entry;
}

}  // namespace pelmix::hokm2
