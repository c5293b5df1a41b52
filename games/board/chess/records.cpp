/*
 * Supplies the chess board model with its data: the movement patterns, the lookup from a piece's
 * name to its pattern, and the starting pieces built from both. It also registers the game and
 * move records for JSON.
 */
#include "games/board/chess/records.h"

#include "platform/json/record_registry.h"

namespace pelmix::chess {
namespace {

std::vector<xy> Steps(std::initializer_list<std::pair<int, int>> steps) {
    std::vector<xy> ways;
    for (const auto& [band, house] : steps) ways.push_back({float(band), float(house)});
    return ways;
}

// Patterns carry no colour: the pawn's steps all raise the band, which is White's direction, and
// both sides' pawns receive the same ones. Queen and king share all eight steps and differ in
// `Mahdood`.
std::vector<PieceWays> BuildPatterns() {
    const auto straight = {std::pair(1, 0), {-1, 0}, {0, 1}, {0, -1}};
    const auto diagonal = {std::pair(1, 1), {1, -1}, {-1, 1}, {-1, -1}};
    std::vector<xy> all = Steps(straight);
    for (const xy& step : Steps(diagonal)) all.push_back(step);
    return {
        {"P", Steps({{1, 0}, {1, 1}, {1, -1}}), true},
        {"R", Steps(straight), false},
        {"N", Steps({{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}}), true},
        {"B", Steps(diagonal), false},
        {"Q", all, false},
        {"K", all, true},
    };
}

}  // namespace

const std::vector<PieceWays>& Patterns() {
    static const std::vector<PieceWays> patterns = BuildPatterns();
    return patterns;
}

const PieceWays* PatternOf(std::string_view pieceName) {
    for (const PieceWays& pattern : Patterns()) {
        // A search inside the name lets numbered pieces match, as "R2" does "R". An empty name
        // matches nothing.
        if (pieceName.find(pattern.Name.Str()) != std::string_view::npos) return &pattern;
    }
    return nullptr;
}

// A name without a pattern still gives a piece, but one with no ways.
Piece MakePiece(int id, std::string_view name, int band, int house) {
    Piece piece{.ID = id, .Name = name, .Band = band, .House = house};
    if (const PieceWays* pattern = PatternOf(name)) {
        piece.Ways = pattern->ways;
        piece.Mahdood = pattern->Mahdood;
    }
    return piece;
}

// IDs run from 1 to 8 along the back row and from 9 to 16 for the pawns, so "P3" has ID 8 + 3 =
// 11. Both sides use the same IDs and names, so neither identifies a piece without its side.
std::vector<Piece> StartingPieces(bool white) {
    static const char* const backRow[] = {"R1", "N1", "B1", "Q", "K", "B2", "N2", "R2"};
    const int back = white ? 1 : 8;
    const int pawns = white ? 2 : 7;
    std::vector<Piece> pieces;
    for (int house = 1; house <= 8; ++house) pieces.push_back(MakePiece(house, backRow[house - 1], back, house));
    for (int house = 1; house <= 8; ++house) {
        pieces.push_back(MakePiece(8 + house, "P" + std::to_string(house), pawns, house));
    }
    return pieces;
}

void RegisterRecords(RecordRegistry& registry) {
    registry.Add<ChessGame, Net_ChessMove>();
}

}  // namespace pelmix::chess
