// Applies one of the server's states to the table.
#pragma once

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

void DataFromServerReciver(TableContext& ctx, const MafiaGameDataForClinet& state);

// `data` holds "role|user id|score;" for every seat. A malformed item leaves the list empty.
void ShowAllRollsAfterEndGame(TableContext& ctx, const std::string& data, const std::string& winnerLine = {});

}  // namespace pelmix::mafia
