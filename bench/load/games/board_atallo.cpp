// Atallo's simulated players.
#include "bench/load/games/board.h"

#include "games/board/atallo/descriptor.h"
#include "games/board/atallo/rules.h"

namespace pelmix::bench {
namespace {

// Plays one side of Atallo by picking at random among the houses the rules allow. Each view first
// adds to the story and settles the move sent before, then either ends the game for him or, on his
// turn, leads to one placement or a pass. The move is keyed the same way when it is sent and when
// it is reported, which is what lets the two be compared.
class AtalloPlayer final : public ViewPlayer<atallo::Net_AtalloComplate> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const atallo::Net_AtalloComplate& view) override {
        if (view.IsSpectatorData) Fault("a player was sent the spectators' view");
        // Bound 3 and index 4 give 34; a view without a move gives 0.
        const size_t placed = view.moved ? size_t(view.moved->bound * 10 + view.moved->index) : 0;
        Tell(Moment({placed, view.changed.size(), Digest(view.Nobat.Str()), view.game_is_ended}));
        const atallo::Owner own = view.Player1 == _context.UserId ? atallo::BlackDisc : atallo::WhiteDisc;
        // Done before the returns below, so that a move of his that ends the game is compared too.
        if (view.moved && view.moved->saheb == own) Made(placed);
        if (view.game_is_ended) {
            _won = view.win_player == _context.UserId;
            return {};
        }
        if (view.Nobat != _context.UserId) return {};
        const atallo::Atallo_Game board{.Player1 = view.Player1,
                                        .Player2 = view.Player2,
                                        .Room_Id = view.Room_Id,
                                        .Nobat = view.Nobat,
                                        .all_place = view.all_place};
        // The number of discs on the board stands for the moment: a view sent again has the same
        // count and gets no second answer.
        const size_t discs =
            atallo::CountDiscs(board, atallo::WhiteDisc) + atallo::CountDiscs(board, atallo::BlackDisc);
        if (!Answers(discs)) return {};
        const std::vector<atallo::Places> houses = atallo::LegalHouses(board, own);
        // With no house the table passes for him.
        const atallo::Places house = houses.empty() ? atallo::Places{} : _random.Pick(houses);
        const atallo::MoveKind kind = houses.empty() ? atallo::MoveKind::Pass : atallo::MoveKind::Place;
        // A pass is not noted, since the report is compared by the house of a placed disc.
        if (kind == atallo::MoveKind::Place) Sending(size_t(house.bound * 10 + house.index));
        return {atallo::Net_AtalloMove{{.index = house.index,
                                        .bound = house.bound,
                                        .Team = own == atallo::WhiteDisc ? atallo::White : atallo::Black,
                                        .UserID = _context.UserId,
                                        .Room_Id = view.Room_Id,
                                        .state = int(kind)}}};
    }
};

}  // namespace

BenchGame AtalloBenchGame() {
    return {.Key = atallo::GameKey,
            .People = 2,
            .Settings = FormSettings(atallo::Descriptor(), {}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<AtalloPlayer>(context); }};
}

}  // namespace pelmix::bench
