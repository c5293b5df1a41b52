// What the table does for each of the server's action codes. A code without a row is ignored.
#pragma once

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

void GetAdditionalActionFromServer(TableContext& ctx, const MiniMafiaAction& action);

}  // namespace pelmix::mafia
