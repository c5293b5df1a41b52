/*
 * Passes the table's `changed` on as the part's own and reads the role from the table, keeping no
 * copy.
 */
#include "games/kit/table/table_part.h"

#include "games/kit/table/game_table.h"

namespace pelmix {

TablePart::TablePart(GameTable& table) : QObject(&table), _table(table) {
    connect(&table, &GameTable::changed, this, &TablePart::changed);
}

bool TablePart::IsSpectator() const {
    return _table.IsSpectator();
}

}  // namespace pelmix
