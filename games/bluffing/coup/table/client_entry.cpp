/*
 * Registers the game's table with the client, together with its summary and the rules text shown
 * to players.
 */
#include "games/bluffing/coup/table/client_entry.h"

#include "games/bluffing/coup/descriptor.h"
#include "games/bluffing/coup/table/coup_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::coup {
namespace {

// The figures are written out by hand. Seven coins for a coup repeats the price in TurnAction, and
// ten seconds repeats `TimerSeconds`, so a change there has to be made here too.
constexpr char Rules[] =
    "هر بازیکن دو کارت پنهان و دو سکه دارد. در نوبت خود یک حرکت می‌کنید: درامد (یک سکه)، کمک خارجی (دو سکه)، یا "
    "حرکتی که ادعای داشتن یک کارت است: مالیات با خزانه‌دار، باج گیری با راهزن، سوقصد با آدمکش و تغییر کارت با "
    "دلال.\n\n"
    "دیگران می‌توانند ادعا را بپذیرند، با ادعای کارتی دیگر جلوی آن را بگیرند یا آن را به چالش بکشند. کسی که در چالش "
    "ببازد یک کارت از دست می‌دهد. با هفت سکه می‌توانید کودتا کنید که جلوی آن را نمی‌شود گرفت.\n\n"
    "بازیکنی که همهٔ کارت‌هایش را از دست بدهد از بازی بیرون می‌رود و آخرین بازیکن برنده است. برای هر تصمیم ده "
    "ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    return MakeClientEntry<CoupTable>(Descriptor(), {.Summary = "بلوف و چالش، دو تا هشت نفر", .Rules = Rules},
                                      RegisterRecords);
}

}  // namespace pelmix::coup
