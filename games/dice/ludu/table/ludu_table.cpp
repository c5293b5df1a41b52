/*
 * Turns each view from the server into a moving board. Draw sets up seats and sprites on the first
 * view, hands the view to the handler for its action, then corrects the pawns against the server's
 * squares, restacks them and refreshes the seat rows. A seat keeps two squares for a pawn: Target,
 * where the known moves leave it, changed at once, and Current, where it is drawn, which follows
 * as the timed cues run. Taps only send a request and close the choice; the pawns move when the
 * next view comes.
 */
#include "games/dice/ludu/table/ludu_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/core/client_code.h"
#include "platform/log/log.h"

namespace pelmix::ludu {
namespace {

using board::Point;

constexpr double RollSeconds = 1;
constexpr Duration RollTime = 1s;
// Counted from the arrival of the view: the die rolls for one second, so the first step comes 200
// ms after it lies still.
constexpr Duration WalkDelay = 1200ms;
constexpr Duration WalkDelayNoRoll = 200ms;
// Added before the walk when pawns are sent home. With a roll the first step then comes at 1200 +
// 2000 = 3200 ms, which leaves the ball, fired at 1400 ms, 1.8 seconds of flight.
constexpr Duration KillDelay = 2s;
// A cell is 10/15 = 0.67 units wide, a third of a second at the pawns' pace. The next step thus
// comes just before the pawn arrives, and a walk looks like one motion.
constexpr Duration StepTime = 300ms;
constexpr Duration TeammatePawnDelay = 500ms;
constexpr Duration AimLife = 2s;
// Must stay below AimLife, so that the aim still shows when the cannon fires. At three units a
// second the aim has covered up to 4.2 units by then.
constexpr Duration ShotDelay = 1400ms;
constexpr Duration BlastLife = 1150ms;
constexpr Duration MarkerLife = 10s;
constexpr Duration EndNotice = 5s;

// Pawns glide two units a second and grow or shrink one a second; the ball flies six, the aim three.
constexpr board::Glide PawnPace{board::Glide::ConstantSpeed, 2};
constexpr board::Glide BallPace{board::Glide::ConstantSpeed, 6};
constexpr board::Glide AimPace{board::Glide::ConstantSpeed, 3};
constexpr double StackedScale = 0.55;

// The order must be that of the enum's values, as in ColourNames: SyncPawnPositionsWithServer
// turns a seat's index back into a colour through this array.
constexpr ClientColor Colours[] = {ClientColor::Blue, ClientColor::Yellow, ClientColor::Green, ClientColor::Red};
constexpr const char* ColourNames[] = {"blue", "yellow", "green", "red"};

// The table's sounds by the names that the client knows.
constexpr char DiceSound[] = "dice";
constexpr char BonusSound[] = "start";
constexpr char PawnSound[] = "tick";
constexpr char LadderSound[] = "join";
constexpr char SnakeSound[] = "leave";
constexpr char CannonSound[] = "deal";

std::string PawnId(ClientColor colour, int pawn) {
    return std::string("pawn:") + ColourNames[static_cast<int>(colour)] + ":" + std::to_string(pawn);
}

std::string CannonId(ClientColor colour) {
    return std::string("cannon:") + ColourNames[static_cast<int>(colour)];
}

// Pawns lower on the board get a higher depth, so that they cover those behind them. With y from 0
// to 10 the result runs from 0 to 1000, far below the 9000 of the aim and the ball.
int DepthOf(Point at) {
    return static_cast<int>(at.Y * 100);
}

// Colours arrive in views as plain values and index _seats and ColourNames, so one outside 0-3 has
// to be stopped before it is used.
bool IsColour(ClientColor colour) {
    return static_cast<int>(colour) >= 0 && static_cast<int>(colour) < 4;
}

bool IsRobot(const std::string& id) {
    return id.find("robot") != std::string::npos;
}

}  // namespace

LuduTable::LuduTable(ClientCode& client)
    : GameTable(client, "luduTable", ViewUrl("Pelmix.Ludu", "LuduBoard")),
      _sprites(client.Frames(), PawnPace),
      _die(client.Frames(), client.GetRandom()),
      _cues(client.GetClock(), client.GetExecutor()),
      _squares{{"square", &SquareRow::Square},
               {"column", &SquareRow::Column},
               {"row", &SquareRow::Row},
               {"kind", &SquareRow::Kind},
               {"colour", &SquareRow::Colour}},
      _shortcuts{{"from", &ShortcutRow::From}, {"x1", &ShortcutRow::X1}, {"y1", &ShortcutRow::Y1},
                 {"x2", &ShortcutRow::X2},     {"y2", &ShortcutRow::Y2}, {"ladder", &ShortcutRow::Ladder}},
      _seatRows{{"corner", &SeatRow::Corner}, {"colour", &SeatRow::Colour}, {"userId", &SeatRow::UserId},
                {"name", &SeatRow::Name},     {"inGame", &SeatRow::InGame}, {"toMove", &SeatRow::ToMove}},
      _markers{{"markerId", &MarkerRow::Key}, {"pawn", &MarkerRow::Pawn}, {"teammate", &MarkerRow::Teammate},
               {"atX", &MarkerRow::X},        {"atY", &MarkerRow::Y},     {"zoom", &MarkerRow::Zoom}} {
    // Fills the square and seat rows, so that the models have content before the first view.
    // Called from the constructor, it runs this class's own Reset.
    Reset();
}

void LuduTable::Reset() {
    // The cues go first, because their callbacks write to the seats, sprites and markers that are
    // emptied below. The ball counter is left to run on, so ball ids do not start again with a new
    // game.
    _cues.Stop();
    _sprites.Clear();
    _die.Clear();
    _seats = {};
    _data = {};
    _isInitialized = false;
    _viewer = ClientColor::Blue;
    _quarterTurns = 0;
    _snL = _isTeamMode = _isMyTurn = _isSelectingPawn = false;
    _turnColour = -1;
    _backdrop = 0;
    _status.clear();
    _result.clear();
    _markers.Clear();
    ShowSquares();
    ShowSeats();
}

void LuduTable::Draw(const AnyRecord& gameData) {
    const auto* view = gameData.As<ServerActionData>();
    // InitializeGame reads the first client, so a view without clients must not get past here.
    if (!view || view->AllClients.empty()) return;
    // A table that opens in the middle of a turn, for a player who comes back or a spectator who comes to watch,
    // shows the view as it stands: the pawns where the server has them, nothing walking, the player on turn named.
    const bool first = !_isInitialized;
    if (first) InitializeGame(*view);
    // Stored before the handlers run: ShowSeats takes the player on turn from it, and the two taps
    // the room.
    _data = *view;
    const bool played = view->ServerAction == ServerAction::TurnPlayed;
    if (first && (played || view->ServerAction == ServerAction::TurnPlayedNoMove)) CaptionTurn(view->Turn);
    switch (view->ServerAction) {
        case ServerAction::SetTurn: HandleSetTurn(*view); break;
        case ServerAction::TurnPlayed:
            // On a first view the pawns' Targets are all still Base, so a walk would start from
            // the wrong square. The sync below places them instead.
            if (!first) HandleTurnPlayed(*view);
            break;
        case ServerAction::TurnPlayedNoMove: HandleTurnPlayedNoMove(*view); break;
        case ServerAction::DisposePlayer: HandleDisposePlayer(*view); break;
        case ServerAction::GameEnded: HandleGameEnded(*view); break;
    }
    // The order matters. The handler has already set the Targets it expects, so the sync touches
    // only pawns where the server differs; the stacking is then worked out from the corrected
    // Targets.
    SyncPawnPositionsWithServer(*view);
    CheckForPawnsResize();
    ShowSeats();
}

void LuduTable::InitializeGame(const ServerActionData& view) {
    if (!IsSpectator()) {
        for (const ClientData& entry : view.AllClients)
            if (entry.id == MyId() && IsColour(entry.color)) _viewer = entry.color;
    }
    // Has to be known before the loop below, since every corner, and with it every cannon and base
    // spot, depends on it.
    _quarterTurns = IsSpectator() ? 0 : QuarterTurnsFor(_viewer);
    // Each player sees the board in his own colour; a spectator in the first player's.
    const ClientColor first = view.AllClients.front().color;
    _backdrop = Index(IsSpectator() && IsColour(first) ? first : _viewer);
    _snL = view.SnL;
    _isTeamMode = view.IsTeamMode;
    for (const ClientData& entry : view.AllClients) {
        const ClientColor colour = entry.color;
        if (!IsColour(colour)) continue;
        Seat& seat = _seats[Index(colour)];
        seat.Id = entry.id;
        seat.InGame = true;
        const Corner corner = CornerOf(colour, _quarterTurns);
        // The angle points each cannon at the middle of the board. Angles grow clockwise, as y
        // runs down: the lower left corner gives -45, up and to the right, and the upper right one
        // -45 + 2 * 90 = 135, down and to the left. The depth, 50 below its spot's, keeps the
        // cannon behind pawns at the same height.
        _sprites.Place({.Id = CannonId(colour),
                        .Kind = std::string("cannon-") + ColourNames[Index(colour)],
                        .At = CannonSpot(corner),
                        .Angle = -45.0 + 90.0 * static_cast<int>(corner),
                        .Z = DepthOf(CannonSpot(corner)) - 50});
        for (int pawn = 0; pawn < Pawns; ++pawn) {
            const Point spot = BaseSpot(corner, pawn);
            _sprites.Place(
                {.Id = PawnId(colour, pawn), .Kind = ColourNames[Index(colour)], .At = spot, .Z = DepthOf(spot)});
        }
    }
    _isInitialized = true;
    _die.Show({6});
    // Reset drew the squares unturned and without shortcuts; the turn and the snakes and ladders
    // setting are known only now.
    ShowSquares();
}

void LuduTable::HandleSetTurn(const ServerActionData& view) {
    // Comes first, because it clears _isMyTurn and writes the general caption, which the lines
    // below replace for the player himself.
    CaptionTurn(view.Turn);
    _isMyTurn = !IsSpectator() && view.Turn == MyId();
    ClearMarkers();
    StartTurnClock(TurnTime, _isMyTurn);
    if (_isMyTurn) _status = "نوبت شماست؛ تاس را بزنید";
}

void LuduTable::CaptionTurn(const std::string& turn) {
    _isMyTurn = false;
    const std::optional<ClientColor> colour = ColourOf(turn);
    // An id that no seat in the game holds gives -1, so no colour is marked.
    _turnColour = colour ? Index(*colour) : -1;
    _status = ToQt("نوبت " + NameOf(turn));
}

void LuduTable::ShowRoll(int dice) {
    // The die has six faces, so a value outside them is shown as the nearest: 0 as 1. The bonus
    // sound tests the value as it came and waits until the die lies still.
    _die.Roll({std::clamp(dice, 1, 6)}, RollSeconds);
    _client.PlaySound(DiceSound);
    if (dice == 6) _cues.After(RollTime, [this] { _client.PlaySound(BonusSound); });
}

void LuduTable::HandleTurnPlayed(const ServerActionData& view) {
    Log::Debug("ClientLog {} | Turn played, player:{}, dice:{}", MyId(), std::string(view.Turn), view.Dice);
    _isMyTurn = false;
    _status.clear();
    ClearMarkers();
    if (view.IsTeammatePawnMove && view.TeammateClientId && !view.TeammateClientId->empty())
        return HandleTeammatePawnMove(view);
    if (!view.NoRoll) ShowRoll(view.Dice);
    const std::optional<ClientColor> moverColour = ColourOf(view.Turn);
    // Without a known mover and a valid pawn there is nothing to walk; the sync at the end of Draw
    // still puts the pawns where the view has them.
    if (!moverColour || view.PlayedPawn < 0 || view.PlayedPawn >= Pawns) return;
    const ClientColor colour = *moverColour;
    const int pawn = view.PlayedPawn;
    Seat& mover = _seats[Index(colour)];

    // The squares of the walk, one a step; a shortcut at its end is one step more.
    std::vector<int> steps;
    // Starts from Target and not Current, since an earlier walk of this pawn may still be under
    // way on the screen.
    int square = mover.Target[pawn];
    if (square == Base) {
        // Leaving the base is a single step to the start square, whatever the die shows.
        steps.push_back(Values::GetStartPoint(colour));
    } else {
        // The walk ends at the colour's last square even if the die has more to give: two squares
        // short of it, a 5 yields two steps.
        for (int i = 0; i < std::min(view.Dice, 6) && square != Values::GetEndPoint(colour); ++i)
            steps.push_back(square = NextSquare(colour, square));
    }
    // A pawn already on its last square, or a die of 0, gives no steps, and steps.back() needs at
    // least one.
    if (steps.empty()) return;
    const int end = steps.back();
    const char* lastSound = nullptr;
    if (_snL) {
        if (const auto shortcut = Values::Shortcuts.find(end); shortcut != Values::Shortcuts.end()) {
            // The shortcut is a step of its own, so the pawn is seen to reach the foot before it
            // climbs or slides. A 3 that ends on a ladder makes four steps, the last 900 ms after
            // the first.
            steps.push_back(shortcut->second);
            lastSound = shortcut->second > shortcut->first ? LadderSound : SnakeSound;
        }
    }

    // Whom the move sends home: as the server says, or else as the rules would.
    std::vector<std::pair<ClientColor, int>> victims;
    // A list from the server settles the matter, even if none of its entries proves usable. The
    // rules below are consulted only when it is absent or empty.
    if (view.KilledPawns && !view.KilledPawns->empty()) {
        for (const KilledPawnInfo& kill : *view.KilledPawns) {
            const std::optional<ClientColor> owner = ColourOf(kill.ClientId);
            if (!owner || kill.PawnIndex < 0 || kill.PawnIndex >= Pawns) continue;
            Log::Debug("ClientLog {} | Pawn {} of {} marked for kill (from server)", MyId(), kill.PawnIndex,
                       std::string(kill.ClientId));
            victims.emplace_back(*owner, kill.PawnIndex);
        }
    } else {
        // Outside team mode this is empty, and an empty optional equals no colour, so the test in
        // the loop then excludes nobody.
        const std::optional<ClientColor> partner = _isTeamMode ? std::optional(Values::Partner(colour)) : std::nullopt;
        // The square after any shortcut: pawns at the foot of a ladder are passed by, those at its
        // top are hit.
        const int landing = steps.back();
        for (const ClientColor other : Colours) {
            const Seat& seat = _seats[Index(other)];
            if (other == colour || other == partner || !seat.InGame) continue;
            // A pawn on its own colour's start square is spared, and with snakes and ladders so is
            // one on a safe square.
            if (landing == Values::GetStartPoint(other) || (_snL && Values::IsSafePoint(landing))) continue;
            for (int i = 0; i < Pawns; ++i)
                if (seat.Target[i] == landing) victims.emplace_back(other, i);
        }
    }
    // Only Target changes now. Current stays until the ball lands, so the pawn remains in sight on
    // its square, while the sync, which compares Targets, already agrees with a server that has it
    // at home.
    for (const auto& [owner, index] : victims) _seats[Index(owner)].Target[index] = Base;

    Duration start = view.NoRoll ? WalkDelayNoRoll : WalkDelay;
    if (!victims.empty()) {
        start += KillDelay;
        // The aim sets out from where the pawn is drawn at this moment, and goes to the square
        // where the walk will end.
        Fire(colour, _sprites.At(PawnId(colour, pawn)).value_or(Point{}), SquareAt(steps.back(), _quarterTurns),
             victims);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        // Each step takes its square by value, as the vector is gone when the cue runs. The sound
        // of a ladder or snake joins the tick of the last step.
        _cues.After(start + StepTime * static_cast<int>(i), [this, colour, pawn, square = steps[i], last, lastSound] {
            _seats[Index(colour)].Current[pawn] = square;
            Glide(colour, pawn);
            _client.PlaySound(PawnSound);
            if (last && lastSound) _client.PlaySound(lastSound);
        });
    }
    // Set before the walk is seen, so that the sync and the stacking in this same Draw work with
    // the final square. If it were left to the last step, the sync would take the pawn for
    // misplaced and send it straight there.
    mover.Target[pawn] = steps.back();
}

// The aim slides to the square, the cannon turns to it and fires; the ball sends the pawns there home.
void LuduTable::Fire(ClientColor mover, Point from, Point at, std::vector<std::pair<ClientColor, int>> victims) {
    _sprites.Place({.Id = "aim", .Kind = "aim", .At = from, .Z = 9000});
    _sprites.SetPace("aim", AimPace);
    _sprites.Send("aim", at);
    _cues.After(AimLife, [this] { _sprites.Remove("aim"); });
    const std::string cannon = CannonId(mover);
    const Point muzzle = _sprites.At(cannon).value_or(Point{});
    // Degrees in the same sense as the resting angle: a target three units right and three up
    // gives atan2(-3, 3), or -45. The cannon keeps this direction until its next shot.
    _sprites.Turn(cannon, std::atan2(at.Y - muzzle.Y, at.X - muzzle.X) * 180 / std::numbers::pi);
    // A number for each ball keeps a blast that is still showing apart from the next shot; a
    // shared id would let the removal of the first take away the second.
    const std::string ball = "ball:" + std::to_string(++_balls);
    _cues.After(ShotDelay, [this, ball, muzzle, at, victims] {
        _client.PlaySound(CannonSound);
        _sprites.Place({.Id = ball, .Kind = "ball", .At = muzzle, .Z = 9001});
        _sprites.SetPace(ball, BallPace);
        // The victims start home when the ball arrives, not at a fixed time, so a longer flight
        // sends them off later.
        _sprites.Send(ball, at, [this, ball, victims] {
            for (const auto& [owner, index] : victims) {
                _seats[Index(owner)].Current[index] = Base;
                Glide(owner, index);
            }
            _sprites.SetKind(ball, "blast");
            _cues.After(BlastLife, [this, ball] { _sprites.Remove(ball); });
        });
    });
}

void LuduTable::HandleTeammatePawnMove(const ServerActionData& view) {
    Log::Debug("ClientLog {} | Teammate pawn move: {} pawn {}", MyId(), std::string(*view.TeammateClientId),
               view.PlayedPawn);
    const std::optional<ClientColor> colour = ColourOf(*view.TeammateClientId);
    if (!colour || view.PlayedPawn < 0 || view.PlayedPawn >= Pawns) return;
    // No roll is shown for this move: the die is simply set to six, the throw that brings a pawn
    // out.
    _die.Show({6});
    _client.PlaySound(BonusSound);
    const int pawn = view.PlayedPawn;
    // Both squares change together, as there is no walk to follow. No Glide is needed here,
    // because the restacking sends every pawn in the game to its goal, and the start square may
    // now be shared.
    _cues.After(TeammatePawnDelay, [this, colour = *colour, pawn] {
        Seat& seat = _seats[Index(colour)];
        seat.Target[pawn] = seat.Current[pawn] = Values::GetStartPoint(colour);
        _client.PlaySound(PawnSound);
        CheckForPawnsResize();
    });
}

void LuduTable::HandleTurnPlayedNoMove(const ServerActionData& view) {
    ShowRoll(view.Dice);
    ClearMarkers();
    // Everybody sees the roll, but only the player who threw goes on to a message or a choice.
    if (IsSpectator() || view.Turn != MyId()) return;
    _isMyTurn = false;
    const bool choice = (view.SelectablePawns && !view.SelectablePawns->empty()) ||
                        (view.SelectableTeammatePawns && !view.SelectableTeammatePawns->empty());
    if (!choice) {
        _status = "حرکتی نیست";
        return;
    }
    StartTurnClock(TurnTime, _isMyTurn);
    // The markers come when the die lies still, and go with the choice's time.
    const std::vector<int> own = view.SelectablePawns.value_or(std::vector<int>{});
    const std::vector<int> partner = view.SelectableTeammatePawns.value_or(std::vector<int>{});
    // The lists are captured by value, since the view they came from may be gone when the die
    // stops.
    _cues.After(RollTime, [this, own, partner] {
        std::vector<MarkerRow> rows;
        const auto add = [&](ClientColor colour, int pawn, bool teammate) {
            if (pawn < 0 || pawn >= Pawns) return;
            // The marker goes where the pawn is drawn, or to its goal if it has no sprite. Base
            // pawns are marked at full size, as Glide draws them.
            const Point at = _sprites.At(PawnId(colour, pawn)).value_or(Goal(colour, pawn));
            const Seat& seat = _seats[Index(colour)];
            rows.push_back({ToQt((teammate ? "TeammateIndicator " : "Indicator ") + std::to_string(pawn)), pawn,
                            teammate, at.X, at.Y, seat.Current[pawn] == Base ? 1 : seat.Scale[pawn]});
        };
        for (const int pawn : own) add(_viewer, pawn, false);
        // Partner pawns are marked only in team mode with the partner still in the game; otherwise
        // the server's list for them is passed over.
        if (const std::optional<ClientColor> teammate = TeammateColour())
            for (const int pawn : partner) add(*teammate, pawn, true);
        if (rows.empty()) return;
        _markers.Assign(std::move(rows));
        _isSelectingPawn = true;
        _status = "یکی از مهره‌های نشان‌دار را انتخاب کنید";
        // The cue runs after Draw has returned, so it has to announce the new state itself; the
        // one that clears the markers does the same.
        emit changed();
        _cues.After(MarkerLife, [this] {
            ClearMarkers();
            emit changed();
        });
    });
}

void LuduTable::HandleDisposePlayer(const ServerActionData& view) {
    // In this view Turn names the player who leaves.
    const std::optional<ClientColor> colour = ColourOf(view.Turn);
    if (!colour) return;
    Seat& seat = _seats[Index(*colour)];
    for (int pawn = 0; pawn < Pawns; ++pawn) _sprites.Remove(PawnId(*colour, pawn));
    _sprites.Remove(CannonId(*colour));
    // An empty seat has InGame false, which takes it out of the lookups, the stacking and the
    // choice of victims. Steps still waiting for its pawns find no sprite in Glide.
    seat = {};
}

void LuduTable::HandleGameEnded(const ServerActionData& view) {
    std::vector<std::string> names;
    const auto nameOf = [&](const std::string& id) { return IsRobot(id) ? std::string("Robot") : NameOf(id); };
    for (const Text& id : view.WinnerIds.value_or(std::vector<Text>{})) names.push_back(nameOf(id));
    std::string text;
    if (names.size() > 1) {
        text = "Winners: ";
        for (size_t i = 0; i < names.size(); ++i) text += (i ? " & " : "") + names[i];
    } else {
        // Without a list of winners, the player named by Turn is shown as the winner. Two names
        // read as "Winners: A & B".
        text = "Winner: " + (names.empty() ? nameOf(view.Turn) : names.front());
    }
    const auto& winners = view.WinnerIds.value_or(std::vector<Text>{view.Turn});
    const bool won = std::ranges::any_of(winners, [&](const Text& id) { return std::string(id) == MyId(); });
    _isMyTurn = _isSelectingPawn = false;
    _markers.Clear();
    _turnColour = -1;
    // A result that is not empty also tells ShowSeats to mark nobody as the one to move.
    _result = ToQt(text);
    _status.clear();
    Log::Info("ClientLog {} | Game over! {}", MyId(), text);
    // Isolated, so that the English line reads from the left in the right-to-left notice.
    AnnounceEnd(won, "\u2066" + text + "\u2069", std::chrono::duration<float>(EndNotice).count());
}

void LuduTable::SyncPawnPositionsWithServer(const ServerActionData& view) {
    for (const ClientData& entry : view.AllClients) {
        Seat* seat = SeatOf(entry.id);
        if (!seat) continue;
        // The seat's distance from the start of the array is its colour's index.
        const ClientColor colour = Colours[seat - _seats.data()];
        for (int pawn = 0; pawn < Pawns && pawn < std::ssize(entry.pawns); ++pawn) {
            // A square that the board does not have counts as the base.
            const int square = entry.pawns[pawn] >= 0 && entry.pawns[pawn] < Squares ? entry.pawns[pawn] : Base;
            // Compares Target, so a pawn still walking to the right square is left to finish its
            // walk.
            if (seat->Target[pawn] == square) continue;
            Log::Debug("ClientLog {} | Client {}'s pawn {} is out of sync! Client:{}, Server:{}", MyId(),
                       std::string(entry.id), pawn, seat->Target[pawn], square);
            // The server's square replaces both: with 20 here and 26 there, the pawn glides
            // directly to 26 without the squares between.
            seat->Target[pawn] = seat->Current[pawn] = square;
            Glide(colour, pawn);
        }
    }
}

// Pawns that share a square stand in rows of two, smaller.
void LuduTable::CheckForPawnsResize() {
    // Grouped by Target, so pawns make room for one that is still on its way, and a pawn about to
    // be sent home no longer counts.
    std::map<int, std::vector<std::pair<ClientColor, int>>> groups;
    for (const ClientColor colour : Colours) {
        Seat& seat = _seats[Index(colour)];
        if (!seat.InGame) continue;
        for (int pawn = 0; pawn < Pawns; ++pawn) {
            seat.Offset[pawn] = {};
            seat.Scale[pawn] = 1;
            // Pawns in the base each have a spot of their own and need no stacking.
            if (seat.Target[pawn] != Base) groups[seat.Target[pawn]].emplace_back(colour, pawn);
        }
    }
    for (const auto& [square, pawns] : groups) {
        const int count = static_cast<int>(pawns.size());
        if (count < 2) continue;
        // Fanned across the square, so that each colour shows beside the others and each ring marking one for a
        // choice stands clear of its neighbour's.
        const int rows = (count + 1) / 2;
        // The rows spread over 0.36 units about the middle. Five pawns make three rows, 0.18
        // apart, at y offsets 0.18, 0 and -0.18, the fifth alone on the left. Two pawns make one
        // row, and the test avoids a division by zero.
        const double step = rows > 1 ? 0.36 / (rows - 1) : 0;
        const double first = rows > 1 ? -0.18 : 0;
        for (int i = 0; i < count; ++i) {
            const auto [colour, pawn] = pawns[i];
            Seat& seat = _seats[Index(colour)];
            // Rows rise up the screen, which is down the board's y.
            seat.Offset[pawn] = {i % 2 == 0 ? -0.22 : 0.22, -(first + step * (i / 2))};
            seat.Scale[pawn] = StackedScale;
        }
    }
    // Every pawn is sent, not only the stacked ones, so that one left alone on its square returns
    // to the middle and to full size.
    for (const ClientColor colour : Colours)
        if (_seats[Index(colour)].InGame)
            for (int pawn = 0; pawn < Pawns; ++pawn) Glide(colour, pawn);
}

Point LuduTable::Goal(ClientColor colour, int pawn) const {
    const Seat& seat = _seats[Index(colour)];
    // Uses Current, so during a walk the goal is the step just reached. The base ignores the
    // offset, which belongs to shared squares.
    if (seat.Current[pawn] == Base) return BaseSpot(CornerOf(colour, _quarterTurns), pawn);
    return SquareAt(seat.Current[pawn], _quarterTurns) + seat.Offset[pawn];
}

void LuduTable::Glide(ClientColor colour, int pawn) {
    const std::string id = PawnId(colour, pawn);
    // Cues can outlive a pawn whose player has left; such a call ends here.
    if (!_sprites.Has(id)) return;
    const Point goal = Goal(colour, pawn);
    _sprites.Send(id, goal);
    _sprites.Resize(id, _seats[Index(colour)].Current[pawn] == Base ? 1 : _seats[Index(colour)].Scale[pawn]);
    // The depth is that of the goal, taken on at once and not gradually on the way.
    _sprites.SetZ(id, DepthOf(goal));
}

void LuduTable::RollDice() {
    if (IsSpectator() || !_isMyTurn) return;
    _client.SendDataToServer(Net_LuduMove{{.RoomId = _data.RoomId, .ClientId = MyId()}});
    // Cleared without waiting for the answer, so a second tap sends nothing. The die itself rolls
    // only when the server's view arrives.
    _isMyTurn = false;
    _status.clear();
    emit changed();
}

void LuduTable::ChoosePawn(int pawn, bool teammate) {
    if (IsSpectator() || !_isSelectingPawn) return;
    // Ends the choice before the move is sent, so that a further tap fails the test above.
    ClearMarkers();
    _client.SendDataToServer(Net_LuduMove{{.RoomId = _data.RoomId,
                                           .ClientId = MyId(),
                                           .ClientAction = ClientAction::SelectPawn,
                                           .SelectedPawn = pawn,
                                           .IsTeammatePawn = teammate}});
    _status.clear();
    emit changed();
}

void LuduTable::ClearMarkers() {
    _markers.Clear();
    _isSelectingPawn = false;
}

LuduTable::Seat* LuduTable::SeatOf(const std::string& id) {
    // An empty id finds nobody, so a view that names no player matches no seat. The pointer leads
    // into _seats, and writing through it changes the table.
    for (Seat& seat : _seats)
        if (seat.InGame && !id.empty() && seat.Id == id) return &seat;
    return nullptr;
}

std::optional<ClientColor> LuduTable::ColourOf(const std::string& id) const {
    for (const ClientColor colour : Colours)
        if (_seats[Index(colour)].InGame && !id.empty() && _seats[Index(colour)].Id == id) return colour;
    return std::nullopt;
}

std::optional<ClientColor> LuduTable::TeammateColour() const {
    if (!_isTeamMode) return std::nullopt;
    const ClientColor partner = Values::Partner(_viewer);
    if (!_seats[Index(partner)].InGame) return std::nullopt;
    return partner;
}

QVariantList LuduTable::CornerColours() const {
    QVariantList colours{0, 0, 0, 0};
    // Colours without a player are included, so that the corners are coloured even with two at the
    // table.
    for (const ClientColor colour : Colours) colours[static_cast<int>(CornerOf(colour, _quarterTurns))] = Index(colour);
    return colours;
}

void LuduTable::ShowSeats() {
    std::vector<SeatRow> rows;
    // The outer loop puts the rows in corner order, whichever way the board is turned.
    for (int corner = 0; corner < 4; ++corner) {
        for (const ClientColor colour : Colours) {
            if (static_cast<int>(CornerOf(colour, _quarterTurns)) != corner) continue;
            const Seat& seat = _seats[Index(colour)];
            // The InGame test also matters before the first view, when an empty seat's id and the
            // empty Turn would be equal.
            rows.push_back({corner, Index(colour), ToQt(seat.Id), ToQt(seat.InGame ? NameOf(seat.Id) : std::string()),
                            seat.InGame, seat.InGame && _result.isEmpty() && seat.Id == _data.Turn});
        }
    }
    _seatRows.Assign(std::move(rows));
}

void LuduTable::ShowSquares() {
    std::vector<SquareRow> rows;
    for (int square = 0; square < Squares; ++square) {
        const board::Square cell = CellOf(SquareAt(square, _quarterTurns));
        SquareRow row{square, cell.Column, cell.Row, "track", -1};
        for (const ClientColor colour : Colours) {
            // Later tests override earlier ones: a square begins as plain track, may become a
            // start, then part of a home column. The safe mark comes last and replaces only the
            // kind, so a safe start square keeps its colour.
            if (square == Values::GetStartPoint(colour)) row = {square, cell.Column, cell.Row, "start", Index(colour)};
            if (square >= Values::GetSafeStart(colour) && square <= Values::GetEndPoint(colour))
                row = {square, cell.Column, cell.Row, square == Values::GetEndPoint(colour) ? "last" : "home",
                       Index(colour)};
        }
        if (_snL && Values::IsSafePoint(square)) row.Kind = "safe";
        rows.push_back(row);
    }
    _squares.Assign(std::move(rows));
    std::vector<ShortcutRow> shortcuts;
    if (_snL)
        for (const auto& [from, to] : Values::Shortcuts) {
            const Point a = SquareAt(from, _quarterTurns), b = SquareAt(to, _quarterTurns);
            // The ends are given in the board's units, already turned, and not in cells. A
            // shortcut to a higher square is a ladder, the same test that picks the sound in
            // HandleTurnPlayed.
            shortcuts.push_back({from, a.X, a.Y, b.X, b.Y, to > from});
        }
    _shortcuts.Assign(std::move(shortcuts));
}

}  // namespace pelmix::ludu
