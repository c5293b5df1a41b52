// One viewer with the real controller and panels, at a real game server on the virtual clock.
#pragma once

#include "games/mafia/client/controller/mafia_game_manager.h"
#include "games/mafia/client/panels/role_panels.h"
#include "games/mafia/server/testing/table.h"
#include "testing/client/offline_client.h"

namespace pelmix::mafia {

class SeatedPlayer {
public:
    // The viewer "p0" is dealt the first of these roles; "god", the moderator, sees the game from outside.
    explicit SeatedPlayer(std::vector<Rolls> roles, GameSetup setup = {}, std::string viewer = "p0");

    // Hands him what the server has sent since.
    void Listen();
    // A control is a seat ("p7"), a button of the table ("action:menu", "like", "sticker:3") or a dialog's choice
    // ("nightMenu/shot"). The speaker grants a challenge with "grant:p5"; the moderator opens a seat's menu with "p5".
    bool IsOffered(const std::string& control);
    // Uses these controls, separated by spaces. The game goes on until each is offered; throws when one never is.
    void Use(const std::string& controls);
    std::vector<std::string> ChoicesOf(const std::string& dialog) const;
    std::vector<std::string> ButtonNames();
    const std::vector<ArrowMaker>& Arrows() const { return _manager.Arrows.ArrowMakeDs(); }

    const std::string Me;
    Table Server;
    OfflineClient App;
    TableState State{App.Client};
    RolePanels Panels{State};
    std::vector<MiniMafiaAction> Sent;
    // The codes of those that neither changed the game nor were answered.
    std::vector<int> Refused;

private:
    // The buttons of the table, as it lays them out.
    std::vector<Choice> Buttons();
    std::function<void()> Find(const std::string& control);
    void Deliver(const Net_MafiaMove& move);

    Scope _shown{App.Loop, App.Loop};
    MafiaGameManager _manager{State, Panels, _shown};
    std::size_t _heard = 0;
};

}  // namespace pelmix::mafia
