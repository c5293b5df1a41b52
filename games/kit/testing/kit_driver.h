// What every game's driver shares: the game's entry, its server as the harness sees it, and the record of its whole
// state as the fingerprint of what a move could change. A game's driver adds its table, its moves and, where the
// record leaves out something that a move changes or holds something that a refused move may rightly change, a
// fingerprint of its own.
#pragma once

#include <string>

#include "games/kit/server/turn_game.h"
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

// Plays any game in turns from its rules alone. A person's legal move is the one that the rules make for him when his
// time runs out (`IdleMove`), which must then be a whole record, addressed to the room and to him; the illegal one is
// that move sent out of turn by another. The table has the descriptor's seats, the first a person's and the others a
// person's or a robot's.
template <class Rules, GameServerEntry (*MakeEntry)()>
class RulesDriver : public KitDriver<TurnGame<Rules>, MakeEntry> {
public:
    TableSetup Setup(Random& chance) override {
        TableSetup setup;
        for (int seat = 0; seat < MakeEntry().Game.Seats; ++seat) {
            setup.Seats.push_back(seat > 0 && chance.Chance(0.4) ? Occupant::Robot : Occupant::Person);
        }
        return setup;
    }
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const auto& state = this->ServerOf(driven).Truth();
        if (Rules::ToMove(state) != player) return {};
        const auto move = Rules::IdleMove(state, driven.Chance);
        return move ? AnyRecord(*move) : AnyRecord();
    }
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const auto& state = this->ServerOf(driven).Truth();
        return Rules::ToMove(state) == member ? AnyRecord() : LegalMove(driven, Rules::ToMove(state));
    }
};

}  // namespace pelmix
