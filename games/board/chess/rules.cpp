/*
 * Works out chess on a compact copy of the game: FromGame turns the two piece lists into a
 * Position, and Generate collects candidate moves and keeps those that, once played by Make, leave
 * the mover's king unattacked. LegalMoves, InCheck and CountMoves only read such copies. ApplyMove
 * picks one generated move, writes it into the ChessGame, then builds a second Position to judge
 * check, mate and draws. Make and ApplyMove each carry out castling, captures, promotion and en
 * passant marks, so a change to one of these rules has to go into both.
 */
#include "games/board/chess/rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/async/random.h"

namespace pelmix::chess {
namespace {

// The order must match the letters in LetterOf, which uses the value as an index: Bishop is 3 and
// "PRNBQK"[3] is 'B'.
enum class Kind : uint8_t { Pawn, Rook, Knight, Bishop, Queen, King };
// The names that castling and check look for.
enum class Role : uint8_t { Other, King, LeftRook, RightRook };
enum class Special : uint8_t { None, EnPassant, CastleRight, CastleLeft };

// Also the stride of the codes in cell: side 1, index 5 is stored as 21, and 21 / 16 and 21 % 16
// give the two back.
constexpr int MaxMen = 16;
constexpr int Empty = -1;

constexpr bool OnBoard(int band, int house) {
    return band >= 1 && band <= 8 && house >= 1 && house <= 8;
}
// Maps bands and houses counted from 1 to 0..63, so band 2, house 5 gives 12. There is no range
// check here: callers test OnBoard first or pass a place known to be on the board.
constexpr int Square(int band, int house) {
    return (band - 1) * 8 + (house - 1);
}
constexpr int BackBand(int side) {
    return side == 0 ? 1 : 8;
}
constexpr int Forward(int side) {
    return side == 0 ? 1 : -1;
}

// The letter may stand anywhere in the name, and the table order decides when several occur; a
// name with none of them counts as a pawn. RoleOf wants exact names instead, so a promoted "R3" is
// a rook here but has no part in castling.
Kind KindOf(std::string_view name) {
    static constexpr std::pair<char, Kind> kinds[] = {{'P', Kind::Pawn},   {'R', Kind::Rook},  {'N', Kind::Knight},
                                                      {'B', Kind::Bishop}, {'Q', Kind::Queen}, {'K', Kind::King}};
    for (const auto& [letter, kind] : kinds) {
        if (name.find(letter) != std::string_view::npos) return kind;
    }
    return Kind::Pawn;
}

char LetterOf(Kind kind) {
    return "PRNBQK"[static_cast<int>(kind)];
}

struct Man {
    int id = 0;
    Kind kind = Kind::Pawn;
    Role role = Role::Other;
    int8_t band = 0;
    int8_t house = 0;
    // A taken man stays in the array with this cleared, so the indices held in cell and in Gen
    // stay right.
    bool alive = false;
    int list = 0;  // Its place in the game's list.
};

// The board of one game in a form that is cheap to copy.
struct Position {
    std::array<std::array<Man, MaxMen>, 2> men{};
    std::array<int, 2> count{};
    // Zeros would put man 0 of side 0 on every house, so FromGame fills this with Empty before it
    // places anyone.
    std::array<int8_t, 64> cell{};                // Empty, or side * MaxMen + index.
    int side = 0;                                 // To move: 0 White, 1 Black.
    std::array<std::array<bool, 2>, 2> castle{};  // By side: the "R2" side ("O-O"), then the "R1" side.
    int epKilled = 0;                             // The ID of the pawn that may be taken en passant.
    int epRight = 0;                              // The mover's pawn that may take it on the house one higher.
    int epLeft = 0;                               // The one that may take it on the house one lower.

