/*
 * Shows the board and sends the player's lines. Each state from the server comes through Draw to
 * ManageDotGame, which replaces the held copy, starts new lines growing, sets the turn clock and
 * has Redraw rebuild the lists for the view. Taps go to CheckDrawLine, which tests a line by the
 * server's own rules but does not put it on the board: it appears when a later state contains it.
 * While lines grow, GrowLines runs on each frame, and an end that arrives meanwhile waits for it.
 */
#include "games/board/dots/table/dots_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::dots {
namespace {

constexpr float EndSeconds = 5;
constexpr char Grey[] = "#808080";
// The share of a line drawn each second.
constexpr double DrawLineSpeed = 2.5;

// The key of a line in `_grown` and its name in the view: dots 6 and 11 give "611".
std::string LineName(const DotLine& line) {
    return std::to_string(line.point_1) + std::to_string(line.point_2);
}

}  // namespace

// Takes a player's starting place, 0 to 4; anything else is black.
QString ColorShot(int color) {
    static const char* const colors[] = {"#ff0000", "#0000ff", "#808080", "#ffeb04", "#ffffff"};
    return color >= 0 && color < 5 ? colors[color] : "#000000";
}

DotsTable::DotsTable(ClientCode& client)
    : GameTable(client, "dotTable", ViewUrl("Pelmix.Dots", "DotsBoard")),
      _dots{{"dot", &DotRow::Dot}, {"row", &DotRow::Row}, {"column", &DotRow::Column}, {"selected", &DotRow::Selected}},
      _lines{{"name", &LineRow::Name},       {"from", &LineRow::From}, {"to", &LineRow::To},
             {"lineColor", &LineRow::Color}, {"last", &LineRow::Last}, {"grown", &LineRow::Grown}},
      _boxes{{"box", &BoxRow::Box}, {"row", &BoxRow::Row}, {"column", &BoxRow::Column}, {"fill", &BoxRow::Color}},
      _players{{"playerId", &PlayerRow::Id},  {"playerName", &PlayerRow::Name},   {"playerColor", &PlayerRow::Color},
               {"score", &PlayerRow::Score},  {"mistakes", &PlayerRow::Mistakes}, {"onTurn", &PlayerRow::OnTurn},
               {"greyed", &PlayerRow::Greyed}} {}

// `_sent` bars a second line until the next state arrives. A text in `winnerShowText` means that
// the player is out or the end is on show, so the board stays closed to him.
bool DotsTable::MyTurn() const {
    return !IsSpectator() && !_sent && !dotGame.endGame && winnerShowText.isEmpty() && dotGame.nobat == MyId();
}

void DotsTable::Draw(const AnyRecord& gameData) {
    if (const auto* state = gameData.As<Net_DotGameMsg_Server>()) ManageDotGame(*state);
}

void DotsTable::Reset() {
    dotGame = {};
    _colors.clear();
    _starters.clear();
    dot_1.reset();
    // No running game has level -1, so the first state, at level 0, is seen as a new turn and
    // starts the clock.
    myLevel = -1;
    _sent = false;
    _endPending = false;
    _grown.clear();
    // Drops the frame subscription, so no tick of the old game reaches the new board.
    _frame.reset();
    winnerShowText.clear();
    _outReason.clear();
    _dots.Clear();
    _lines.Clear();
    _boxes.Clear();
    _players.Clear();
}

