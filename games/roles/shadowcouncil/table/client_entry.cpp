/*
 * Builds the client's entry for this game by handing MakeClientEntry the table class as template
 * argument, the descriptor, a Persian summary and rules text, and the function that registers the
 * records. The rules are plain prose: no code here reads the numbers in them, so a change of the
 * game's limits has to be carried into the text by hand.
 */
#include "games/roles/shadowcouncil/table/client_entry.h"

#include "games/kit/table/client_entry.h"
#include "games/roles/shadowcouncil/descriptor.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"

namespace pelmix::shadowcouncil {
namespace {

// clang-format off
constexpr char Rules[] =
    "بازیکن‌ها به دو حزب تقسیم می‌شوند: لیبرال‌ها که بیشترند، و فاشیست‌ها که رهبرشان هم در میان آن‌هاست. فاشیست‌ها یکدیگر را می‌شناسند؛ لیبرال‌ها هیچ‌کس را.\n\n"
    "هر دور یک رئیس‌جمهور صدراعظمی نامزد می‌کند، بازیکن‌ها درباره‌اش صحبت می‌کنند و رأی می‌دهند. دولتی که رأی بیاورد از سه کارت قانون، یکی را تصویب می‌کند. سه دولتِ ردشده پشت سر هم، آشوب می‌آورد و کارت رو آمده خودبه‌خود تصویب می‌شود.\n\n"
    "لیبرال‌ها با پنج قانون لیبرال یا اعدام رهبر می‌برند. فاشیست‌ها با شش قانون فاشیستی، یا وقتی پس از سه قانون فاشیستی رهبرشان صدراعظم شود. بعضی قانون‌های فاشیستی به رئیس‌جمهور قدرتی می‌دهند: دیدن کارت‌ها، بررسی حزب یک نفر، انتخاب رئیس‌جمهور بعدی یا اعدام.";
// clang-format on

}  // namespace

GameClientEntry ClientEntry() {
    return MakeClientEntry<ShadowCouncilTable>(
        Descriptor(), {.Summary = "۵ تا ۱۰ نفر، ربات فقط می‌نشیند", .Rules = Rules},
        RegisterRecords);
}

}  // namespace pelmix::shadowcouncil