    const Man* At(int band, int house) const {
        const int8_t index = cell[Square(band, house)];
        return index == Empty ? nullptr : &men[index / MaxMen][index % MaxMen];
    }
    int SideAt(int band, int house) const {
        const int8_t index = cell[Square(band, house)];
        // Empty needs its own test, because -1 / 16 is 0 and would read as White.
        return index == Empty ? -1 : index / MaxMen;
    }
    const Man* King(int of) const {
        for (int i = 0; i < count[of]; ++i) {
            if (men[of][i].alive && men[of][i].role == Role::King) return &men[of][i];
        }
        return nullptr;
    }
    int Find(int of, Role role) const {
        for (int i = 0; i < count[of]; ++i) {
            if (men[of][i].alive && men[of][i].role == role) return i;
        }
        return -1;
    }
    void Lift(int of, int index) { cell[Square(men[of][index].band, men[of][index].house)] = Empty; }
    // Writes the new house and leaves the old one as it is, so Lift has to come first, while the
    // man still holds his old band and house.
    void Put(int of, int index, int band, int house) {
        men[of][index].band = int8_t(band);
        men[of][index].house = int8_t(house);
        cell[Square(band, house)] = int8_t(of * MaxMen + index);
    }
};

// One move, in indices that fit only the Position it was generated from. For a castling, index is
// the king, while band and house are where the rook stands.
struct Gen {
    int index = 0;
    int band = 0;
    int house = 0;
    std::optional<Kind> promotion;
    int captured = -1;  // Index of the opposing man taken.
    Special special = Special::None;
};

constexpr std::array<std::pair<int, int>, 8> KnightSteps = {
    {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}}};
constexpr std::array<std::pair<int, int>, 8> KingSteps = {
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
constexpr std::array<std::pair<int, int>, 4> Straight = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<std::pair<int, int>, 4> Diagonal = {{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};

bool Slides(Kind kind, bool diagonal) {
    return kind == Kind::Queen || kind == (diagonal ? Kind::Bishop : Kind::Rook);
}

// Whether any man of `by` attacks the house.
bool Attacked(const Position& pos, int band, int house, int by) {
    const auto holds = [&](int b, int h, auto test) {
        if (!OnBoard(b, h)) return false;
        const Man* man = pos.At(b, h);
        return man && pos.SideAt(b, h) == by && test(man->kind);
    };
    // Looks back from the target: a White pawn that attacks band 5 stands on band 4, a Black one
    // on band 6, one house to either side.
    const int pawnBand = band - Forward(by);
    for (int side : {-1, 1}) {
        if (holds(pawnBand, house + side, [](Kind k) { return k == Kind::Pawn; })) return true;
    }
    for (const auto& [db, dh] : KnightSteps) {
        if (holds(band + db, house + dh, [](Kind k) { return k == Kind::Knight; })) return true;
    }
    for (const auto& [db, dh] : KingSteps) {
        if (holds(band + db, house + dh, [](Kind k) { return k == Kind::King; })) return true;
    }
    const auto ray = [&](int db, int dh, bool diagonal) {
        for (int b = band + db, h = house + dh; OnBoard(b, h); b += db, h += dh) {
            // The first man met settles the line: he attacks if he belongs to `by` and slides this
            // way, and otherwise he blocks whatever stands behind him.
            if (const Man* man = pos.At(b, h)) return pos.SideAt(b, h) == by && Slides(man->kind, diagonal);
        }
        return false;
    };
    for (const auto& [db, dh] : Straight) {
        if (ray(db, dh, false)) return true;
    }
    for (const auto& [db, dh] : Diagonal) {
        if (ray(db, dh, true)) return true;
    }
    return false;
}

// A side without a king is never in check, so all its candidate moves pass the filter in Generate.
bool Warring(const Position& pos, int of) {
    const Man* king = pos.King(of);
    return king && Attacked(pos, king->band, king->house, 1 - of);
}

// Whether this one man attacks the house, by the way it moves.
bool AttacksHouse(const Position& pos, const Man& man, int side, int band, int house) {
    const int db = band - man.band;
    const int dh = house - man.house;
    switch (man.kind) {
        case Kind::Pawn: return db == Forward(side) && std::abs(dh) == 1;
        case Kind::Knight: return std::abs(db * dh) == 2;
        case Kind::King: return std::max(std::abs(db), std::abs(dh)) == 1;
        default: break;
    }
    const bool diagonal = db != 0 && dh != 0;
    // The line must be straight or exactly diagonal: 3 bands and 3 houses will do, 3 and 2 will
    // not. An uneven line has to be turned away here, since the walk below stops only at a man or
    // on reaching the target exactly.
    if ((db == 0 && dh == 0) || (diagonal && std::abs(db) != std::abs(dh)) || !Slides(man.kind, diagonal)) {
        return false;
    }
    const int sb = (db > 0) - (db < 0);
    const int sh = (dh > 0) - (dh < 0);
    for (int b = man.band + sb, h = man.house + sh; b != band || h != house; b += sb, h += sh) {
        if (pos.At(b, h)) return false;
    }
    return true;
}

Position Make(const Position& from, const Gen& gen) {
    Position pos = from;
    const int me = pos.side;
    const int them = 1 - me;
    // The right to take en passant lasts one move, so the old marks go before this move can set
    // its own.
    pos.epKilled = pos.epRight = pos.epLeft = 0;
    if (gen.special == Special::CastleRight || gen.special == Special::CastleLeft) {
        const bool right = gen.special == Special::CastleRight;
        const int king = pos.Find(me, Role::King);
        const int rook = pos.Find(me, right ? Role::RightRook : Role::LeftRook);
        // Both are lifted before either is put down, because in a shuffled row one may land where
        // the other stood. With the king on 6 and the rook on 7, lifting the rook after the king's
        // arrival on 7 would wipe the king from cell.
        pos.Lift(me, king);
        pos.Lift(me, rook);
        pos.Put(me, king, BackBand(me), right ? 7 : 3);
        pos.Put(me, rook, BackBand(me), right ? 6 : 4);
        pos.castle[me] = {false, false};
        pos.side = them;
        return pos;
    }
    Man& man = pos.men[me][gen.index];
    const int fromBand = man.band;
    if (gen.captured >= 0) {
        // The taken man is lifted from his own house, not from the destination, which is what
        // makes en passant work. It must happen before Put, or an ordinary capture would empty the
        // house the mover has just reached.
        pos.Lift(them, gen.captured);
        pos.men[them][gen.captured].alive = false;
    }
    pos.Lift(me, gen.index);
    pos.Put(me, gen.index, gen.band, gen.house);
    if (gen.promotion) man.kind = *gen.promotion;
    // A taken rook leaves its side's flag set; CastlingMoves also asks for a living rook of that
    // role, so the flag alone grants nothing.
    if (man.role == Role::King) pos.castle[me] = {false, false};
    if (man.role == Role::RightRook) pos.castle[me][0] = false;
    if (man.role == Role::LeftRook) pos.castle[me][1] = false;
    if (man.kind == Kind::Pawn && std::abs(gen.band - fromBand) == 2) {
        // Say a White pawn goes from band 2 to 4 on house 5, and a Black pawn stands on band 4,
        // house 4. That pawn becomes epRight, since it would capture towards house 5, one higher.
        // With pawns on both sides, both marks are set.
        for (int i = 0; i < pos.count[them]; ++i) {
            const Man& other = pos.men[them][i];
            if (!other.alive || other.kind != Kind::Pawn || other.band != gen.band) continue;
            if (other.house == gen.house + 1) pos.epLeft = other.id;
            if (other.house == gen.house - 1) pos.epRight = other.id;
            if (std::abs(other.house - gen.house) == 1) pos.epKilled = man.id;
        }
    }
    pos.side = them;
    return pos;
}

// Reaching the opponent's back band yields four moves that differ only in promotion, so each
// choice of piece is a legal move of its own and Count counts it separately.
void AddPawnMove(std::vector<Gen>& out, Gen gen, int side) {
    if (gen.band != BackBand(1 - side)) {
        out.push_back(gen);
        return;
    }
    for (Kind kind : {Kind::Queen, Kind::Rook, Kind::Bishop, Kind::Knight}) {
        gen.promotion = kind;
        out.push_back(gen);
    }
}

int IndexAt(const Position& pos, int band, int house) {
    return pos.cell[Square(band, house)] % MaxMen;
}

void PawnMoves(const Position& pos, int index, std::vector<Gen>& out) {
    const int me = pos.side;
    const Man& man = pos.men[me][index];
    const int ahead = man.band + Forward(me);
    if (!OnBoard(ahead, man.house)) return;
    if (!pos.At(ahead, man.house)) {
        AddPawnMove(out, {.index = index, .band = ahead, .house = man.house}, me);
        const int twoAhead = ahead + Forward(me);
        // The band test has to come first, because only from the starting band is twoAhead sure to
        // be on the board: for a White pawn on band 7 it would be 9, outside cell.
        if (man.band == BackBand(me) + Forward(me) && !pos.At(twoAhead, man.house)) {
            out.push_back({.index = index, .band = twoAhead, .house = man.house});
        }
    }
    for (int side : {-1, 1}) {
        const int house = man.house + side;
        if (!OnBoard(ahead, house)) continue;
        if (pos.SideAt(ahead, house) == 1 - me) {
            AddPawnMove(out, {.index = index, .band = ahead, .house = house, .captured = IndexAt(pos, ahead, house)},
                        me);
        }
    }
    // En passant: the taken pawn stands beside, on the house the capture goes to.
    const int takers[2] = {pos.epRight, pos.epLeft};
    // The marks must name this pawn and its victim by ID, and the houses are checked as well, so a
    // mark that does not fit the board gives no move.
    for (int k = 0; k < 2; ++k) {
        const int house = man.house + (k == 0 ? 1 : -1);
        if (takers[k] != man.id || !OnBoard(ahead, house) || pos.At(ahead, house)) continue;
        const Man* victim = pos.At(man.band, house);
        if (!victim || pos.SideAt(man.band, house) != 1 - me || victim->id != pos.epKilled) continue;
        out.push_back({.index = index,
                       .band = ahead,
                       .house = house,
                       .captured = IndexAt(pos, man.band, house),
                       .special = Special::EnPassant});
    }
}

// Walks from the man along each direction, stopping before an own man and on an opposing one.
// Without slide the walk ends after one house, which serves knights and kings.
void StepMoves(const Position& pos, int index, auto steps, bool slide, std::vector<Gen>& out) {
    const Man& man = pos.men[pos.side][index];
    for (const auto& [db, dh] : steps) {
        for (int b = man.band + db, h = man.house + dh; OnBoard(b, h); b += db, h += dh) {
            const int owner = pos.SideAt(b, h);
            if (owner == pos.side) break;
            out.push_back({.index = index, .band = b, .house = h, .captured = owner < 0 ? -1 : IndexAt(pos, b, h)});
            if (owner >= 0 || !slide) break;
        }
    }
}

// Castling: flag kept, king and rook on the back band, nothing else on the houses they cross or reach, and the king
// neither in check nor passing an attacked house.
void CastlingMoves(const Position& pos, std::vector<Gen>& out) {
    const int me = pos.side;
    const int king = pos.Find(me, Role::King);
    if (king < 0) return;
    const Man& k = pos.men[me][king];
    const int back = BackBand(me);
    if (k.band != back || Attacked(pos, k.band, k.house, 1 - me)) return;
    for (const bool right : {true, false}) {
        if (!pos.castle[me][right ? 0 : 1]) continue;
        const int rook = pos.Find(me, right ? Role::RightRook : Role::LeftRook);
        if (rook < 0 || pos.men[me][rook].band != back) continue;
        const int rookFrom = pos.men[me][rook].house;
        const int kingTo = right ? 7 : 3;
        const int rookTo = right ? 6 : 4;
        if (right != (rookFrom > k.house)) continue;
        // The span covers where both men start and end. With the rook on 1 and the king on 5 it is
        // 1 to 5, so a man on 2 blocks the castling even though the king does not cross that
        // house.
        const int low = std::min({int(k.house), kingTo, int(rookFrom), rookTo});
        const int high = std::max({int(k.house), kingTo, int(rookFrom), rookTo});
        bool clear = true;
        for (int h = low; h <= high && clear; ++h) {
            const Man* there = pos.At(back, h);
            clear = !there || there == &k || there == &pos.men[me][rook];
        }
        // In a shuffled row the king may step upwards for the left side: from 2 he goes to 3. If
        // he already stands on kingTo, the loop does not run; his own house was tested above.
        const int step = kingTo > k.house ? 1 : -1;
        for (int h = k.house; clear && h != kingTo;) {
            h += step;
            clear = !Attacked(pos, back, h, 1 - me);
        }
        if (clear) {
            // Make does not read this band and house, but uses its fixed goals; they are here for
            // the player, who touches the rook.
            out.push_back({.index = king,
                           .band = back,
                           .house = rookFrom,
                           .special = right ? Special::CastleRight : Special::CastleLeft});
        }
    }
}

std::vector<Gen> Generate(const Position& pos) {
    std::vector<Gen> candidates;
    const int me = pos.side;
    for (int i = 0; i < pos.count[me]; ++i) {
        const Man& man = pos.men[me][i];
        if (!man.alive) continue;
        switch (man.kind) {
            case Kind::Pawn: PawnMoves(pos, i, candidates); break;
            case Kind::Knight: StepMoves(pos, i, KnightSteps, false, candidates); break;
            case Kind::King: StepMoves(pos, i, KingSteps, false, candidates); break;
            case Kind::Rook: StepMoves(pos, i, Straight, true, candidates); break;
            case Kind::Bishop: StepMoves(pos, i, Diagonal, true, candidates); break;
            case Kind::Queen: StepMoves(pos, i, KingSteps, true, candidates); break;
        }
    }
    CastlingMoves(pos, candidates);
    std::vector<Gen> legal;
    for (const Gen& gen : candidates) {
        // Playing the move and looking again catches pins and steps into check. It also catches a
        // castling that uncovers the king: with the king on 3, his rook on 2 and an enemy queen on
        // 1, the rook goes to 4 and opens the line.
        if (!Warring(Make(pos, gen), me)) legal.push_back(gen);
    }
    return legal;
}

Role RoleOf(std::string_view name) {
    if (name == KingName) return Role::King;
    if (name == "R1") return Role::LeftRook;
    if (name == "R2") return Role::RightRook;
    return Role::Other;
}

Position FromGame(const ChessGame& game, Side toMove) {
    Position pos;
    pos.cell.fill(Empty);
    const std::vector<Piece>* lists[2] = {&game.WhitePiece, &game.BlackPiece};
    for (int side = 0; side < 2; ++side) {
        for (const Piece& piece : *lists[side]) {
            // Pieces off the board or beyond the sixteenth are left out, so a man's index can
            // differ from his place in the game's list; the list field keeps the way back.
            if (pos.count[side] == MaxMen || !OnBoard(piece.Band, piece.House)) continue;
            const int index = pos.count[side]++;
            pos.men[side][index] = {.id = piece.ID,
                                    .kind = KindOf(piece.Name),
                                    .role = RoleOf(piece.Name),
                                    .alive = true,
                                    .list = int(&piece - lists[side]->data())};
            pos.Put(side, index, piece.Band, piece.House);
        }
    }
    pos.side = toMove == Side::White ? 0 : 1;
    pos.castle = {{{game.Player1RSpecial, game.Player1LSpecial}, {game.Player2RSpecial, game.Player2LSpecial}}};
    pos.epKilled = game.AmpasoonKilledID;
    pos.epRight = game.AmpasoonRID;
    pos.epLeft = game.AmpasoonLID;
    return pos;
}

// At depth 1 the moves are counted without being played, which saves the last and largest layer.
// From the standard opening position depth 1 gives 20 and depth 2 gives 400.
uint64_t Count(const Position& pos, int depth) {
    if (depth <= 0) return 1;
    const std::vector<Gen> moves = Generate(pos);
    if (depth == 1) return moves.size();
    uint64_t total = 0;
    for (const Gen& gen : moves) total += Count(Make(pos, gen), depth - 1);
    return total;
}

// Right only while the game's lists are as they were when pos was built, because the stored place
// is a plain index.
const Text& NameAt(const ChessGame& game, const Position& pos, int side, int index) {
    return (side == 0 ? game.WhitePiece : game.BlackPiece)[pos.men[side][index].list].Name;
}

bool Borne(const std::vector<Piece>& pieces, std::string_view name) {
    return std::ranges::any_of(pieces, [&](const Piece& piece) { return piece.Name == name; });
}

// The kind letter and the first number from 1 to 10 that none of the side's pieces, taken ones included, bears.
std::optional<std::string> PromotedName(const std::vector<Piece>& own, const std::vector<Piece>& taken, char letter) {
    // A new rook named "R1" or "R2" would pass for a castling rook in RoleOf; counting taken
    // pieces keeps those names reserved after the originals are gone. With both borne, the new
    // rook is "R3". Ten numbers are enough for two originals and eight promoted pawns.
    for (int k = 1; k <= 10; ++k) {
        std::string name = letter + std::to_string(k);
        if (!Borne(own, name) && !Borne(taken, name)) return name;
    }
    return std::nullopt;
}

// Neither side can mate: king alone, or king and one knight or bishop, on both sides.
bool Peat2(const ChessGame& game) {
    // ApplyMove erases taken pieces from these lists, so their sizes tell what is left. King and
    // bishop against king and knight is weak on both sides.
    const auto weak = [](const std::vector<Piece>& pieces) {
        if (pieces.size() == 1) return true;
        return pieces.size() == 2 && std::ranges::any_of(pieces, [](const Piece& piece) {
                   return piece.Name.find_first_of("NB") != std::string::npos;
               });
    };
    return weak(game.WhitePiece) && weak(game.BlackPiece);
}

// The last two moves of each side were made twice before in the same order.
bool ThereMoveAgain(const std::vector<MoveInfo>& moves) {
    const int n = static_cast<int>(moves.size());
    // Ten entries are the least this lookback needs: with n at 10, entry 10 is compared with 6 and
    // 2, and entry 9 with 5 and 1. Entries count from 1, hence the -1 in same.
    if (n < 10) return false;
    const auto same = [&](int a, int b) {
        const MoveInfo& x = moves[a - 1];
        const MoveInfo& y = moves[b - 1];
        return x.ID == y.ID && x.Band == y.Band && x.House == y.House;
    };
    return same(n, n - 4) && same(n, n - 8) && same(n - 1, n - 5) && same(n - 1, n - 9);
}

// Expects the position after the move, built straight from the changed game: the defender is then
// the side to move, and there are no taken men, which the loop does not skip. In a double check
// the count is 2 and CheekerPiece holds the attacker later in the list.
void Cheek(ChessGame& game, const Position& pos) {
    game.CheekerPiece.reset();
    game.CheekerPiecesCount = 0;
    const int defender = pos.side;
    const Man* king = pos.King(defender);
    if (!king) return;
    const std::vector<Piece>& attackers = defender == 0 ? game.BlackPiece : game.WhitePiece;
    for (int i = 0; i < pos.count[1 - defender]; ++i) {
        if (AttacksHouse(pos, pos.men[1 - defender][i], 1 - defender, king->band, king->house)) {
            ++game.CheekerPiecesCount;
            game.CheekerPiece = attackers[pos.men[1 - defender][i].list];
        }
    }
}

}  // namespace

ChessGame NewGame(std::string_view player1, std::string_view player2, std::string_view roomId, int minutes,
                  int incrementSeconds) {
    ChessGame game;
    game.RoomID = roomId;
    game.Player1 = player1;
    game.Player2 = player2;
    game.Nobat = player1;
    game.FisherTime = incrementSeconds;
    game.Player1Time = game.Player2Time = float(minutes * 60);
    game.WhitePiece = StartingPieces(true);
    game.BlackPiece = StartingPieces(false);
    return game;
}

void SetupRandomBackRow(ChessGame& game, Random& random) {
    std::vector<int> taken;
    const auto isFree = [&](int house) { return std::ranges::find(taken, house) == taken.end(); };
    const auto draw = [&](auto accept) {
        int house;
        // Draws until a house is both free and accepted, so a condition that no free house meets
        // would loop for ever. The order of the draws below keeps one open each time.
        do house = random.Next(1, 9);
        while (!isFree(house) || !accept(house));
        taken.push_back(house);
        return house;
    };
    const auto any = [](int) { return true; };
    // A king on 2 to 6 leaves at least house 1 below him and houses 7 and 8 above, so each rook
    // finds a place.
    const int king = random.Next(2, 7);
    taken.push_back(king);
    const int r1 = draw([&](int h) { return h < king; });
    const int r2 = draw([&](int h) { return h > king; });
    const int b1 = draw(any);
    // Four houses have the other colour, and the king and the rooks can hold three of them at
    // most, so one is left.
    const int b2 = draw([&](int h) { return h % 2 != b1 % 2; });
    // Braces run their parts in order, so the knights and the queen draw in the order of the piece list.
    const std::pair<const char*, int> places[] = {{"K", king}, {"R1", r1},        {"R2", r2},       {"B1", b1},
                                                  {"B2", b2},  {"N1", draw(any)}, {"Q", draw(any)}, {"N2", draw(any)}};
    for (const auto& [name, house] : places) {
        for (std::vector<Piece>* side : {&game.WhitePiece, &game.BlackPiece}) {
            for (Piece& piece : *side) {
                if (piece.Name == name) piece.House = house;
            }
        }
    }
}

std::optional<Side> SideToMove(const ChessGame& game) {
    if (game.Nobat.empty()) return std::nullopt;
    if (game.Nobat == game.Player1) return Side::White;
    if (game.Nobat == game.Player2) return Side::Black;
    return std::nullopt;
}

std::vector<LegalMove> LegalMoves(const ChessGame& game) {
    const std::optional<Side> side = SideToMove(game);
    if (!side || game.End) return {};
    const Position pos = FromGame(game, *side);
    std::vector<LegalMove> moves;
    for (const Gen& gen : Generate(pos)) {
        const Man& man = pos.men[pos.side][gen.index];
        LegalMove move{.FromBand = man.band,
                       .FromHouse = man.house,
                       .NewBand = gen.band,
                       .NewHouse = gen.house,
                       .Captures = gen.captured >= 0};
        if (gen.special == Special::CastleRight || gen.special == Special::CastleLeft) {
            move.MovePieceName = gen.special == Special::CastleRight ? ShortCastling : LongCastling;
        } else {
            move.MovePieceName = NameAt(game, pos, pos.side, gen.index);
        }
        if (gen.promotion) move.Upgrade = std::string(1, LetterOf(*gen.promotion));
        moves.push_back(std::move(move));
    }
    return moves;
}

bool InCheck(const ChessGame& game) {
    const std::optional<Side> side = SideToMove(game);
    return side && Warring(FromGame(game, *side), *side == Side::White ? 0 : 1);
}

uint64_t CountMoves(const ChessGame& game, int depth) {
    const std::optional<Side> side = SideToMove(game);
    return side ? Count(FromGame(game, *side), depth) : 0;
}

Outcome ApplyMove(ChessGame& game, const ChessMove& move) {
    game.MovedPieceName = "";
    game.DestroyedPieceName = "";
    game.Upgrade = "";
    const std::optional<Side> side = SideToMove(game);
    if (!side || game.End) return Outcome::Refused;
    const Position pos = FromGame(game, *side);
    const int me = pos.side;
    const std::vector<Gen> legal = Generate(pos);
    // Castling is recognised by its name alone; the band and house sent with it are not compared,
    // only held to the board below.
    const auto matches = [&](const Gen& gen) {
        if (move.MovePieceName == ShortCastling) return gen.special == Special::CastleRight;
        if (move.MovePieceName == LongCastling) return gen.special == Special::CastleLeft;
        // A castling carries the king's index and the rook's house, so without this line a plain
        // king move sent to that house would match it.
        if (gen.special == Special::CastleRight || gen.special == Special::CastleLeft) return false;
        if (NameAt(game, pos, me, gen.index) != move.MovePieceName) return false;
        if (gen.band != move.NewBand || gen.house != move.NewHouse) return false;
        // The four promotions share one destination, so the letter decides; a promoting pawn sent
        // without one matches none. For other moves Upgrade is ignored.
        return !gen.promotion || move.Upgrade == std::string(1, LetterOf(*gen.promotion));
    };
    const auto found = std::ranges::find_if(legal, matches);
    if (found == legal.end() || !OnBoard(move.NewBand, move.NewHouse)) return Outcome::Refused;
    const Gen& gen = *found;

    std::vector<Piece>& own = me == 0 ? game.WhitePiece : game.BlackPiece;
    std::vector<Piece>& theirs = me == 0 ? game.BlackPiece : game.WhitePiece;
    std::vector<Piece>& ownTaken = me == 0 ? game.WhitePieceDestroyed : game.BlackPieceDestroyed;
    std::vector<Piece>& theirsTaken = me == 0 ? game.BlackPieceDestroyed : game.WhitePieceDestroyed;
    const char* color = me == 0 ? White : Black;
    bool& rightFlag = me == 0 ? game.Player1RSpecial : game.Player2RSpecial;
    bool& leftFlag = me == 0 ? game.Player1LSpecial : game.Player2LSpecial;
    game.MovedPieceName = move.MovePieceName;
    // pos already holds the old marks, so they can go; below, only a double pawn step sets new
    // ones.
    game.AmpasoonRID = game.AmpasoonLID = game.AmpasoonKilledID = 0;

    if (gen.special == Special::CastleRight || gen.special == Special::CastleLeft) {
        const bool right = gen.special == Special::CastleRight;
        for (Piece& piece : own) {
            if (piece.Name == KingName) piece.House = right ? 7 : 3;
            if (piece.Name == (right ? "R2" : "R1")) piece.House = right ? 6 : 4;
        }
        rightFlag = leftFlag = false;
        game.AllMoves.push_back({0, move.MovePieceName, move.NewBand, move.NewHouse, color, ""});
    } else {
        // This place stays right after the capture below, since only the opponent's list loses an
        // entry.
        Piece& piece = own[pos.men[me][gen.index].list];
        game.lsatBandMove = piece.Band;
        game.lsatHouseMove = piece.House;
        game.LastPlace = std::to_string(piece.Band) + std::to_string(piece.House);
        const int fromBand = piece.Band;
        piece.Band = move.NewBand;
        piece.House = move.NewHouse;
        const int movedId = piece.ID;
        const std::string movedName = piece.Name;
        if (gen.captured >= 0) {
            const int taken = pos.men[1 - me][gen.captured].list;
            game.DestroyedPieceName = theirs[taken].Name;
            // Copied before the erase, after which the same index means another piece or none.
            theirsTaken.push_back(theirs[taken]);
            theirs.erase(theirs.begin() + taken);
        }
        game.AllMoves.push_back(
            {movedId, move.MovePieceName, move.NewBand, move.NewHouse, color, game.DestroyedPieceName});
        Piece& moved = own[pos.men[me][gen.index].list];
        if (KindOf(movedName) == Kind::Pawn && std::abs(move.NewBand - fromBand) == 2) {
            for (const Piece& other : theirs) {
                if (other.Band != move.NewBand || KindOf(other.Name) != Kind::Pawn) continue;
                if (other.House == move.NewHouse + 1) game.AmpasoonLID = other.ID;
                if (other.House == move.NewHouse - 1) game.AmpasoonRID = other.ID;
                if (std::abs(other.House - move.NewHouse) == 1) game.AmpasoonKilledID = movedId;
            }
        }
        if (movedName == KingName) rightFlag = leftFlag = false;
        if (movedName == "R1") leftFlag = false;
        if (movedName == "R2") rightFlag = false;
        if (gen.promotion) {
            if (std::optional<std::string> name = PromotedName(own, ownTaken, LetterOf(*gen.promotion))) {
                moved = MakePiece(moved.ID, *name, moved.Band, moved.House);
                game.Upgrade = *name;
                game.AllMoves.back().Name = *name;
            }
        }
    }

    if (me == 0) {
        game.Nobat = game.Player2;
        // The increment goes to the player who has just moved: 60 left and a FisherTime of 5 give
        // 65.
        game.Player1Time += float(game.FisherTime);
    } else {
        game.Nobat = game.Player1;
        game.Player2Time += float(game.FisherTime);
    }
    // Built only now, when the lists, castling flags and en passant marks are final, since the
    // possible replies depend on all of them.
    const Position next = FromGame(game, me == 0 ? Side::Black : Side::White);
    game.IsCheck = Warring(next, next.side);
    Cheek(game, next);
    const bool canMove = !Generate(next).empty();
    // Mate is settled first, so a mating move wins even when it also completes a repetition.
    if (game.IsCheck && !canMove) {
        game.WinPlayer = me == 0 ? game.Player1 : game.Player2;
        game.End = true;
        return Outcome::Mate;
    }
    // Having no reply while not in check is stalemate. Too few men count only out of check too,
    // while a repetition ends the game either way.
    if ((!game.IsCheck && (Peat2(game) || !canMove)) || ThereMoveAgain(game.AllMoves)) {
        game.End = true;
        return Outcome::Draw;
    }
    return Outcome::Moved;
}

}  // namespace pelmix::chess
