// A scenario's roles in the shared list panel, each with its help.
#pragma once

#include <vector>

#include "protocol/mafia_scenario.h"

namespace pelmix {

class ClientCode;
class RoleCatalogue;

/// The catalogue must outlive the list. `info` stands above the roles.
void ShowRoleList(ClientCode& client, const RoleCatalogue& roles, const std::vector<Rolls>& rolls,
                  std::string emptyText, std::string info = {});
void ShowRoleHelp(ClientCode& client, const RoleCatalogue& roles, Rolls roll);

}  // namespace pelmix