void DotsTable::ManageDotGame(const Net_DotGameMsg_Server& state) {
    // A running state after an end, or another room's game, is a new game: start the screen afresh.
    const bool newGame =
        (!state.endGame && !dotGame.roomId.empty() && (state.roomId != dotGame.roomId || dotGame.endGame)) ||
        (state.level == 0 && state.lines.empty() && myLevel > 0);
    // The last test above catches a new game in the same room when the old one's end was not seen
    // here: an empty board at level 0 while `myLevel` is already past it. The reset has to come
    // before the old and new states are compared.
    if (newGame) Reset();
    // Compared before the old state is overwritten on the next line.
    const bool newLine = state.lines.size() > dotGame.lines.size();
    dotGame = state;
    // Any state unlocks the board, also one without the line just sent, so a line that was not
    // accepted does not block the player.
    _sent = false;
    dot_1.reset();
    // Taken from the first state of a game only, as later ones leave out players who have gone.
    // One who joins late knows just those still listed then.
    if (_colors.empty() || newGame) {
        _starters.clear();
        for (const DotGamePlayerInfo& player : state.playersInfo) {
            _colors[player.playerId] = player.color;
            _starters.push_back(player.playerId);
        }
    }
    // Every line not yet on the board grows in, in list order; only the first is heard.
    bool heard = false;
    for (const DotLine& line : state.lines) {
        // A line already known keeps its share, so a repeated state does not make it grow again.
        if (line.point_1 < 0 || line.point_2 < 0 || _grown.contains(LineName(line))) continue;
        _grown[LineName(line)] = 0;
        if (!std::exchange(heard, true) && newLine) _client.PlaySound("tap");
    }
    // One subscription serves all growing lines; GrowLines drops it when the last is done.
    if (Growing() && !_frame)
        _frame.emplace(_client.Frames().Subscribe([this](double seconds) { GrowLines(seconds); }));
    // A state repeated at the same level leaves the running clock alone.
    if (state.level != myLevel && !state.endGame) {
        ++_turns;
        const Duration whole = std::chrono::seconds(std::max(1, state.turnTime));
        // Joining 3 seconds into an 11-second turn starts the clock with 8 left. A negative passed
        // time counts as 0.
        StartTurnClock(whole, whole - FromSeconds(std::max(0.0f, state.passedTurnTime)), MyTurn());
        if (MyTurn()) _client.PlaySound("turn");
    }
    myLevel = state.level;
    const auto me = std::ranges::find(state.playersInfo, MyId(), &DotGamePlayerInfo::playerId);
    if (state.endGame) {
        // The closing line is still growing when the end arrives, so GrowLines shows the result
        // later; with nothing growing it is shown at once.
        _endPending = Growing();
        if (!_endPending) ShowEnd();
    } else if (!IsSpectator() && me != state.playersInfo.end() && me->mistakes > 2) {
        // The player is out but the others play on. The text outlasts his removal from the list,
        // since only the end screen or a reset replaces it.
        winnerShowText = "You Lost";
        _outReason = "سه نوبت وقتتان تمام شد و از بازی بیرون رفتید";
        _client.PlaySound("lose");
    }
    Redraw();
}

bool DotsTable::Growing() const {
    return std::ranges::any_of(_grown, [](const auto& line) { return line.second < 1; });
}

void DotsTable::GrowLines(double seconds) {
    // At 2.5 a second a line takes 0.4 seconds, and a frame of 0.1 adds a quarter. The cap at 1 is
    // the value Growing takes as finished.
    for (auto& [name, grown] : _grown) grown = std::min(1.0, grown + DrawLineSpeed * seconds);
    if (!Growing()) {
        _frame.reset();
        // The exchange clears the flag as it reads it, so a waiting end is shown once.
        if (std::exchange(_endPending, false)) ShowEnd();
    }
    Redraw();
}

void DotsTable::ShowEnd() {
    winnerShowText = "Scores:";
    int rank = 0;
    for (size_t i = 0; i < dotGame.playersInfo.size(); ++i) {
        const DotGamePlayerInfo& player = dotGame.playersInfo[i];
        // Needs the list sorted by score, as Finish leaves it. Equal scores share a rank and the
        // next one skips: 5, 5, 3 gives 1, 1, 3.
        if (i == 0 || player.score != dotGame.playersInfo[i - 1].score) rank = int(i) + 1;
        winnerShowText += QString("\n%1. %2 %3").arg(rank).arg(ToQt(NameOf(player.playerId))).arg(player.score);
    }
    if (!IsSpectator()) _client.EndGameAction(EndSeconds);
}

