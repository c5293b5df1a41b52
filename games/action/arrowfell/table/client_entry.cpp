#include "games/action/arrowfell/table/client_entry.h"

#include "games/action/arrowfell/descriptor.h"
#include "games/action/arrowfell/table/arrowfell_table.h"

namespace pelmix::arrowfell {
namespace {

constexpr char Rules[] =
    "کمانداران روی تپه‌ها روبه‌روی هم ایستاده‌اند و به نوبت تیر می‌اندازند. در نوبت خود کماندارتان را بگیرید و به عقب "
    "بکشید: هرچه بیشتر بکشید تیر تندتر می‌رود، و جهت کشیدن زاویه را تعیین می‌کند.\n\n"
    "تیری که به بالای بدن بخورد بیشتر جان می‌گیرد. تیر شفا جان کسی را که به او بخورد پر می‌کند. اگر میزبان اجازه "
    "بدهد، پیش از تیر انداختن می‌توانید راه بروید.\n\n"
    "آخرین گروهی که کسی از آن زنده بماند برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    return {
        .Game = Descriptor(),
        .Bank = {.Summary = "دو تا هشت نفره، بدون ربات", .Rules = Rules},
        .RegisterRecords = RegisterRecords,
        .Accepts = [](const AnyRecord& data) { return data.As<Net_ArrowfellData>() != nullptr; },
        .MakeTable = [](ClientCode& client) { return std::make_unique<ArrowfellTable>(client); },
        .Landscape = true,
    };
}

}  // namespace pelmix::arrowfell
