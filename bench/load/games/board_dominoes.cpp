// Dominoes' simulated players.
#include "bench/load/games/board.h"

#include <algorithm>
#include <functional>

#include "games/board/dominoes/descriptor.h"
#include "games/board/dominoes/rules.h"

namespace pelmix::bench {
namespace {

using dominoes::ServerAction;

constexpr int FewestPoints = 0;  // The first choice: 100.
constexpr int WithBank = 1;      // Tiles are drawn, which the other player must never see.

// Plays one hand of Dominoes and, on every view, checks that nothing of the other player's hand
// has reached him. A play is written as the tile followed by the side letter, and that same text
// is sent and hashed for comparison.
class DominoesPlayer final : public ViewPlayer<dominoes::ServerActionDataDomino> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const dominoes::ServerActionDataDomino& view) override {
        const dominoes::ClientData* mine = Check(view);
        if (!mine) return {};
        // The tile enters the story only when it was laid, in the open. A drawn tile is shown to
        // the one who drew it, so including it would make the players' stories differ.
        const std::string laid = view.ServerAction == ServerAction::TilePlayed ? view.Tile.Str() : "";
        Tell(Moment({size_t(view.ServerAction), Digest(view.Turn.Str()), Digest(view.Ends.Str()), Digest(laid)}));
        // Here Turn names the player who laid the tile. The hashes match only if the reported tile
        // carries its side as the sent play does.
        if (view.ServerAction == ServerAction::TilePlayed && view.Turn == _context.UserId) Made(Digest(laid));
        if (view.ServerAction == ServerAction::GameEnded) {
            _won = view.Turn == _context.UserId;
            return {};
        }
        if (view.ServerAction != ServerAction::SetTurn || view.Turn != _context.UserId || !mine->tiles) return {};
        // The table offers the left end only once the line has begun.
        std::vector<std::string> plays;
        for (const std::string& tile : *mine->tiles) {
            for (const char side : {'L', 'R'}) {
                const bool begun = view.Ends.size() == 2 && view.Ends[0] != dominoes::NoEnd;
                // A tile that fits both ends is added twice, once with L and once with R, and so
                // is twice as likely to be picked as one that fits a single end.
                if ((side == 'R' || begun) && dominoes::CanPlayTile(view.Ends, {tile, side}))
                    plays.push_back(tile + side);
            }
        }
        // With nothing to lay the server draws or passes for him.
        if (plays.empty()) return {};
        const std::string play = _random.Pick(plays);
        Sending(Digest(play));
        return {dominoes::Net_DominoMove{{view.RoomId, _context.UserId, dominoes::ClientAction::PlayTile, play}}};
    }

    // His own entry, once what he was shown holds nothing of the other's hand.
    const dominoes::ClientData* Check(const dominoes::ServerActionDataDomino& view) {
        if (view.IsSpectatorData || view.ClientId != _context.UserId)
            Fault("a player was sent a view meant for another");
        const dominoes::ClientData* mine = nullptr;
        for (const dominoes::ClientData& client : view.Clients) {
            if (client.id == _context.UserId) {
                mine = &client;
            } else if (client.tiles && !client.tiles->empty()) {
                // An empty list of tiles is accepted as well as an absent one; only actual tiles
                // are a fault.
                Fault("a player was shown the other's tiles");
            }
        }
        if (!mine) Fault("a player's view leaves him out");
        // Needs his own entry, so it comes after the loop. The drawn tile must be in his hand
        // exactly once for the draw to count as his.
        const bool drewIt = mine && mine->tiles && std::ranges::count(*mine->tiles, view.Tile.Str()) == 1;
        if (view.ServerAction == ServerAction::AddTile && !view.Tile.empty() && !drewIt) {
            Fault("a player was shown the tile that the other drew");
        }
        // Null only when he is missing from the view, in which case Answer stops.
        return mine;
    }
};

}  // namespace

BenchGame DominoesBenchGame() {
    // The two constants fill the form's first two controls in that order; any further ones stay as
    // shown.
    return {.Key = dominoes::GameKey,
            .People = 2,
            .Settings = FormSettings(dominoes::Descriptor(), {FewestPoints, WithBank}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<DominoesPlayer>(context); }};
}

}  // namespace pelmix::bench
