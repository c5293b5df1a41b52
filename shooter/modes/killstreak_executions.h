// The executions of the kill streaks' abilities, by the name of their executer in the streaks' data.
#pragma once

#include <memory>
#include <string>

#include "shooter/modes/killstreak_handler.h"

namespace pelmix::shooter {

// "CounterUAV", "CruiseMissile" or "SentryGun"; none for any other name.
std::unique_ptr<zv_KillStreakAbilityBase> MakeKillStreakExecution(const std::string& executer);

}  // namespace pelmix::shooter
