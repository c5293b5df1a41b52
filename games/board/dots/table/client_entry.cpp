/*
 * Joins the shared descriptor with what the client alone needs: the texts for the player, the
 * table class and the records it reads.
 */
#include "games/board/dots/table/client_entry.h"

#include "games/board/dots/descriptor.h"
#include "games/board/dots/table/dots_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::dots {
namespace {

// The numbers in the text are written out by hand and have to follow `TurnSeconds` and
// `MistakesToLose` if those change.
constexpr char Rules[] =
    "در نقطه خط، بازیکن‌ها به نوبت میان دو نقطهٔ کنار هم یک خط می‌کشند: روی یک نقطه بزنید و بعد روی نقطهٔ کناری "
    "آن.\n\n"
    "کسی که ضلع چهارم یک خانه را بکشد آن خانه را می‌برد و دوباره بازی می‌کند. وقتی همهٔ خانه‌ها بسته شوند، هر که خانهٔ "
    "بیشتری دارد برنده است.\n\n"
    "برای هر خط یازده ثانیه وقت دارید؛ اگر وقت تمام شود یک خطا می‌گیرید و خطی برایتان کشیده می‌شود. با سه خطا از بازی "
    "بیرون می‌روید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<DotsTable>(Descriptor(), {.Summary = "دو تا پنج نفره", .Rules = Rules}, RegisterRecords);
    // The table name must be the one DotsTable gives its base class, and `myTurn` is the answer of
    // its MyTurn.
    entry.Turn = {.Table = "dotTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::dots
