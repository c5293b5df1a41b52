// The moderator's ("God's") tools: one menu for the game as a whole, one for a seat, and the phase timers.
#pragma once

#include <array>

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

// All of these do nothing for anybody else.
void OpenGodMenu(TableContext& ctx);
void OpenGodAbilityMenu(TableContext& ctx, const ProfileShower& seat);
// The way into the menu, and the way out of an armed tool.
std::vector<Choice> ModeratorButtons(TableContext& ctx);
std::vector<Choice> ModeratorTableButtons(TableContext& ctx);

struct PhaseTimer {
    const char* Name;
    const char* Label;
    int Seconds;
    int Shortest;
    int Longest;
};

class MafiaTimeManager {
public:
    // In the order in which the server reads them.
    using Timers = std::array<PhaseTimer, 7>;

    MafiaTimeManager();

    const Timers& All() const { return _timers; }
    void Set(std::string_view name, int seconds);
    void SendNewTimersToServer(TableState& table) const;

private:
    Timers _timers;
};

}  // namespace pelmix::mafia
