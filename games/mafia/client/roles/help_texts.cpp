/*
 * Turns a role into the help text shown to the player. The role is searched for in the citizens',
 * the mafia's and the outsiders' tables in turn, and the first entry found is laid out line by
 * line under a headline built from its group and Persian name.
 */
#include "games/mafia/client/roles/help_texts.h"

#include <algorithm>

#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/client/roles/look_up.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {
namespace {

constexpr std::pair<Group, std::string_view> Teams[] = {
    {Group::Citizen, "🟢 تیم: شهروندان"},
    {Group::Mafia, "🔴 تیم: مافیا"},
    {Group::Group3, "🟡 تیم: مستقل"},
    {Group::Gorgine, "🟣 تیم: گرگینه"},
};

std::string HeadLine(Rolls roll) {
    if (roll == Rolls::God) return "⚪ نقش: ناظر (گاد)";
    if (roll == Rolls::Supporter) return "🟡 نقش مستقل: طرفدار (Supporter)";
    // A group missing from `Teams` leaves the part before the bar empty instead of failing.
    return std::string(LookUp(Teams, GetRollGroup(roll), "")) +
           " | نقش: " + std::string(Trim(GetPersianRollName(roll)));
}

std::string Compose(const RollHelp& help) {
    std::vector<std::string> lines{HeadLine(help.Roll), std::string(help.Summary)};
    lines.emplace_back(help.HasAbility ? "📌 قابلیتها:" : "📌 وظیفه شما:");
    // Each line of `Points` becomes its own bullet, so three lines give three bullets.
    for (const std::string& point : Split(help.Points, "\n")) lines.push_back("• " + point);
    lines.emplace_back("🎮 نحوه استفاده:");
    lines.emplace_back(help.Usage);
    return Join(lines, "\n");
}

}  // namespace

std::string GetRollAbility(Rolls roll) {
    if (roll == Rolls::None) return "نقشی برای شما تعیین نشده است. لطفاً منتظر بمانید تا بازی شروع شود.";
    for (const std::span<const RollHelp> side : {CitizenHelp(), MafiaHelp(), OutsiderHelp()}) {
        const auto help = std::ranges::find(side, roll, &RollHelp::Roll);
        if (help != side.end()) return Compose(*help);
    }
    // A value that no table holds gives an empty text.
    return {};
}

}  // namespace pelmix::mafia
