/*
 * Ties the table class to the game's descriptor, lobby summary, rules text and record
 * registration, and returns them as one client entry.
 */
#include "games/board/airsoccer/table/client_entry.h"

#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/records.h"
#include "games/board/airsoccer/table/airsoccer_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::airsoccer {
namespace {

// The limits of 15 seconds, the five discs and the five formations are written out in words, so a
// change to any of them must be made here by hand too.
constexpr char Rules[] =
    "فوتبال روی میز، یک نفر در برابر یک نفر یا دو نفر در برابر دو نفر. هر تیم پنج مهره دارد و با ضربه زدن به آن‌ها "
    "توپ را به سمت دروازهٔ حریف می‌فرستد.\n\n"
    "اول کاپیتان هر تیم در ۱۵ ثانیه یکی از پنج ترکیب را انتخاب می‌کند. در نوبت خود یکی از مهره‌های تیمتان را بگیرید و "
    "مثل تیرکمان به عقب بکشید؛ هر چه بیشتر بکشید ضربه محکم‌تر است و خط‌چین مسیر برخورد را نشان می‌دهد.\n\n"
    "اگر مهره توپ را بزند و توپ کنار یکی از هم‌تیمی‌ها بایستد، پاس حساب می‌شود و نوبت با شما می‌ماند. برای هر نوبت "
    "۱۵ ثانیه وقت دارید. تیمی که زودتر به تعداد گل تعیین‌شده برسد برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry =
        MakeClientEntry<AirSoccerTable>(Descriptor(), {.Summary = "دو یا چهار نفره", .Rules = Rules}, RegisterRecords);
    // `myTurn` is named as a string and must match the table's property; the compiler won't catch
    // a rename.
    entry.Turn = {.Table = "airsoccerTable", .Properties = {"myTurn"}};
    return entry;
}

}  // namespace pelmix::airsoccer
