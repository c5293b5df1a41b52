// The shooter's room as the random-play harness plays it: the match itself is elsewhere, so a player asks for the
// record again or reports the result that the dedicated server signed.
#pragma once

#include "games/shooter/server.h"
#include "platform/json/json.h"
#include "testing/games/random_play.h"

namespace pelmix::shooterroom {

class Driver : public GameDriver {
public:
    static constexpr char Secret[] = "the harness's result secret";

    GameServerEntry Entry() const override { return ServerEntry(Secret); }

    TableSetup Setup(Random& chance) override {
        TableSetup setup{.Room = {.ZorvConfig = ZorvRoomConfig{.time = chance.Next(1, 4) * 300}}};
        const int players = 2 * chance.Next(1, 6);
        for (int i = 0; i < players; ++i) setup.Seats.push_back(Occupant::Person);
        return setup;
    }

    // Mostly a request for the record; now and then the signed result, one side winning.
    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const ZorvGame* game = GameOf(driven);
        if (!game || !driven.Chance.Chance(0.05)) return Ask(game, player);
        const std::vector<std::string> winners = TeamIds(*game, driven.Chance.Next(1, 3));
        const std::vector<std::string> losers = OthersThan(*game, winners);
        return Report(*game, player, winners, losers, SignResult(Secret, game->MatchID, winners, losers));
    }

    // A result that nobody signed, or signed for another outcome.
    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const ZorvGame* game = GameOf(driven);
        if (!game) return {};
        const std::vector<std::string> winners = TeamIds(*game, 1);
        const std::vector<std::string> losers = OthersThan(*game, winners);
        const std::string forged =
            driven.Chance.Chance(0.5) ? std::string() : SignResult(Secret, game->MatchID, losers, winners);
        return Report(*game, member, winners, losers, forged);
    }

    std::string Fingerprint(const DrivenGame& driven) override {
        const ZorvGame* game = GameOf(driven);
        return game ? WriteJson(*game, Dialect::Plain) : "";
    }

    // Every player is told the whole match record.

private:
    static const ZorvGame* GameOf(const DrivenGame& driven) {
        const auto& game = static_cast<const ZorvServer&>(driven.Server).CurrentGame();
        return game ? &*game : nullptr;
    }
    static AnyRecord Ask(const ZorvGame* game, const std::string& player) {
        if (!game) return {};
        return Net_ZorvMove{{.UserID = player, .RoomID = game->RoomID}};
    }
    static AnyRecord Report(const ZorvGame& game, const std::string& player, std::vector<std::string> winners,
                            std::vector<std::string> losers, std::string signature) {
        return Net_ZorvComplete{.RoomID = game.RoomID,
                                .MatchID = game.MatchID,
                                .ReporterUserId = player,
                                .Winners = std::move(winners),
                                .Losers = std::move(losers),
                                .Signature = std::move(signature)};
    }
};

}  // namespace pelmix::shooterroom
