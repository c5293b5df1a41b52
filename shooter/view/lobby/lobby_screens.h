// The shooter lobby's screens. Each shows a Qt-free object of `shooter/loadout` and hands it what the player does; the
// Parts' English texts stay as they are, the app's own words around them are Persian.
#pragma once

#include "shooter/view/lobby/customizer_screen.h"
#include "shooter/view/lobby/emblem_screen.h"
#include "shooter/view/lobby/level_plan.h"
#include "shooter/view/lobby/loadout_screen.h"
#include "shooter/view/lobby/lobby_content.h"
#include "shooter/view/lobby/matchmaking_panel.h"
#include "shooter/view/lobby/room_form_panel.h"
#include "shooter/view/lobby/summary_screen.h"
