// The pause-and-step model with the kit's loop that plays it: what the state keeps of its steps, the outcomes that
// show, hold or go on, and `PacedRules<Rules>`, which gives rules their views by seat, are the rules library's own
// (`games/kit/rules/pace.h`); the loop hands the step that a pause ends in to the rules'
// `Advance(state, step, chance)`.
#pragma once

#include "games/kit/rules/pace.h"
#include "games/kit/server/rules_game.h"
