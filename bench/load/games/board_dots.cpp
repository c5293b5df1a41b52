// Dots and boxes' simulated players.
#include "bench/load/games/board.h"

#include "games/board/dots/descriptor.h"
#include "games/board/dots/rules.h"

namespace pelmix::bench {
namespace {

// He plays as well as the rules' own choice at the robot's level most of the time, and any free line otherwise.
constexpr double ChanceOfThinking = 0.7;

// Plays Dots and boxes, mixing considered lines with random ones. The lines drawn so far tell him
// what became of his last move, and the level tells him whether he has already answered this
// state.
class DotsPlayer final : public ViewPlayer<dots::Net_DotGameMsg_Server> {
public:
    using ViewPlayer::ViewPlayer;

private:
    std::vector<AnyRecord> Answer(const dots::Net_DotGameMsg_Server& game) override {
        Tell(Moment({size_t(game.level), game.lines.size(), game.endGame}));
        // The newest line is at the back. Made forgets the sent line once compared, so the same
        // state sent again compares nothing.
        if (!game.lines.empty() && game.lines.back().UserID == _context.UserId) {
            Made(LineKey(game.lines.back().point_1, game.lines.back().point_2));
        }
        if (game.endGame) {
            _won = IsTopScorer(game);
            return {};
        }
        // Whose turn it is must be tested first: Answers records the level, and would otherwise
        // mark a state he did not answer.
        if (game.nobat != _context.UserId || !Answers(size_t(game.level))) return {};
        std::optional<dots::Line> line;
        if (_random.Chance(ChanceOfThinking)) {
            // Seven times in ten the rules choose, drawing on his own random source; otherwise any
            // free line will do. If neither yields a line, nothing is sent.
            line = dots::ArtificialIntelligence(game, dots::RobotLevel, _random);
        } else if (const std::vector<dots::Line> free = dots::FreeLines(game); !free.empty()) {
            line = _random.Pick(free);
        }
        if (!line) return {};
        Sending(LineKey((*line)[0], (*line)[1]));
        return {dots::Net_DotGameMsg_Client{.UserID = _context.UserId,
                                            .roomId = game.roomId,
                                            .sign = _context.UserId,
                                            .playerLine = {(*line)[0], (*line)[1]}}};
    }

    // The ends are put in order first, so a line from 7 to 3 and one from 3 to 7 have the same
    // key, whichever way the server reports it.
    static size_t LineKey(int first, int second) {
        return Moment({size_t(std::min(first, second)), size_t(std::max(first, second))});
    }

    // The winners are all who share the top score, once somebody has scored.
    bool IsTopScorer(const dots::Net_DotGameMsg_Server& game) const {
        int top = 0, mine = 0;
        for (const dots::DotGamePlayerInfo& player : game.playersInfo) {
            top = std::max(top, player.score);
            if (player.playerId == _context.UserId) mine = player.score;
        }
        // Scores of 3 and 3 make both players winners, while 0 and 0 make none.
        return top > 0 && mine == top;
    }
};

}  // namespace

BenchGame DotsBenchGame() {
    return {.Key = dots::GameKey,
            .People = 2,
            .Settings = FormSettings(dots::Descriptor(), {dots::MinSquares}),
            .MakePlayer = [](const PlayerContext& context) { return std::make_unique<DotsPlayer>(context); }};
}

}  // namespace pelmix::bench
