/*
 * Checks, without drawing a window, which roles the editor's three columns offer and how the
 * counts set in them become an ordered role list and a summary line.
 */
#include "games/mafia/client/editor/scenario_editor.h"

#include <gmock/gmock.h>

#include "games/mafia/client/editor/scenario_rules.h"
#include "games/mafia/client/roles/roles_for_views.h"
#include "testing/client/offline_client.h"

namespace pelmix::mafia {
namespace {

TEST(ScenarioEditor, OffersEveryRoleButTheModeratorSideBySide) {
    OfflineClient app;
    ScenarioList scenarios(app.Client.Config.DataPath);
    LobbyRoles roles;
    ScenarioEditor editor(app.Client, scenarios, roles);
    editor.Show();

    std::vector<int> offered;
    for (int column = 0; column < 3; ++column) {
        editor.SetColumn(column);
        for (int row = 0; row < editor.Rows()->rowCount(); ++row)
            offered.push_back(
                editor.Rows()->data(editor.Rows()->index(row), editor.Rows()->roleNames().key("roll")).toInt());
    }
    // Two values of the enum are not offered; God is one of them.
    EXPECT_EQ(std::ssize(offered), RollCount - 2);
    EXPECT_THAT(offered, testing::Not(testing::Contains(static_cast<int>(Rolls::God))));

    for (const Rolls roll : {Rolls::Doctor, Rolls::Zudiak, Rolls::Doctor, Rolls::Godfather}) {
        // SetCount takes a total, not a step, so the present count is read first: the second
        // Doctor sets 2.
        editor.SetCount(static_cast<int>(roll), GetCountOfRoll(roll, editor.GetRollsFromUI()) + 1);
    }
    // A negative count must add nothing: Sniper is missing from the list below.
    editor.SetCount(static_cast<int>(Rolls::Sniper), -1);
    // The roles come out mafia, citizens, independents, whatever order they were set in.
    EXPECT_THAT(editor.GetRollsFromUI(),
                testing::ElementsAre(Rolls::Godfather, Rolls::Doctor, Rolls::Doctor, Rolls::Zudiak));
    EXPECT_EQ(editor.InfoText(), "شهروند: 2 مافیا: 1 مستقل: 1 کلیک کنید");
}

}  // namespace
}  // namespace pelmix::mafia
