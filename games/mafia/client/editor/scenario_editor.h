// The page on which a new scenario is composed: a name, and a counter for every role.
#pragma once

#include <array>

#include "client/core/client_screen.h"
#include "games/mafia/client/editor/scenario_list.h"
#include "games/mafia/model/roles.h"
#include "platform/ui/list_model.h"

namespace pelmix {
class RoleCatalogue;
}

namespace pelmix::mafia {

class ScenarioEditor : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString senarioName MEMBER _senarioName NOTIFY changed)
    Q_PROPERTY(int column READ Column WRITE SetColumn NOTIFY changed)
    Q_PROPERTY(QList<int> columnCounts READ ColumnCounts NOTIFY changed)
    Q_PROPERTY(QString infoText READ InfoText NOTIFY changed)
    Q_PROPERTY(pelmix::KeyedListModel* rows READ Rows CONSTANT)

public:
    ScenarioEditor(ClientCode& client, ScenarioList& scenarios, const RoleCatalogue& roles);

    // The columns are the Mafia's roles, the citizens' and the independents'.
    int Column() const { return _column; }
    void SetColumn(int column);
    QList<int> ColumnCounts() const;
    QString InfoText() const;
    KeyedListModel* Rows() { return &_rows; }
    // Column by column.
    std::vector<Rolls> GetRollsFromUI() const;

    Q_INVOKABLE void SetCount(int roll, int count);
    Q_INVOKABLE void HelpOrInfo(int roll);
    Q_INVOKABLE void ShowSelectedRolls();
    Q_INVOKABLE void MakeSenario();

private:
    struct Row {
        Rolls RollName = Rolls::None;
        int Count = 0;
    };

    void OnShown() override;
    void Refresh();

    ScenarioList& _scenarios;
    const RoleCatalogue& _roles;
    QString _senarioName;
    int _column = 0;
    std::array<int, RollCount> _counts{};
    ListModel<Row> _rows{{"roll", &Row::RollName}, {"count", &Row::Count}};
};

}  // namespace pelmix::mafia
