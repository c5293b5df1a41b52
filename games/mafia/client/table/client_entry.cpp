/*
 * Packs what the client needs to list and open this game into one GameClientEntry: the MafiaTable
 * screen type, the model's descriptor, a one-line summary and the rules text.
 */
#include "games/mafia/client/table/client_entry.h"

#include "games/kit/table/client_entry.h"
#include "games/mafia/client/table/table_screen.h"
#include "games/mafia/model/descriptor.h"

namespace pelmix::mafia {
namespace {

// clang-format off
constexpr char Rules[] =
    "هر بازیکن نقشی پنهان دارد: یا شهروند است یا مافیا. مافیاها یکدیگر را می‌شناسند، ولی شهروندان نه.\n\n"
    "روزها همه به نوبت صحبت می‌کنند و سپس رأی می‌دهند. هر که رأی کافی بیاورد از خود دفاع می‌کند و ممکن است از بازی بیرون برود.\n\n"
    "شب‌ها مافیا یک نفر را هدف می‌گیرد و نقش‌هایی مثل دکتر و کارآگاه با زدن روی صندلی‌ها از توانایی خود استفاده می‌کنند.\n\n"
    "شهر با بیرون کردن همهٔ مافیاها می‌برد و مافیا وقتی که به شمار شهروندان برسد. برای دیدن راهنمای نقش خود، روی نام آن بزنید.";
// clang-format on

}  // namespace

GameClientEntry ClientEntry() {
    // RegisterMafiaRecords is passed by name and not called here, so building the entry does not
    // itself register the records.
    return MakeClientEntry<MafiaTable>(Descriptor(), {.Summary = "۱۲ صندلی، صوتی، با ربات", .Rules = Rules},
                                       RegisterMafiaRecords);
}

}  // namespace pelmix::mafia
