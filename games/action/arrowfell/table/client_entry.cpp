/*
 * Puts together what the client needs to offer the game: the descriptor, a Persian summary and
 * rules text, the table type and the hook that registers its records. The generic maker fills the
 * entry, and the orientation is then changed on the result.
 */
#include "games/action/arrowfell/table/client_entry.h"

#include "games/action/arrowfell/descriptor.h"
#include "games/action/arrowfell/table/arrowfell_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::arrowfell {
namespace {

// Adjacent literals join into one string, and the double line breaks part its paragraphs.
constexpr char Rules[] =
    "کمانداران روی تپه‌ها روبه‌روی هم ایستاده‌اند و به نوبت تیر می‌اندازند. در نوبت خود کماندارتان را بگیرید و به عقب "
    "بکشید: هرچه بیشتر بکشید تیر تندتر می‌رود، و جهت کشیدن زاویه را تعیین می‌کند.\n\n"
    "تیری که به بالای بدن بخورد بیشتر جان می‌گیرد. تیر شفا جان کسی را که به او بخورد پر می‌کند. اگر میزبان اجازه "
    "بدهد، پیش از تیر انداختن می‌توانید راه بروید.\n\n"
    "آخرین گروهی که کسی از آن زنده بماند برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry = MakeClientEntry<ArrowfellTable>(
        Descriptor(), {.Summary = "دو تا هشت نفره، ربات تیر نمی‌زند", .Rules = Rules},
        RegisterRecords);
    // The hills are drawn with the phone on its side.
    entry.Landscape = true;
    return entry;
}

}  // namespace pelmix::arrowfell
