// Hosts a game of IW in a room on the kit's phases: deals the roles, and plays the days and nights of its rules,
// sending every viewer his own view, until the game ends.
#pragma once

#include "games/kit/server/phase_game.h"
#include "games/roles/iw/phases.h"
#include "games/roles/iw/views.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::iw {

GameServerEntry ServerEntry();

struct IWPhases {
    static constexpr Hooks Optional{Hook::Refused};
    using State = Table;
    using Step = iw::Step;
    using Move = Net_IW_Move;

    // The roles are made for ten: any other number cannot be dealt.
    static std::optional<Table> Start(const RoomRoster& room, Random& chance);
    static void Opening(Table& table, Stage& stage) { iw::Opening(table, stage); }
    static void Advance(Table& table, Step step, Stage& stage, Random& chance) {
        iw::RunStep(table, step, stage, chance);
    }
    static bool Take(Table& table, const std::string& sender, const Move& move, Stage& stage, Random&) {
        return iw::Take(table, sender, move.iW_Move, stage);
    }
    static void Leave(Table& table, const std::string& player, Stage& stage) { Walkout(table, player, stage); }
    static bool Decided(Table& table);
    static auto Result(const Table& table) { return iw::Result(table.Game); }

    static UserIds Players(const Table& table);
    // A refused mover's table alone is put right: the others have nothing new to see.
    static AnyRecord View(const Table& table, const Viewer& viewer);
    // What each viewer may not see is dealt otherwise by the views' `DealOtherwise`.
    static bool Redeal(Table& table, const std::string& viewer, Random& chance) {
        return DealOtherwise(table.Game, viewer, chance);
    }
};

using IWServer = PhaseGame<IWPhases>;

}  // namespace pelmix::iw
