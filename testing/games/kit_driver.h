// What every game's driver shares: the game's entry, its server as the harness sees it, and the record of its whole
// state as the fingerprint of what a move could change. A game's driver adds its table, its moves and, where the
// record leaves out something that a move changes or holds something that a refused move may rightly change, a
// fingerprint of its own.
#pragma once

#include <string>

#include "platform/json/json.h"
#include "testing/games/random_play.h"

namespace pelmix {

template <class Server, GameServerEntry (*MakeEntry)()>
class KitDriver : public GameDriver {
public:
    GameServerEntry Entry() const override { return MakeEntry(); }
    std::string Fingerprint(const DrivenGame& driven) override {
        return WriteJson(const_cast<IGameServer&>(driven.Server).GetCurrentGameData(), Dialect::Plain);
    }

protected:
    static const Server& ServerOf(const DrivenGame& driven) { return static_cast<const Server&>(driven.Server); }
};

}  // namespace pelmix
