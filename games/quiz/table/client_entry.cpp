/*
 * Describes the quiz to the client: its table, summary, rules text and record types.
 */
#include "games/quiz/table/client_entry.h"

#include "games/kit/table/client_entry.h"
#include "games/quiz/descriptor.h"
#include "games/quiz/table/quiz_table.h"

namespace pelmix::quiz {
namespace {

// The figures repeat values set in code: `SecondsPerQuestion`, the server's `AnswerShown`, and the
// one use each of `DeleteOption` and `Skip`. A change there needs one here.
constexpr char Rules[] =
    "همه یک پرسش را با چهار گزینه با هم می‌بینند و برای هر پرسش ده ثانیه وقت دارند.\n\n"
    "هر پاسخ درست یک امتیاز دارد و پاسخی که انتخاب شد دیگر عوض نمی‌شود. بعد از هر پرسش پاسخ درست سه ثانیه "
    "نشان داده می‌شود.\n\n"
    "هر بازیکن یک بار می‌تواند دو گزینهٔ نادرست را حذف کند و یک بار پاسخ درست را ببیند.\n\n"
    "در پایان، هر که بیشترین پاسخ درست را داشته باشد برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    return MakeClientEntry<QuizTable>(
        Descriptor(), {.Summary = "تا بیست نفر، ربات پاسخ نمی‌دهد", .Rules = Rules},
        RegisterRecords);
}

}  // namespace pelmix::quiz
