/*
 * Gives the client what it needs to list the game and open its table: the descriptor, a short
 * summary, the Persian rules and the registration of records.
 */
#include "games/bluffing/rorezared/table/client_entry.h"

#include "games/bluffing/rorezared/descriptor.h"
#include "games/bluffing/rorezared/table/rorezared_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::rorezared {
namespace {

// clang-format off
constexpr char Rules[] =
    "پدرخوانده جعبه‌ای دارد با پانزده الماس و چند ژتون نقش. اول خودش تا پنج الماس برمی‌دارد، بعد جعبه دست به دست می‌چرخد و هر بازیکن پنهانی یا الماس برمی‌دارد و دزد می‌شود، یا یک ژتون: وفادار، مأمور اف‌بی‌آی یا سی‌آی‌ای، راننده یا قاتل. کسی که چیزی برندارد ولگرد است.\n\n"
    "بعد پدرخوانده نوبت صحبت را به بازیکن‌ها می‌دهد و به کسی که مشکوک است اتهام می‌زند. دزدی که پیدا شود الماس‌هایش را پس می‌دهد؛ پدرخوانده و وفادارها وقتی می‌برند که همهٔ الماس‌ها برگردد.\n\n"
    "اتهام به وفادار یک سیگار خرج دارد و بی سیگار، دزدها و ولگردها می‌برند. مأمور مخفیِ متهم تنها می‌برد، مگر آنکه قاتل پیش از گشتن او را بکشد. راننده با نفر بعد از خودش می‌برد.";
// clang-format on

}  // namespace

// Summary and Rules repeat numbers that rules.h holds as constants: 5 to 10 players, 15 diamonds
// and at most 5 for the godfather. Change the texts together with those constants.
GameClientEntry ClientEntry() {
    return MakeClientEntry<RoreZaredTable>(
        Descriptor(), {.Summary = "۵ تا ۱۰ نفر، صوتی، ربات می‌نشیند", .Rules = Rules},
        RegisterRecords);
}

}  // namespace pelmix::rorezared
