/*
 * Builds the client's entry for chess from the shared descriptor, the lobby's summary, the rules
 * text and the function that registers the records, with ChessTable as the table to make.
 */
#include "games/board/chess/table/client_entry.h"

#include "games/board/chess/descriptor.h"
#include "games/board/chess/table/chess_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::chess {
namespace {

// The player is told here to castle by selecting the king and touching the rook, so this text has
// to agree with ChessTable::Touch.
constexpr char Rules[] =
    "شطرنج دو نفره است؛ سفید بازی را شروع می‌کند.\n\n"
    "مهره‌ای را لمس کنید تا خانه‌هایی که می‌تواند برود نشان داده شود، بعد خانهٔ مقصد را لمس کنید. برای قلعه رفتن، شاه "
    "را انتخاب کنید و رخ را لمس کنید. سربازی که به ردیف آخر برسد به وزیر، رخ، فیل یا اسب تبدیل می‌شود.\n\n"
    "کیش و مات برنده است. پات، تکرار حرکت‌ها و نبودن مهرهٔ کافی برای مات، بازی را مساوی می‌کند. هر بازیکن ساعت خودش را "
    "دارد و بعد از هر حرکت چند ثانیه به آن افزوده می‌شود؛ کسی که وقتش تمام شود می‌بازد.";

}  // namespace

GameClientEntry ClientEntry() {
    return MakeClientEntry<ChessTable>(
        Descriptor(), {.Summary = "دو نفره، با ساعت، ربات حرکت نمی‌کند", .Rules = Rules},
        RegisterRecords);
}

}  // namespace pelmix::chess
