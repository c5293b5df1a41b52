/*
 * Builds the table's entry for Uno, joining the shared descriptor and record registration to
 * UnoTable and its Persian texts.
 */
#include "games/cards/uno/table/client_entry.h"

#include "games/cards/uno/descriptor.h"
#include "games/cards/uno/table/uno_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::uno {
namespace {

// The text states rules that the code keeps elsewhere, such as the hand of seven in HandSize, so
// the two must change together.
constexpr char Rules[] =
    "هر بازیکن هفت برگ دارد. روی برگ وسط برگی هم‌رنگ یا هم‌عدد بگذارید؛ برگ وحشی روی هر برگی می‌نشیند و رنگ بعدی را "
    "شما انتخاب می‌کنید.\n\n"
    "+۲ و +۴ بازیکن بعدی را وادار به برداشتن می‌کنند، مگر این‌که او هم +۲ یا +۴ بگذارد. برگ رد نوبت بعدی را می‌سوزاند "
    "و برگ برگشت جهت بازی را عوض می‌کند.\n\n"
    "اگر برگی برای بازی ندارید یک برگ برمی‌دارید. اولین کسی که برگ‌هایش تمام شود برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<UnoTable>(Descriptor(), {.Summary = "دو تا شانزده نفر", .Rules = Rules}, RegisterRecords);
    // Table and property are given as plain strings, so the compiler does not notice if either is
    // renamed.
    entry.Turn = {.Table = "unoTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::uno
