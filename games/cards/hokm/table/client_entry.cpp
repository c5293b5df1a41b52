/*
 * Joins this game to the client: the shared template receives the descriptor, the card manager,
 * the texts and the registration of its records, and the entry then names the table and the
 * properties that tell of a turn.
 */
#include "games/cards/hokm/table/client_entry.h"

#include "games/cards/hokm/descriptor.h"
#include "games/cards/hokm/table/card_manager.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::hokm {
namespace {

// The seven tricks to a point, the scores of one to three and the ten seconds per move repeat what
// the server enforces, so a change there must be made here too.
constexpr char Rules[] =
    "حکم را چهار نفر در دو تیم بازی می‌کنند و یارها روبه‌روی هم "
    "می‌نشینند.\n\n"
    "حاکم با دیدن پنج برگ اولش خال حکم را انتخاب می‌کند و برگ اول را می‌اندازد. اگر از خال زمینه دارید باید همان را "
    "بازی کنید؛ وگرنه می‌توانید با حکم ببُرید یا برگ دیگری رد "
    "کنید.\n\n"
    "بالاترین حکم، و اگر حکمی نباشد بالاترین برگ خال زمینه، برنده است. تیمی که زودتر هفت بار ببرد یک امتیاز می‌گیرد. "
    "کُت دو امتیاز و حاکم‌کُت سه امتیاز دارد.\n\n"
    "برای هر حرکت ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<CardManager>(Descriptor(), {.Summary = "چهار نفره، دو به دو", .Rules = Rules}, RegisterRecords);
    entry.Turn = {.Table = "hokmTable", .Properties = {"myTurn", "choosingTrump"}};
    return entry;
}

}  // namespace pelmix::hokm
