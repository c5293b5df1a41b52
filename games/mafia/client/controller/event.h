// One action code from the server, on its way through the steps of its row in the event table.
#pragma once

#include "games/mafia/client/controller/table_context.h"
#include "games/mafia/model/game.h"

namespace pelmix::mafia {

// The server leaves out the ids that would betray a role, so any id here may be empty or have no seat.
struct TableEvent {
    TableContext& Ctx;
    const MiniMafiaAction& Action;
    TableState& Table = Ctx.Table;

    // Empty where the list is too short.
    std::string Target(std::size_t index = 0) const {
        return index < Action.Target.size() ? Action.Target[index] : std::string();
    }
    ProfileShower* SenderSeat() const { return Table.GetProfile(Action.UserId); }
    ProfileShower* TargetSeat(std::size_t index = 0) const { return Table.GetProfile(Target(index)); }
    bool IsFromMe() const { return Table.IsMe(Action.UserId); }
    bool IsAimedAtMe() const { return Table.IsMe(Target()); }
    bool WakesMe() const { return IsExist(Action.UserIDs, Table.myUserId); }

    void Banner(std::string text) const { Table.ShowMassageOnScreen_FUI(std::move(text)); }
};

using Step = std::function<void(const TableEvent&)>;

}  // namespace pelmix::mafia