void DotsTable::CheckDrawLine(int dot) {
    // With no dot selected the comparison is false, so a first tap passes; a second tap on the
    // selected dot changes nothing.
    if (!MyTurn() || dot == dot_1) return;
    if (!dot_1) {
        dot_1 = dot;
        return Redraw();
    }
    // Copied out because the selection is dropped whether or not the line is sent.
    const int first = *dot_1;
    dot_1.reset();
    // Anything but a new line to a neighbour lets go of the first dot: the drag starts again.
    if (!IsValidLine(dotGame.squaresNum, first, dot) || IsDrawn(dotGame, first, dot)) return Redraw();
    // The third field is `sign`. Holding his own id, it is not the request for the state, so the
    // server reads a line.
    _client.SendDataToServer(Net_DotGameMsg_Client{MyId(), dotGame.roomId, MyId(), {first, dot}});
    _sent = true;
    Redraw();
}

void DotsTable::ClearSelection() {
    dot_1.reset();
    Redraw();
}

// Uses the remembered colours, so the lines of a player who has left keep his. An unknown id is
// grey.
QString DotsTable::ColorOf(const std::string& userId) const {
    const auto found = _colors.find(userId);
    return found == _colors.end() ? QString(Grey) : ColorShot(found->second);
}

// Rebuilds all four lists from the held state and the growth shares. Before the first state the
// grid size is 0 and the board comes out empty.
void DotsTable::Redraw() {
    const int n = dotGame.squaresNum;
    std::vector<DotRow> dots;
    for (int p = 0; n > 0 && p < (n + 1) * (n + 1); ++p) {
        // On a 4-wide grid dot 7 is in row 1, column 2.
        dots.push_back({.Dot = p, .Row = p / (n + 1), .Column = p % (n + 1), .Selected = dot_1 == p});
    }
    _dots.Assign(std::move(dots));

    std::vector<LineRow> lines;
    // Sides are counted here rather than taken from `squaresLinesNum`, which already includes
    // lines still growing on the screen.
    std::vector<int> sides(size_t(std::max(0, n * n)), 0);
    std::vector<BoxRow> boxes;
    for (int box = 0; box < n * n; ++box) boxes.push_back({.Box = box, .Row = box / n, .Column = box % n});
    for (size_t i = 0; i < dotGame.lines.size(); ++i) {
        const DotLine& line = dotGame.lines[i];
        if (line.point_1 < 0 || line.point_2 < 0) continue;
        const QString color = ColorOf(line.UserID);
        const auto grown = _grown.find(LineName(line));
        // A line without a recorded share is shown complete.
        const double share = grown == _grown.end() ? 1 : grown->second;
        lines.push_back({.Name = ToQt(LineName(line)),
                         .From = line.point_1,
                         .To = line.point_2,
                         .Color = color,
                         .Last = i + 1 == dotGame.lines.size(),
                         .Grown = share});
        // A line still growing is listed but closes nothing, so a box fills only when its last
        // side is fully drawn.
        if (share < 1) continue;
        for (int box : GetSquareNum(n, line.point_1, line.point_2)) {
            // Lines come in the order they were drawn, so the fourth side belongs to the player
            // who won the box, and the fill takes his colour.
            if (box >= 0 && ++sides[size_t(box)] == 4) boxes[size_t(box)].Color = color;
        }
    }
    _lines.Assign(std::move(lines));
    _boxes.Assign(std::move(boxes));

    // Those still listed in their order, then those who have gone, greyed.
    std::vector<PlayerRow> players;
    for (const DotGamePlayerInfo& player : dotGame.playersInfo) {
        players.push_back({.Id = ToQt(player.playerId),
                           .Name = ToQt(NameOf(player.playerId)),
                           .Color = ColorShot(player.color),
                           .Score = player.score,
                           .Mistakes = player.mistakes,
                           .OnTurn = !dotGame.endGame && player.playerId == dotGame.nobat,
                           .Greyed = player.mistakes >= MistakesToLose});
    }
    for (const std::string& id : _starters) {
        if (std::ranges::any_of(dotGame.playersInfo, [&](const DotGamePlayerInfo& p) { return p.playerId == id; })) {
            continue;
        }
        // The state no longer holds his numbers: the score stays at its default and the mistakes
        // show the limit, even if he walked out without any.
        players.push_back({.Id = ToQt(id),
                           .Name = ToQt(NameOf(id)),
                           .Color = ColorOf(id),
                           .Mistakes = MistakesToLose,
                           .Greyed = true});
    }
    _players.Assign(std::move(players));
    // Sent last, once all the lists match the new state.
    emit changed();
}

}  // namespace pelmix::dots
