// Who can do what right now. The views show these answers, and the intake holds every client to them.
#pragma once

#include <string>

#include "games/mafia/model/game.h"

namespace pelmix::mafia {

// The seat's role has a night ability that is neither spent nor barred on this night.
bool HasAbilityTonight(const MafiaGame& game, const Roll& seat);
// The seat may use that ability at this moment.
bool CanUseAbility(const MafiaGame& game, const Roll& seat);
// How many players the seat may pick with it.
int GetCountOfTarget(const MafiaGame& game, const Roll& seat);
bool IsBlockedRollToTakeAction(const Roll& seat);

// The member who acts for the Mafia: the highest in rank, living if any is; `NoPlayer` in a game without the Mafia.
std::string GetMafiaImportancy(const MafiaGame& game);

// Which of the Mafia's special nights and acts are open.
bool CheckActiveNatoii(const MafiaGame& game);
bool CheckActiveNegotiatir(const MafiaGame& game);
bool CheckActiveSodagari(const MafiaGame& game);
bool CheckActiveYakuzai(const MafiaGame& game);
bool CheckActiveMardeGhaviShot(const MafiaGame& game);
bool CheckActiveLoverShot(const MafiaGame& game);
bool CheckActiveYaghi(const MafiaGame& game);

// The players may ask for the game query themselves.
bool CanGetGameQueryWithoutBulletroof(const MafiaGame& game);

}  // namespace pelmix::mafia
