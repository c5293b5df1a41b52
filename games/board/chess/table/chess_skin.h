// The player's choice of square colours and piece set, kept in a small file in the client's data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace pelmix::chess {

struct ChessSave {
    Text WhiteBackground = "ground1_0";
    Text BlackBackground = "ground1_1";
    int PieceIndex = 5;
};
PELMIX_RECORD(ChessSave, "ChessSave", WhiteBackground, BlackBackground, PieceIndex);

struct Ground {
    const char* Name;
    const char* Color;
};
// The pictures a square may take, by name.
const std::vector<Ground>& PrimaryGrounds();
// Twelve pictures a set: each side's body and outline.
struct PieceSet {
    const char* Name;
    const char* WhiteBody;
    const char* WhiteLine;
    const char* BlackBody;
    const char* BlackLine;
};
const std::vector<PieceSet>& PieceSets();

// "Chess/chessSave.txt" below the data folder.
std::filesystem::path SkinFile(const std::filesystem::path& dataPath);
// The defaults when there is no file, or one that cannot be read or names what does not exist.
ChessSave LoadSkin(const std::filesystem::path& dataPath);
void SaveSkin(const std::filesystem::path& dataPath, const ChessSave& save);

}  // namespace pelmix::chess
