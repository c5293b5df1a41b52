// The small words that the rows of the event table are written in.
#pragma once

#include "games/mafia/client/controller/event.h"

namespace pelmix::mafia::events {

using Steps = std::vector<Step>;
using Condition = std::function<bool(const TableEvent&)>;

// Whose seat a step is about.
enum class Whose { Sender, Target };

Step Sound(AudioType type);
// In the text, {0} and {1} are the numbers of those seats. Without such a seat nothing is shown.
Step Banner(const char* text, std::vector<Whose> seats = {});
// By the action's number: 1 is on.
Step SwitchBanner(const char* on, const char* off);
Step Timeline(int seconds);
Step Show(Mark mark, Whose whose);
Step Hide(Mark mark, Whose whose);
Step HideAll(Mark mark);
// Green or red, in place of the other.
Step Color(Mark color);
Step Open(void (IRolePanels::*panel)());
// The picker of a role that is woken before the night; the first target says whether he is still in the game.
Step PickWhenAwake(AdditionalAction code);
void ClearClicks(const TableEvent& event);
void MicOff(const TableEvent& event);

Step If(Condition condition, Steps steps);
Condition IAm(Rolls role, Rolls orRole = Rolls::None);
bool OnMafiaSide(const TableEvent& event);

}  // namespace pelmix::mafia::events
