#include "games/casual/dedevov/table/client_entry.h"

#include "games/casual/dedevov/descriptor.h"
#include "games/casual/dedevov/table/dedevov_table.h"

namespace pelmix::dedevov {
namespace {

constexpr char Rules[] =
    "هر بازیکن کارتی ۵ در ۵ از عددهای ۱ تا ۷۵ دارد که خانهٔ وسط آن از اول پر است. عددها یکی‌یکی اعلام می‌شوند؛ اگر "
    "عدد اعلام‌شده روی کارت شماست، روی خانه‌اش بزنید.\n\n"
    "اولین کسی که یک ردیف، یک ستون یا یک قطر کامل را پر کند برنده است.";

}  // namespace

GameClientEntry ClientEntry() {
    return {
        .Game = Descriptor(),
        .Bank = {.Summary = "دو تا ده نفره", .Rules = Rules},
        .RegisterRecords = RegisterRecords,
        .Accepts = [](const AnyRecord& data) { return data.As<DedevovGame>() != nullptr; },
        .MakeTable = [](ClientCode& client) { return std::make_unique<DedevovTable>(client); },
    };
}

}  // namespace pelmix::dedevov
