/*
 * Builds the client's entry for monopoly from its descriptor, its table class, its Persian summary
 * and rules, and the same RegisterRecords that the server's entry uses.
 */
#include "games/board/monopoly/table/client_entry.h"

#include "games/board/monopoly/descriptor.h"
#include "games/board/monopoly/records.h"
#include "games/board/monopoly/table/monopoly_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::monopoly {
namespace {

constexpr char Rules[] =
    "در نوبت خود تاس بیندازید و مهره را جلو ببرید. روی ملکی که صاحب ندارد می‌توانید آن را بخرید؛ روی ملک دیگران "
    "اجاره می‌دهید.\n\n"
    "با داشتن همهٔ ملک‌های یک رنگ می‌توانید در آن‌ها خانه بسازید. خانهٔ شانس، زندان و خانهٔ تبادل هم هست.\n\n"
    "هر که به ثروت هدف برسد یا تنها بازیکن باقی‌مانده باشد برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<MonopolyTable>(Descriptor(), {.Summary = "دو تا چهار نفره", .Rules = Rules}, RegisterRecords);
    // MonopolyTable gives this same table name to GameTable, so a rename has to reach both.
    entry.Turn = {.Table = "monopolyTable", .Properties = {"turnState"}};
    return entry;
}

}  // namespace pelmix::monopoly
