// The battle's pieces: units, potions, traps, point attacks and workers, as requests make them and ticks move them.
#pragma once

#include "games/action/divoruzi/rules.h"

namespace pelmix::divoruzi {

// A unit of the row's kind near its own castle; `campPosition` -1 for none.
void SpawnCharacter(Battle& battle, const DivOruziCharacterInformation& row, int band, int team, double campPosition,
                    double now);
void SpawnPotion(Battle& battle, PotionType type, int band, int team, double position, double now);
void SpawnTrap(Battle& battle, TrapType type, int team, int band, double position);
// Hits at once, or after its flight, the enemy units about its place.
void SpawnPointAttack(Battle& battle, const DivOruziCharacterInformation& row, PointAttackData attack, double now);
// On the band with the fewest of its team's workers, on the side opposite its neighbour.
void HireWorker(Battle& battle, int team, double now);

}  // namespace pelmix::divoruzi
