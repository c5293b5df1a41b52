// The player's choice of desk, chairs and background, kept in a small file.
#pragma once

#include <filesystem>

#include "platform/json/record.h"

namespace pelmix::mafia {

struct MafiaSaveSprite {
    int DeskIndex = 0;
    int ChairIndex = 0;
    int BackgroundIndex = 0;
};
PELMIX_RECORD(MafiaSaveSprite, "MafiaSaveSprite", DeskIndex, ChairIndex, BackgroundIndex);

class TableSkin {
public:
    // Of desks, of chair sets and of backgrounds.
    static constexpr int Variants = 3;

    // A file that cannot be used is set aside; one left by an app too old for these skins is deleted.
    TableSkin(const std::filesystem::path& dataPath, std::string_view appVersion);

    const MafiaSaveSprite& MafiaSetting() const { return _setting; }
    // Steps one of the three indices on, and saves.
    void Change(int MafiaSaveSprite::* index);

private:
    // By a temporary file and a rename, so that a failed save leaves the last choice whole.
    void SaveMafiaSetting() const;

    std::filesystem::path _file;
    MafiaSaveSprite _setting;
};

}  // namespace pelmix::mafia
