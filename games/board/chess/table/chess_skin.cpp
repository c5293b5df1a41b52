/*
 * Holds the fixed lists of square colours and piece sets, and reads and writes the player's choice
 * among them as plain JSON. A choice refers to a ground by its name and to a piece set by its
 * place in the list. LoadSkin therefore checks what it read against both lists before anyone draws
 * with it.
 */
#include "games/board/chess/table/chess_skin.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/json/json.h"

namespace pelmix::chess {

const std::vector<Ground>& PrimaryGrounds() {
    static const std::vector<Ground> grounds = {
        {"ground1_0", "#EFE0C4"}, {"ground1_1", "#A8774F"}, {"ground2_0", "#E6EED9"}, {"ground2_1", "#6F9A64"},
        {"ground3_0", "#DCE4EC"}, {"ground3_1", "#5C7894"}, {"ground4_0", "#F3E7D3"}, {"ground4_1", "#7E5A8C"},
    };
    return grounds;
}

const std::vector<PieceSet>& PieceSets() {
    // The order is part of the save format: a file holds only the index, and the default of 5
    // means the last set here.
    static const std::vector<PieceSet> sets = {
        {"کلاسیک", "#FBF8F1", "#3A3530", "#34302C", "#0F0E0D"},
        {"عاج و آبنوس", "#F4E9D2", "#7A5C3A", "#3B2A1E", "#C9A36A"},
        {"نقره و طلا", "#E9EDF2", "#6C7784", "#D9A93E", "#6B4A12"},
        {"آبی و سرخ", "#DCEBFF", "#2E5E9E", "#C8463D", "#5E1712"},
        {"فیروزه", "#E0FAF6", "#1D8C80", "#1D3C5A", "#7FE1D6"},
        {"پلمیکس", "#FFF6E3", "#B8872E", "#1F2A44", "#E3B458"},
    };
    return sets;
}

std::filesystem::path SkinFile(const std::filesystem::path& dataPath) {
    return dataPath / "Chess" / "chessSave.txt";
}

ChessSave LoadSkin(const std::filesystem::path& dataPath) {
    std::ifstream file(SkinFile(dataPath));
    if (!file) return {};
    std::stringstream text;
    text << file.rdbuf();
    const std::optional<ChessSave> read = TryReadJson<ChessSave>(text.str(), Dialect::Plain);
    if (!read) return {};
    ChessSave save = *read;
    const auto known = [](const Text& name) {
        return std::ranges::any_of(PrimaryGrounds(), [&](const Ground& ground) { return name == ground.Name; });
    };
    // Each field falls back alone: with an unknown dark ground but index 2, only the dark ground
    // takes its default.
    const ChessSave defaults;
    if (!known(save.WhiteBackground)) save.WhiteBackground = defaults.WhiteBackground;
    if (!known(save.BlackBackground)) save.BlackBackground = defaults.BlackBackground;
    if (save.PieceIndex < 0 || save.PieceIndex >= int(PieceSets().size())) save.PieceIndex = defaults.PieceIndex;
    return save;
}

void SaveSkin(const std::filesystem::path& dataPath, const ChessSave& save) {
    // With an error code given, a folder that cannot be made raises no filesystem exception here.
    std::error_code ignored;
    std::filesystem::create_directories(SkinFile(dataPath).parent_path(), ignored);
    std::ofstream(SkinFile(dataPath), std::ios::trunc) << WriteJson(save, Dialect::Plain);
}

}  // namespace pelmix::chess
