/*
 * Turns a scenario's roles into rows of the shared list panel; a click on a row or on its button
 * opens that role's help as a timed notice.
 */
#include "client/lobby/role_list.h"

#include "client/core/client_code.h"
#include "client/lobby/role_catalogue.h"

namespace pelmix {

void ShowRoleList(ClientCode& client, const RoleCatalogue& roles, const std::vector<Rolls>& rolls,
                  std::string emptyText, std::string info) {
    PeopleListContent list{
        .Title = "نقش‌های سناریو", .EmptyText = std::move(emptyText), .Info = std::move(info)};
    for (const Rolls roll : rolls) {
        const std::string role(EnumName(roll));
        // The callback outlives this call and holds `client` and `roles` by reference, but `roll`
        // by value.
        const Callback explain = [&client, &roles, roll] { ShowRoleHelp(client, roles, roll); };
        // The key is the row's index, so a role that occurs twice in a scenario still gets two
        // distinct rows.
        list.Rows.push_back({.Key = std::to_string(list.Rows.size()),
                             .Name = roles.GetPersianRollName(role),
                             .IconUrl = roles.GetRollIcon(role),
                             .OnClick = explain,
                             .Buttons = {{"قابلیت", explain}}});
    }
    client.ShowPeopleList(std::move(list));
}

void ShowRoleHelp(ClientCode& client, const RoleCatalogue& roles, Rolls roll) {
    constexpr float AbilitySeconds = 120;
    const std::string role(EnumName(roll));
    client.TimerWindowseOpen(roles.GetRollAbility(role), AbilitySeconds, roles.GetRollIcon(role));
}

}  // namespace pelmix
