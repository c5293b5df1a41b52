/*
 * Ties BilliardTable to the game's descriptor, its Persian summary and rules, and the registration
 * of its records, and returns them as one entry, built anew on each call.
 */
#include "games/billiard/table/client_entry.h"

#include "games/billiard/descriptor.h"
#include "games/billiard/records.h"
#include "games/billiard/table/billiard_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::billiard {
namespace {

// Adjacent literals join into one string, so a line that breaks within a paragraph must keep its
// trailing space.
constexpr char Rules[] =
    "بیلیارد دو نفره است. در نوبت خود چوب را با کشیدن انگشت روی میز بچرخانید، نوار قدرت را پایین بکشید و رها "
    "کنید تا ضربه زده شود. با دکمهٔ نقطهٔ ضربه می‌توانید به توپ سفید پیچ بدهید.\n\n"
    "در بازی هشت‌توپ، یکی توپ‌های تک‌رنگ و دیگری توپ‌های راه‌راه را می‌اندازد و برندهٔ بازی کسی است که پس از "
    "گروه خود، توپ ۸ را در جیبی که اعلام کرده بیندازد. اگر توپ سفید در جیب بیفتد یا به توپی نخورد، حریف توپ "
    "سفید را هر جا بخواهد می‌گذارد.\n\n"
    "در حالت حرفه‌ای پیش از هر ضربه توپ و جیب را اعلام می‌کنید. در بازی امتیازی هر توپ امتیاز خود را دارد و "
    "کسی که امتیاز بیشتری بگیرد می‌برد.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<BilliardTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // The property is named by text: renaming myTurn in BilliardTable means changing it here too.
    entry.Turn = {.Table = "billiardTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::billiard
