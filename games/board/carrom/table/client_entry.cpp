/*
 * Joins carrom's descriptor, its Persian summary and rules text and its record registration to
 * CarromTable in the one entry that the client is given.
 */
#include "games/board/carrom/table/client_entry.h"

#include "games/board/carrom/descriptor.h"
#include "games/board/carrom/table/carrom_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::carrom {
namespace {

// The points (5, 20, 10 and 50) and the 30 seconds are plain text here, so a change to those rules
// has to be repeated in this string.
constexpr char Rules[] =
    "دو یا چهار نفر در دو تیم بازی می‌کنند؛ هم‌تیمی‌ها روبه‌روی هم می‌نشینند. در نوبتتان مهرهٔ زننده را با دستهٔ پایین "
    "صفحه روی خط خودتان جابه‌جا کنید، بعد از روی آن به عقب بکشید و رها کنید: هرچه بیشتر بکشید، ضربه محکم‌تر است.\n\n"
    "کلاسیک: هر تیم مهره‌های رنگ خودش را در چاله می‌اندازد و تیمی که زودتر همه را بیندازد می‌برد. مهرهٔ قرمز (ملکه) "
    "۵ امتیاز دارد و باید در ضربهٔ بعد با یک مهرهٔ خودی در همان چاله پوشانده شود. افتادن زننده یا مهرهٔ حریف خطاست "
    "و یک مهرهٔ خودتان برمی‌گردد.\n\n"
    "پول: مثل کلاسیک، بدون ملکه.\n\n"
    "آزاد: هر مهره‌ای را می‌شود انداخت؛ مهرهٔ روشن ۲۰، مهرهٔ تیره ۱۰ و ملکه ۵۰ امتیاز دارد. تیمی که زودتر به سقف "
    "امتیاز برسد و از حریف جلوتر باشد می‌برد.\n\n"
    "هر نوبت ۳۰ ثانیه است؛ اگر مهره‌ای بیندازید و خطا نکنید، دوباره نوبت شماست.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry = MakeClientEntry<CarromTable>(
        Descriptor(), {.Summary = "دو یا چهار نفره، دو تیم", .Rules = Rules}, RegisterRecords);
    // The string has to match the `aiming` Q_PROPERTY of CarromTable; the compiler does not check
    // it.
    entry.Turn = {.Table = "carromTable", .Properties = {"aiming"}};
    return entry;
}

}  // namespace pelmix::carrom
