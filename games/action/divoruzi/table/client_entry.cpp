/*
 * Builds the game's entry for the client's list from its table class, descriptor, texts and record
 * registration, then marks it as landscape.
 */
#include "games/action/divoruzi/table/client_entry.h"

#include "games/action/divoruzi/descriptor.h"
#include "games/action/divoruzi/records.h"
#include "games/action/divoruzi/table/divoruzi_table.h"
#include "games/kit/table/client_entry.h"

namespace pelmix::divoruzi {
namespace {

// The placing limits told here, the near third for traps and the own half for point attacks, are
// the ones TouchBoard checks, so both change together.
constexpr char Rules[] =
    "دو تیم، هر کدام با یک قلعه در سر سه مسیر. پیش از نبرد پنج کارت برمی‌دارید: سرباز، معجون، حملهٔ نقطه‌ای یا "
    "تله. در نبرد طلا کم‌کم جمع می‌شود؛ کارتی را که طلایش را دارید بزنید و روی یک مسیر بگذارید.\n\n"
    "سربازها در مسیر پیش می‌روند و با دشمن می‌جنگند. تله را فقط در یک‌سوم نزدیک قلعهٔ خودتان و حملهٔ نقطه‌ای را "
    "در نیمهٔ خودتان می‌شود گذاشت. در حالت کارگر، کارگرها درآمد تیم را بالا می‌برند.\n\n"
    "تیمی که قلعهٔ حریف را فرو بریزد برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    GameClientEntry entry = MakeClientEntry<DivOruziTable>(
        Descriptor(), {.Summary = "دو تا شش نفره، بدون ربات", .Rules = Rules}, RegisterRecords);
    // The battle is played with the phone on its side.
    entry.Landscape = true;
    return entry;
}

}  // namespace pelmix::divoruzi
