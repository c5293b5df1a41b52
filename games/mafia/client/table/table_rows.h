// Turns the table's state into the plain values that its view draws.
#pragma once

#include <QVariant>

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

QVariantMap DescribeSeat(const TableContext& ctx, const ProfileShower& seat);
// The phase, the floor and the viewer's own controls.
QVariantMap DescribeTable(const TableContext& ctx);
QVariantMap DescribeDialog(const TableState& table, const Dialog& dialog);
QVariantList DescribeChoices(const TableState& table, const std::vector<Choice>& choices);

}  // namespace pelmix::mafia
