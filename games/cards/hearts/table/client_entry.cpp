/*
 * Describes Hearts to the client: its table class, its summary and rules text, its records, and
 * where the turn can be read.
 */
#include "games/cards/hearts/table/client_entry.h"

#include "games/cards/hearts/descriptor.h"
#include "games/cards/hearts/table/hearts_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::hearts {
namespace {

// Players read this text, so it has to agree with the rules code: three cards passed, no passing
// in each fourth round, and 26 to the others when one takes everything.
constexpr char Rules[] =
    "بیدل را چهار نفر، هر کس برای خودش، بازی می‌کنند.\n\n"
    "در آغاز هر دور سه برگ به بازیکن دیگری می‌دهید: به نفر بعدی، به نفر قبلی، به روبه‌رو، و دور چهارم بی‌جابه‌جایی.\n\n"
    "دارنده‌ی دوی گشنیز دست اول را شروع می‌کند. اگر از خال زمینه دارید باید همان را بازی کنید. تا دل شکسته نشده نمی‌توانید "
    "با دل یا بی‌بی پیک شروع کنید، و در دست اول دل و بی‌بی پیک بازی نمی‌شود.\n\n"
    "هر دل یک امتیاز و بی‌بی پیک سیزده امتیاز دارد. کسی که همه را بگیرد صفر می‌گیرد و بقیه هر کدام ۲۶. بازی وقتی تمام می‌شود "
    "که کسی به امتیاز پایان برسد؛ کمترین امتیاز برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry = MakeClientEntry<HeartsTable>(
        Descriptor(), {.Summary = "چهار نفره، هر کس برای خود", .Rules = Rules}, RegisterRecords);
    // The name must equal the one that HeartsTable gives its base class.
    entry.Turn = {.Table = "heartsTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::hearts
