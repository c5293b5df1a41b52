/*
 * Builds the client's entry for the game from its descriptor, its table, its rules text and its
 * records.
 */
#include "games/board/dominoes/table/client_entry.h"

#include "games/board/dominoes/descriptor.h"
#include "games/board/dominoes/table/dominoes_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::dominoes {
namespace {

// The seven tiles and ten seconds are written out here, apart from HandSize and TurnTime, so a
// change to either needs a new text.
constexpr char Rules[] =
    "دومینو دو نفره است و هر بازیکن هفت مهره می‌گیرد. به نوبت مهره‌ای را کنار یکی از دو سر ردیف بگذارید که یکی از "
    "عددهایش با آن سر یکی باشد.\n\n"
    "اگر مهرهٔ جور نداشته باشید، در اتاقی که بانک دارد از بانک مهره برمی‌دارید، وگرنه نوبت به حریف می‌رسد. کسی که "
    "زودتر مهره‌هایش تمام شود، یا وقتی ردیف بسته شود کسی که جمع خال‌هایش کمتر است، جمع خال‌های حریف را امتیاز "
    "می‌گیرد.\n\n"
    "اولین کسی که به امتیاز برد اتاق برسد برنده است. برای هر حرکت ده ثانیه وقت دارید.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<DominoesTable>(Descriptor(), {.Summary = "دو نفره", .Rules = Rules}, RegisterRecords);
    // The table name must match the one DominoesTable gives its base.
    entry.Turn = {.Table = "dominoTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::dominoes
