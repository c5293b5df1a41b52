// Hokm as the random-play harness plays it.
#pragma once

#include "games/cards/hokm/server.h"
#include "games/kit/testing/kit_driver.h"
#include "platform/json/json.h"
#include "platform/text/strings.h"
#include "protocol/game_types.h"

namespace pelmix::hokm {

// Supplies the random harness with rooms, legal moves and moves that the game should refuse.
// Random choices come from the given Random or the driven game's own.
class Driver : public KitDriver<HokmServer, ServerEntry> {
public:
    // Random moves bring a result more often than not, though players who leave or vote to cancel keep some seeds from
    // one.
    std::optional<Decided> Results() const override { return Decided{.Fewest = 0.5, .SomeUndecided = true}; }
    TableSetup Setup(Random& chance) override {
        // The target is 0 to 3, which keeps games short; 0 lies below the range in Settings::Of.
        TableSetup setup{.Room = {.numdast = chance.Next(4), .boolian = chance.Chance(0.5)}};
        for (int seat = 0; seat < SeatCount; ++seat) {
            // Seat 0 is always a person, so a table never consists of robots alone.
            setup.Seats.push_back(seat > 0 && chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
        }
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const hokmdavar& game = StateOf(driven);
        // A full trick still has to be resolved, so even the player on turn has no move then.
        if (game.hokmnobat != player || IsTrickComplete(game)) return {};
        if (game.hokmmarhale == Phase::Play) {
            return Play(game, player, driven.Chance.Pick(GetLegalMoves(HandOf(game, player), game.bargrozamin)));
        }
        // The no-trump key stands last, so that drawing from the first two leaves it out in a room
        // without SN.
        const std::string_view keys[] = {Vasat, driven.Chance.Pick(Suits), driven.Chance.Pick(NoTrumps).Key};
        return Net_activehokmselect{player, game.hokmroomid, keys[driven.Chance.Next(game.SN ? 3 : 2)]};
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const hokmdavar& game = StateOf(driven);
        const bool onTurn = game.hokmnobat == member && !IsTrickComplete(game);
        if (driven.Chance.Chance(0.3)) {
            const bool chooses = onTurn && game.hokmmarhale == Phase::ChooseTrump;
            // Out of turn or phase, even a real suit must be refused. When the player may choose,
            // the key itself has to be wrong: "de" is neither a suit nor a variant, and "saras" is
            // not allowed without SN.
            return Net_activehokmselect{member, game.hokmroomid, !chooses ? "pik" : game.SN ? "de" : "saras"};
        }
        Cards cards = SeatOf(game, member) && driven.Chance.Chance(0.5) ? HandOf(game, member) : FullDeck();
        if (onTurn && game.hokmmarhale == Phase::Play) {
            // For the player on turn the legal cards are taken out, so whatever is left breaks the
            // rules. If his whole hand is legal, drawing from it leaves nothing and no move is
            // made.
            for (const std::string& legal : GetLegalMoves(HandOf(game, member), game.bargrozamin))
                std::erase(cards, legal);
        }
        return cards.empty() ? AnyRecord() : Play(game, member, driven.Chance.Pick(cards));
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        const hokmdavar& game = StateOf(driven);
        // The hands are revealed so that two states that differ only in hidden cards still give
        // different texts.
        return WriteJson(TableView(game, Moment::SpectatorJoined, RevealHands(game)), Dialect::Plain);
    }

    bool Redeals() const override { return true; }

private:
    static const hokmdavar& StateOf(const DrivenGame& driven) { return ServerOf(driven).Truth().Game; }

    static AnyRecord Play(const hokmdavar& game, const std::string& player, const std::string& card) {
        return Net_hokmremovevaraq{player, card, game.hokmroomid};
    }
};

}  // namespace pelmix::hokm
