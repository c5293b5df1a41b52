/*
 * Builds the entry under which the client lists IW, handing the kit the descriptor, the Persian
 * summary and rules, and the record registration that go with IWTable.
 */
#include "games/roles/iw/table/client_entry.h"

#include "games/kit/table/client_entry.h"
#include "games/roles/iw/descriptor.h"
#include "games/roles/iw/table/iw_table.h"

namespace pelmix::iw {
namespace {

// Three paragraphs, parted by blank lines: the sides, the course of play, and how each side wins.
// The text is written by hand, so a change to the deal or to CheckEndGame needs the matching
// change here.
constexpr char Rules[] =
    "ده بازیکن در دو گروه بازی می‌کنند: گروه نجات (خلبان، دکتر، کرتیس، دو پارتیزان و کسلر) و گشتاپو (راینهارت و "
    "گشتاپو)؛ دو مشتری بی‌طرف‌اند. کسلر در ظاهر از گروه نجات است اما برای گشتاپو بازی می‌کند.\n\n"
    "روز اول هر کس خودش را معرفی می‌کند. از روز دوم هر بازیکن در نوبت صحبت خود می‌تواند شلیک کند، کسی را به اتاق "
    "۰۹۰۰ ببرد یا به شنونده‌ای که دست بلند کرده چالش بدهد. شب‌ها همه رأی می‌دهند و کسی که بیشترین رأی را بیاورد "
    "بیرون می‌رود؛ راینهارت هم می‌تواند نقش یک نفر را حدس بزند.\n\n"
    "گروه نجات وقتی می‌برد که گشتاپوها و کسلر همه بیرون بروند، و گشتاپو وقتی که از گروه نجات جز خلبان کسی نماند. "
    "وقتی سه نفر بمانند، سؤال آخر (کی آس) برنده را معلوم می‌کند.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<IWTable>(Descriptor(), {.Summary = "ده نفر، صوتی، بدون ربات", .Rules = Rules}, RegisterRecords);
    // Its clock times the speeches, the nights and the votes of the whole table.
    entry.PhasedTurns = true;
    return entry;
}

}  // namespace pelmix::iw
