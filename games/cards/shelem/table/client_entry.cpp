/*
 * Describes Shelem to the client: the table class, the summary and rules shown in Persian, the
 * records it reads and where the turn can be read.
 */
#include "games/cards/shelem/table/client_entry.h"

#include "games/cards/shelem/descriptor.h"
#include "games/cards/shelem/table/shelem_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::shelem {
namespace {

// The card points are written out by hand, so a change of the scoring needs this text changed too.
constexpr char Rules[] =
    "شلم را چهار نفر در دو تیم بازی می‌کنند و یارها روبه‌روی هم می‌نشینند. به هر نفر دوازده برگ می‌رسد.\n\n"
    "هر کس به نوبت تعهد می‌کند که تیمش دست‌کم چند امتیاز بگیرد، یا پاس می‌دهد. بالاترین تعهد حاکم می‌شود، برگ‌های "
    "وسط را برمی‌دارد و همان تعداد را زمین می‌گذارد. خال اولین برگی که حاکم بازی می‌کند حکم است.\n\n"
    "آس و ده هر کدام ده امتیاز، پنج پنج امتیاز و هر دست پنج امتیاز دارد. اگر تیم حاکم به تعهدش برسد امتیازهایش را "
    "می‌گیرد، وگرنه تعهد از امتیازش کم می‌شود.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry = MakeClientEntry<ShelemTable>(
        Descriptor(), {.Summary = "چهار نفره، دو به دو، با تعهد", .Rules = Rules}, RegisterRecords);
    // The name is the one that `ShelemTable` gives its base class; both must change together.
    entry.Turn = {.Table = "shelemTable", .Properties = {"myTurn", "bidding"}};
    return entry;
}

}  // namespace pelmix::shelem
