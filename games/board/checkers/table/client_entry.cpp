/*
 * Builds the client's entry for checkers out of the shared descriptor, the summary and rules texts
 * and the record registration, with CheckersTable as the table type.
 */
#include "games/board/checkers/table/client_entry.h"

#include "games/board/checkers/descriptor.h"
#include "games/board/checkers/table/checkers_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::checkers {
namespace {

// The limit of three captures and the ten seconds stand here as prose, so they must change
// together with the rules and the server's timer.
constexpr char Rules[] =
    "چکرز دو نفره است و مهرهٔ سیاه بازی را شروع می‌کند. مهره‌ها روی خانه‌های تیره یک خانه به جلو و مورب می‌روند.\n\n"
    "اگر بتوانید مهرهٔ حریف را بزنید، زدن اجباری است: از روی آن بپرید و اگر باز هم می‌شود، تا سه مهره پشت سر هم "
    "بزنید. مهره‌ای که به ردیف آخر برسد شاه می‌شود و به عقب هم می‌رود.\n\n"
    "کسی که همهٔ مهره‌هایش را از دست بدهد یا حرکتی نداشته باشد می‌بازد. برای هر حرکت ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<CheckersTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // `myTurn` is given as a string, so it must stay spelled as in CheckersTable's Q_PROPERTY.
    entry.Turn = {.Table = "checkersTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::checkers
