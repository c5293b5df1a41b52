// Atallo as the random-play harness plays it.
#pragma once

#include <algorithm>

#include "games/board/atallo/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"

namespace pelmix::atallo {

// Picks moves from the server's own state by the server's own rules, so legal and illegal are
// judged just as in play.
class Driver : public KitDriver<AtalloServer, ServerEntry> {
public:
    // Random moves bring a result more often than not.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5}; }
    TableSetup Setup(Random& chance) override {
        return {.Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person}};
    }

    // An empty record means there is nothing to send. A pass is offered only without a legal
    // house, the one case in which `have_not_move` accepts it.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const Atallo_Game& game = StateOf(driven);
        if (game.Nobat != player || game.game_is_ended) return {};
        const std::vector<Places> houses = LegalHouses(game, DiscOf(game, player));
        if (houses.empty()) return Move(game, player, {}, MoveKind::Pass);
        return Move(game, player, driven.Chance.Pick(houses), MoveKind::Place);
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const Atallo_Game& game = StateOf(driven);
        const Owner own = DiscOf(game, member);
        if (member != game.Nobat || own == Nobody) {
            // The turn is what makes this illegal: (3, 4) itself is a good opening house for
            // black.
            return Move(game, member, {3, 4}, driven.Chance.Chance(0.5) ? MoveKind::Pass : MoveKind::Place);
        }
        const std::vector<Places> houses = LegalHouses(game, own);
        // Passing is refused while a house is open.
        if (!houses.empty() && driven.Chance.Chance(0.3)) return Move(game, member, {}, MoveKind::Pass);
        if (!houses.empty() && driven.Chance.Chance(0.3)) {
            AnyRecord wrongColour = Move(game, member, driven.Chance.Pick(houses), MoveKind::Place);
            // A legal house under the other side's letter, so the colour is the only thing wrong.
            auto carrier = *wrongColour.As<Net_AtalloMove>();
            carrier.AtalloMoveData.Team = own == WhiteDisc ? Black : White;
            return carrier;
        }
        for (int tries = 0; tries < 20; ++tries) {
            // The range reaches past the board on purpose; `Flips` is empty there too, so such a
            // house counts as illegal.
            const Places house{driven.Chance.Next(0, 10), driven.Chance.Next(0, 10)};
            if (Flips(game, house.bound, house.index, own).empty()) return Move(game, member, house, MoveKind::Place);
        }
        // All twenty tries hit legal houses, so no move is sent.
        return {};
    }

    std::string Fingerprint(const DrivenGame& driven) override { return WriteJson(StateOf(driven), Dialect::Plain); }

private:
    static const Atallo_Game& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth(); }
    static AnyRecord Move(const Atallo_Game& game, const std::string& player, Places house, MoveKind kind) {
        // One who holds no seat is sent as black.
        const char* team = DiscOf(game, player) == WhiteDisc ? White : Black;
        // The record takes the column before the row, the reverse of `Places`.
        return Net_AtalloMove{{house.index, house.bound, team, player, game.Room_Id, int(kind)}};
    }
};

}  // namespace pelmix::atallo
