// The lobby's operators screen: a panel a team with the operator kept for it and the favourite team's mark, and a
// team's operators to choose from, the locked ones marked and refused, with how many of them are open.
#pragma once

#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/screen.h"
#include "shooter/hud/operators.h"

namespace pelmix::shooter {
class ILobbyPreferences;
}

namespace pelmix {

// The lobby's store as the operators' rules read and write it.
class LobbyOperatorPreferences final : public shooter::Preferences {
public:
    explicit LobbyOperatorPreferences(shooter::ILobbyPreferences& store) : _store(store) {}
    bool Has(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override { SetString(key, {}); }

private:
    shooter::ILobbyPreferences& _store;
};

// A team's panel: the operator kept for the team, and whether the team is the favourite (else the button making it so).
struct zv_PSTeamUI {
    shooter::Team team = shooter::Team::Team1;
    int Operator = 0;
    bool Favourite = false;

    void SetUp(int info, shooter::Team forTeam, shooter::Team favourite) {
        Operator = info;
        team = forTeam;
        Favourite = forTeam == favourite;
    }
};

// An operator's card of a team's list: selected when the team keeps him, blocked while the account has not opened him.
struct zv_PSOperatorUI {
    int ID = 0;
    int Price = 0;
    bool Selected = false;
    bool isBlocked = false;

    void SetUp(const shooter::zv_PlayerSelectorInfo& info, int kept, bool blocked) {
        ID = info.ID;
        Price = info.Price();
        Selected = info.ID == kept;
        isBlocked = blocked;
    }
};

class zv_PlayerSelectorLobby : public Screen {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerSelectorLobby)
    QML_UNCREATABLE("")
    Q_PROPERTY(int window READ Window NOTIFY changed)
    Q_PROPERTY(QVariantList teams READ Teams NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ Cards NOTIFY changed)
    Q_PROPERTY(QString count READ Count NOTIFY changed)
    Q_PROPERTY(QVariantMap current READ Current NOTIFY changed)

public:
    // `teamNames`: Team1's and Team2's names; `templates` gives a template's body by its name.
    zv_PlayerSelectorLobby(Clock& clock, Executor& executor, shooter::zv_PlayerSelectorData data,
                           shooter::Preferences& store, std::function<shooter::OperatorAccess()> access,
                           std::array<std::string, 2> teamNames,
                           std::function<const JsonValue*(const std::string&)> templates);

    // 0 the teams' panels, 1 a team's operators.
    int Window() const { return _window; }
    QVariantList Teams() const;
    QVariantList Cards() const;
    // "{open}/{all}" of the shown team's list.
    QString Count() const { return _count; }
    // The operator shown large: the hovered card's, else the team's kept one.
    QVariantMap Current() const;

    Q_INVOKABLE void showTeam(int team);
    Q_INVOKABLE void back();
    // A card pressed: a locked one changes nothing (false).
    Q_INVOKABLE bool pick(int id);
    Q_INVOKABLE void hover(int id) {
        _hovered = id;
        emit changed();
    }
    Q_INVOKABLE void unhover() {
        _hovered = -1;
        emit changed();
    }
    Q_INVOKABLE void SetTeamFav(int team);

private:
    QVariantMap Figure(int id, shooter::Team team) const;
    int Kept(shooter::Team team) const;
    void Fill();

    shooter::zv_PlayerSelectorData _data;
    shooter::Preferences& _store;
    std::function<shooter::OperatorAccess()> _access;
    std::array<std::string, 2> _teamNames;
    std::function<const JsonValue*(const std::string&)> _templates;
    int _window = 0;
    shooter::Team _team = shooter::Team::Team1;
    // Team1's panel and Team2's, set up anew from the store whenever they are read.
    mutable std::array<zv_PSTeamUI, 2> TeamsUI;
    std::vector<zv_PSOperatorUI> _cards;
    QString _count;
    int _hovered = -1;
};

}  // namespace pelmix
