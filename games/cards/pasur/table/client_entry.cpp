/*
 * Builds the entry through which the client lists the game and makes its table, with the Persian
 * rules text.
 */
#include "games/cards/pasur/table/client_entry.h"

#include "games/cards/pasur/descriptor.h"
#include "games/cards/pasur/table/pasur_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::pasur {
namespace {

constexpr char Rules[] =
    "پاسور را دو نفر بازی می‌کنند. هر کدام چهار برگ دارید و چهار برگ وسط است.\n\n"
    "با برگ عددی یا آس برگ‌هایی از وسط را بردارید که با آن یازده شود. بی‌بی یک بی‌بی و شاه یک شاه برمی‌دارد؛ سرباز "
    "همه‌ی برگ‌ها را جز بی‌بی و شاه.\n\n"
    "اگر همه‌ی وسط را بردارید سور کرده‌اید: پنج امتیاز. هفت خاج یا بیشتر هفت امتیاز، ده‌لو خشت سه، دولو خاج دو و هر "
    "سرباز و آس یک امتیاز دارد.\n\n"
    "برای هر حرکت ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<PasurTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // Both strings must follow a rename by hand: the first is the name PasurTable's constructor
    // gives GameTable, the second its `myTurn` property, and the compiler checks neither.
    entry.Turn = {.Table = "pasurTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::pasur
