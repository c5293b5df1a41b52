// The arrows between seats: night actions on the moderator's table, and handshakes on everybody's.
#pragma once

#include "games/mafia/client/state/table_state.h"

namespace pelmix::mafia {

struct ArrowMaker {
    int Id = 0;
    std::string UserId;
    std::string TargetUserID;
    std::string ActionText;
    double Hue = 0;
};

class Arrows {
public:
    explicit Arrows(TableState& table) : _table(table) {}

    const std::vector<ArrowMaker>& ArrowMakeDs() const { return _arrows; }

    // Makes the actor's arrows point at this action's targets, leaving those that already do.
    void ShowNightActions(const MiniMafiaAction& action);
    void ShowPlayerRecentActionsVisuals(const MiniMafiaAction& reply);
    // Nothing is drawn unless both have a seat.
    void CreateArrowEffect(const std::string& userId, const std::string& targetUserId, std::string text);
    void RemoveOneArrow(const std::string& userId, const std::vector<std::string>& keptTargets = {});
    void RemoveAllArrow() { _arrows.clear(); }

private:
    bool ArrowExist(const std::string& userId, const std::string& targetUserId) const;

    TableState& _table;
    std::vector<ArrowMaker> _arrows;
    int _lastId = 0;
};

}  // namespace pelmix::mafia
