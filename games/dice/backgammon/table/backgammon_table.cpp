/*
 * Turns each server record into what the viewer sees, and his taps into actions for the server.
 * Draw stores the record and sets _myTurnState, then LayOut glides the checkers and Redraw
 * rebuilds the 26 rows that mark what may be tapped. State 2 is entered through AfterRoll alone,
 * which a cue runs after a pause for the dice or the last move. Touch, Roll and Surrender go out
 * through Send, and the checkers themselves move when the server's next record arrives. Once
 * _result is set, further records are ignored until Reset.
 */
#include "games/dice/backgammon/table/backgammon_table.h"

#include <algorithm>
#include <ranges>

#include "client/core/client_code.h"

namespace pelmix::backgammon {
namespace {

using board::Point;

// Row numbers, not places. Place 24 means borne off and belongs in row 25, while the bar is place
// -1 and row 24, so a place must go through RowOf before it indexes the rows.
constexpr int BarRow = 24;
constexpr int TrayRow = 25;
// The client's bar runs a little longer than the server's turn, so that it never ends before the server acts.
constexpr Duration TurnBar = TurnTime + 3s;
// The same second twice, as a number for the dice and as a Duration for the cue. Change both
// together, or the viewer may move before the dice lie still.
constexpr double RollSeconds = 1;
constexpr Duration RollTime = 1s;
constexpr Duration AfterMove = 500ms;
constexpr Duration EndNotice = 3s;

// The checkers ease in: each second leaves a thousandth of the way.
constexpr board::Glide CheckerPace{board::Glide::Damped, 0.001};

// Board cells: 14 columns by 12 rows, the viewer's points 0-11 along the bottom from the right.
constexpr double BoardRows = 12;
constexpr double BarColumn = 6;
constexpr double TrayColumn = 13;
// A checker is a cell across; these are the steps between those of a stack.
constexpr double BarStep = 0.62;
// Fifteen borne-off checkers reach 0.3 + 14 * 0.29 = 4.36 rows from the edge, within their own
// half of six.
constexpr double TrayStep = 0.29;

// Static, so that Near and Far can return a reference even when the record names too few players.
const ClientData& NoOne() {
    static const ClientData none;
    return none;
}

int RowOf(int place) {
    return place == Bar ? BarRow : place == BorneOff ? TrayRow : place;
}

// Column 6 is left free for the bar, which splits each row in two. Point 0 lands in column 12, 5
// in 7, 6 in 5, 11 and 12 both in 0, 17 in 5, 18 in 7 and 23 in 12.
double ColumnOf(int point) {
    if (point < 6) return 12 - point;
    if (point < 12) return 11 - point;
    if (point < 18) return point - 12;
    return point - 11;
}

// Five checkers stand a cell apart; more close up, and from eleven on they overlap deeply.
double StackStep(int count) {
    // Keeps a stack inside its half of the board. Six checkers stand 0.88 apart, ten 0.41 and
    // eleven or more 0.29, so even fifteen span 14 * 0.29 = 4.1 steps.
    if (count <= 5) return 1;
    if (count <= 10) return 1 - 0.04 / 0.34 * (count - 5);
    return 0.10 / 0.34;
}

// The id holds side and index but no place, so a checker keeps its sprite, and can glide, wherever
// it goes.
std::string CheckerId(int side, int checker) {
    return "checker:" + std::to_string(side) + ":" + std::to_string(checker);
}

}  // namespace

BackgammonTable::BackgammonTable(ClientCode& client)
    : GameTable(client, "backgammonTable", ViewUrl("Pelmix.Backgammon", "BackgammonBoard")),
      _points{{"place", &PointRow::Place},     {"own", &PointRow::Own},           {"other", &PointRow::Other},
              {"movable", &PointRow::Movable}, {"selected", &PointRow::Selected}, {"offered", &PointRow::Offered},
              {"hit", &PointRow::Hit}},
      _sprites(client.Frames(), CheckerPace),
      _dice(client.Frames(), client.GetRandom()),
      _cues(client.GetClock(), client.GetExecutor()),
      _unlock(client.GetClock(), client.GetExecutor()) {}

// A spectator matches no client and so sees the first one from the near side. The reference points
// into _data and lasts until the next record replaces it.
const ClientData& BackgammonTable::Near() const {
    for (const ClientData& client : _data.Clients)
        if (client.id == MyId()) return client;
    return _data.Clients.empty() ? NoOne() : _data.Clients[0];
}

const ClientData& BackgammonTable::Far() const {
    // Compared by address rather than by id, so this is whichever entry Near did not pick.
    for (const ClientData& client : _data.Clients)
        if (&client != &Near()) return client;
    return NoOne();
}

bool BackgammonTable::SurrenderLocked() const {
    return _client.GetClock().Now() < _unlockAt;
}

QString BackgammonTable::SurrenderText() const {
    if (!SurrenderLocked()) return "تسلیم";
    // Rounded up, so 2.5 seconds left reads as 3 and the count does not show 0 while the button is
    // still locked.
    const auto left = std::chrono::ceil<std::chrono::seconds>(_unlockAt - _client.GetClock().Now()).count();
    return "تسلیم (" + ToPersianDigits(QString::number(left)) + ")";
}

void BackgammonTable::Draw(const AnyRecord& gameData) {
    const auto* record = gameData.As<Net_BackgammonData>();
    if (!record || !_result.isEmpty()) return;
    const ServerActionData& data = record->BackgammonData;
    _data = data;
    // The choice was made on the previous board, and its checker may have moved since.
    _selected.reset();
    const bool mine = !IsSpectator() && data.Turn == MyId();
    // The server's lock counts down here between its records.
    _unlockAt = _client.GetClock().Now() + FromSeconds(std::max(0.0f, data.SurrenderUnlockRemainingSec));
    // Its count goes down a second at a time until it opens, on the beat of the moment that it opens.
    const Duration locked = std::max(Duration(), _unlockAt - _client.GetClock().Now());
    // With 2.5 s left the ticks come at 0.5, 1.5 and 2.5 s, the last one just as the lock opens.
    // With nothing left, the first tick finds it open and stops the timer.
    _unlock.Repeat(locked % std::chrono::seconds(1), std::chrono::seconds(1), [this] {
        if (!SurrenderLocked()) _unlock.Stop();
        emit changed();
    });
    switch (data.ServerAction) {
        case ServerAction::SetTurn:
            _myTurnState = mine ? 1 : 0;
            StartTurnClock(TurnBar, mine);
            break;
        case ServerAction::DiceThrown: {
            _myTurnState = 0;
            // A double comes as four values but is thrown as two dice. A record with fewer than
            // two is filled up with ones, so the roller is given two faces.
            std::vector<int> faces(data.RemainingDices.begin(),
                                   data.RemainingDices.begin() + std::min<size_t>(2, data.RemainingDices.size()));
            while (faces.size() < 2) faces.push_back(1);
            _dice.Roll(faces, RollSeconds);
            _client.PlaySound("dice");
            // The record is captured by value because _data may hold a newer one when the cue
            // fires. AfterRoll compares the two.
            _cues.After(RollTime, [this, data, mine] {
                if (data.RemainingDices.size() == 4) _client.PlaySound("start");
                if (mine) AfterRoll(data);
            });
            StartTurnClock(TurnBar, mine);
            break;
        }
        case ServerAction::MoveChecker:
            _myTurnState = 0;
            _client.PlaySound("card");
            // With no dice left there is nothing more to choose, so the viewer stays at 0 until
            // the next record.
            if (mine && !data.RemainingDices.empty()) _cues.After(AfterMove, [this, data] { AfterRoll(data); });
            StartTurnClock(TurnBar, mine);
            break;
        case ServerAction::RoundEnded:
            _myTurnState = 0;
            _cues.Stop();
            // Every checker goes back to the set-up, each from where it stands.
            _stacks = {};
            // Bar - 1 is -2, which is no place on the board, so LayOut takes every checker as
            // moved and stacks it afresh. The sprites are kept, which is what lets them glide
            // back.
            for (auto& side : _drawn) side.fill(Bar - 1);
            break;
        case ServerAction::GameEnded: {
            _myTurnState = 0;
            _cues.Stop();
            const bool won = data.Turn == Near().id;
            // English, as the players know them; the spectator is told the winner's name.
            std::string text = IsSpectator() ? "Game Over - Winner: " + NameOf(data.Turn)
                                             : std::string(won ? "YOU Win 😊" : "YOU Loss 😔");
            _result = ToQt(text);
            // The two marks isolate the English text as left-to-right, so that its punctuation
            // stays in order within right-to-left text.
            AnnounceEnd(won, "\u2066" + text + "\u2069", std::chrono::duration<float>(EndNotice).count());
            break;
        }
    }
    LayOut();
    Redraw();
}

// The dice have settled on the viewer's turn: he may move, unless a newer record came meanwhile.
void BackgammonTable::AfterRoll(const ServerActionData& data) {
    if (_data.ServerAction != data.ServerAction || _data.Turn != data.Turn ||
        _data.RemainingDices != data.RemainingDices || !_result.isEmpty())
        return;
    _selected.reset();
    _myTurnState = 2;
    Redraw();
}

void BackgammonTable::Reset() {
    _cues.Stop();
    _unlock.Stop();
    _unlockAt = {};
    _data = {};
    _selected.reset();
    _myTurnState = 0;
    _noMove = false;
    _result.clear();
    _stacks = {};
    _sprites.Clear();
    _dice.Clear();
    _points.Clear();
}

// Side 0 is the viewer. With FakeColor set, side 0 comes out black and side 1 white; without it,
// the other way round. A borne-off checker gets a face of its own.
std::string BackgammonTable::FaceOf(int side, int position) const {
    // The viewer's side is White unless his records are mirrored.
    const bool white = (side == 0) != _data.FakeColor;
    return std::string(white ? "white" : "black") + (position == BorneOff ? "-done" : "");
}

void BackgammonTable::LayOut() {
    const std::array<const std::vector<int>*, 2> sides{&Near().checkers, &Far().checkers};
    for (int side = 0; side < 2; ++side) {
        for (int checker = 0; checker < Checkers; ++checker) {
            const int place = checker < std::ssize(*sides[side]) ? (*sides[side])[checker] : BorneOff;
            const bool known = _sprites.Has(CheckerId(side, checker));
            // A checker that stayed put keeps its slot, so stacks hold the order of arrival. The
            // sprite is checked too, because Reset clears the sprites but leaves _drawn with the
            // old places.
            if (known && _drawn[side][checker] == place) continue;
            const std::pair<int, int> me{side, checker};
            // Taken out of every stack first, so that a checker stands in one at most. A place
            // outside -1 to 24 puts it in none, and it is then not sent anywhere.
            for (auto& stack : _stacks.Points) std::erase(stack, me);
            std::erase(_stacks.Bar[side], checker);
            std::erase(_stacks.Tray[side], checker);
            if (place >= 0 && place < 24) _stacks.Points[place].push_back(me);
            if (place == Bar) _stacks.Bar[side].push_back(checker);
            if (place == BorneOff) _stacks.Tray[side].push_back(checker);
            _drawn[side][checker] = place;
        }
    }
    const auto send = [&](int side, int checker, Point at, int depth) {
        const std::string id = CheckerId(side, checker);
        const std::string face = FaceOf(side, _drawn[side][checker]);
        if (!_sprites.Has(id))
            _sprites.Place({.Id = id, .Kind = face, .At = at, .Z = depth});
        else {
            _sprites.SetKind(id, face);
            _sprites.SetZ(id, depth);
            _sprites.Send(id, at);
        }
    };
    for (int side = 0; side < 2; ++side) {
        // The viewer's bar and tray are on his half of the board, the other's on the far half.
        const double direction = side == 0 ? 1 : -1;
        for (size_t i = 0; i < _stacks.Bar[side].size(); ++i)
            send(side, _stacks.Bar[side][i], {BarColumn + 0.5, BoardRows / 2 + direction * (0.8 + BarStep * i)},
                 static_cast<int>(i) + 1);
        for (size_t i = 0; i < _stacks.Tray[side].size(); ++i)
            send(side, _stacks.Tray[side][i],
                 {TrayColumn + 0.5, side == 0 ? BoardRows - 0.3 - TrayStep * i : 0.3 + TrayStep * i},
                 static_cast<int>(i) + 1);
    }
    for (int point = 0; point < 24; ++point) {
        const auto& stack = _stacks.Points[point];
        const double step = StackStep(static_cast<int>(stack.size()));
        const bool lower = point < 12;
        for (size_t i = 0; i < stack.size(); ++i) {
            const double y = lower ? BoardRows - 0.5 - step * i : 0.5 + step * i;
            send(stack[i].first, stack[i].second, {ColumnOf(point) + 0.5, y}, static_cast<int>(i) + 1);
        }
    }
}

Turn BackgammonTable::MyTurn() const {
    // White whatever the real colour, since Black's records come mirrored and the viewer moves up
    // the points in either case.
    Turn turn{.White = true, .Dice = _data.RemainingDices, .AttackedInBase = _data.AttackedInBase};
    // Checkers that a short list leaves out count as borne off, and a list that is too long is cut
    // at Checkers.
    turn.Own.fill(BorneOff);
    turn.Other.fill(BorneOff);
    const std::vector<int>& own = Near().checkers;
    const std::vector<int>& other = Far().checkers;
    std::copy_n(own.begin(), std::min<size_t>(own.size(), Checkers), turn.Own.begin());
    std::copy_n(other.begin(), std::min<size_t>(other.size(), Checkers), turn.Other.begin());
    return turn;
}

std::optional<int> BackgammonTable::DieTo(int place) const {
    if (!_selected) return std::nullopt;
    Turn turn = MyTurn();
    const auto checker = std::ranges::find(std::views::reverse(turn.Own), *_selected);
    if (checker == std::views::reverse(turn.Own).end()) return std::nullopt;
    const int index = Checkers - 1 - static_cast<int>(checker - std::views::reverse(turn.Own).begin());
    // Highest die first, because several may lead to the same place. With 6 and 5 both bearing a
    // checker off, the 6 is the one sent.
    std::vector<int> values = turn.Dice;
    std::ranges::sort(values, std::greater<>());
    // IsLegal has to come first: CheckMove's result is dereferenced without a test of its own.
    for (int die : values)
        if (IsLegal(turn, index, die) && CheckMove(turn, index, die)->Destination == place) return die;
    return std::nullopt;
}

void BackgammonTable::Touch(int place) {
    if (_myTurnState != 2) return;
    if (_selected) {
        // A tap on the chosen place itself yields no die and so falls through to undoing the
        // choice.
        const std::optional<int> die = place != *_selected ? DieTo(place) : std::nullopt;
        if (die) {
            Turn turn = MyTurn();
            int index = 0;
            for (int i = 0; i < Checkers; ++i)
                if (turn.Own[i] == *_selected) index = i;
            _client.PlaySound("tap");
            return Send(ClientAction::MoveChecker, index, *die);
        }
        // Anything else undoes the choice.
        _selected.reset();
        return Redraw();
    }
    Turn turn = MyTurn();
    std::vector<int> offers;  // Where this place's checker may go: on a point its top one, on the bar its first.
    int index = -1;
    for (int i = 0; i < Checkers; ++i)
        if (turn.Own[i] == place && (index < 0 || place != Bar)) index = i;
    if (index >= 0)
        for (int die = 1; die <= 6; ++die)
            if (IsLegal(turn, index, die)) offers.push_back(CheckMove(turn, index, die)->Destination);
    if (offers.empty()) return Redraw();
    _client.PlaySound("tap");
    std::ranges::sort(offers);
    // Two dice that lead to one place must count as one offer, or the single-tap test below would
    // fail. From 20, a 6 and a 5 may both bear off: 24 and 24 become one 24.
    offers.erase(std::unique(offers.begin(), offers.end()), offers.end());
    _selected = place;
    // One way in from the bar, or only off the board: no second tap.
    if (offers.size() == 1 && (place == Bar || offers[0] == BorneOff)) return Touch(offers[0]);
    Redraw();
}

void BackgammonTable::Roll() {
    if (_myTurnState == 1) Send(ClientAction::ThrowDice);
}

void BackgammonTable::Surrender() {
    if (!IsSpectator() && _result.isEmpty() && !SurrenderLocked()) Send(ClientAction::Surrender);
}

void BackgammonTable::Send(ClientAction action, int checker, int die) {
    if (IsSpectator()) {
        _client.TimerWindowseOpen("تماشاگر حق ارسال اکشن ندارد", 5);
        return;
    }
    _client.SendDataToServer(Net_BackgammonMove{{_data.RoomId, MyId(), action, checker, die}});
    // Back to waiting at once, so a second tap cannot send another roll or move before the server
    // answers. A surrender leaves the state alone.
    if (action != ClientAction::Surrender) _myTurnState = 0;
    _selected.reset();
    Redraw();
}

void BackgammonTable::Redraw() {
    std::vector<PointRow> rows(26);
    for (int i = 0; i < 26; ++i) rows[i].Place = i;
    // A place that is no place, from a broken record, is left out.
    const auto valid = [](int position) { return position >= Bar && position <= BorneOff; };
    for (int position : Near().checkers)
        if (valid(position)) ++rows[RowOf(position)].Own;
    for (int position : Far().checkers)
        if (valid(position)) ++rows[RowOf(position)].Other;
    if (_myTurnState == 2) {
        Turn turn = MyTurn();
        for (int i = 0; i < Checkers; ++i)
            for (int die = 1; die <= 6; ++die)
                if (IsLegal(turn, i, die)) rows[RowOf(turn.Own[i])].Movable = true;
        if (_selected) {
            rows[RowOf(*_selected)].Selected = true;
            // Starts at 0 because the bar is never a destination; the last value, BorneOff, marks
            // the tray's row.
            for (int place = 0; place <= BorneOff; ++place) {
                if (!DieTo(place)) continue;
                PointRow& row = rows[RowOf(place)];
                row.Offered = true;
                row.Hit = place < 24 && row.Own == 0 && row.Other == 1;
            }
        }
    }
    // Asked in state 2 alone, since no row is marked movable in the others and waiting would look
    // like having no move.
    _noMove = _myTurnState == 2 && std::ranges::none_of(rows, &PointRow::Movable);
    _points.Assign(std::move(rows));
    emit changed();
}

}  // namespace pelmix::backgammon
