/*
 * Builds the client's entry for photo pairs from the shared descriptor, the table class and the
 * Persian texts.
 */
#include "games/memory/photo/table/client_entry.h"

#include "games/kit/table/client_entry.h"
#include "games/memory/photo/descriptor.h"
#include "games/memory/photo/table/photo_table.h"

namespace pelmix::photo {
namespace {

constexpr char Rules[] =
    "حدس تصویر دو نفره است. کارت‌ها رو به پایین چیده شده‌اند و از هر تصویر دو کارت هست.\n\n"
    "در نوبت خود دو کارت را برگردانید: اگر تصویرشان یکی باشد جفت را می‌برید و دوباره بازی می‌کنید، وگرنه کارت‌ها "
    "برمی‌گردند و نوبت به حریف می‌رسد.\n\n"
    "ساعت هر بازیکن فقط در نوبت خودش کم می‌شود. وقتی همهٔ جفت‌ها پیدا شوند، هر که جفت بیشتری دارد برنده است و با "
    "جفت برابر، هر که وقت بیشتری دارد. اگر ساعت کسی تمام شود، او بازنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<PhotoTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // Both names are plain strings that must match PhotoTable: the name its constructor gives
    // GameTable, and its `myTurn` property. The compiler does not catch a difference.
    entry.Turn = {.Table = "photoTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::photo
