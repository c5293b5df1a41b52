/*
 * Restores the saved skin when the object is built and writes it back after each change. The
 * constructor deletes the file, sets it aside or takes it into _setting, which Change then steps
 * and SaveMafiaSetting writes. Where no file is accepted, the zero defaults of the record stand.
 */
#include "games/mafia/client/table/table_skin.h"

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/text/numbers.h"

namespace pelmix::mafia {
namespace {

constexpr double FirstVersionWithSkins = 90;

bool IsVariant(int index) {
    return index >= 0 && index < TableSkin::Variants;
}

}  // namespace

TableSkin::TableSkin(const std::filesystem::path& dataPath, std::string_view appVersion)
    : _file(dataPath / "Mafia" / "MafiaSaveSprite.txt") {
    std::error_code ignored;
    if (!std::filesystem::exists(_file, ignored)) return;
    // An app version that does not parse counts as 90, so the file is kept and read.
    if (ParseDouble(appVersion).value_or(FirstVersionWithSkins) < FirstVersionWithSkins) {
        std::filesystem::remove(_file, ignored);
        return;
    }
    const std::optional<std::string> text = ReadFile(_file);
    const auto stored = text ? TryReadJson<MafiaSaveSprite>(*text, Dialect::Plain) : std::nullopt;
    if (!stored || !IsVariant(stored->ChairIndex) || !IsVariant(stored->BackgroundIndex)) {
        Log::Warning("[Mafia] The table skin in {} cannot be used; it is set aside", _file.string());
        SetAside(_file);
        return;
    }
    _setting = *stored;
    // A bad desk alone does not cost the player the other two choices: it goes back to 0 and the
    // file is rewritten.
    if (IsVariant(_setting.DeskIndex)) return;
    _setting.DeskIndex = 0;
    SaveMafiaSetting();
}

void TableSkin::Change(int MafiaSaveSprite::* index) {
    // Wraps round: from 2 the next is (2 + 1) % 3 = 0.
    _setting.*index = (_setting.*index + 1) % Variants;
    SaveMafiaSetting();
}

void TableSkin::SaveMafiaSetting() const {
    try {
        WriteFileAtomically(_file, WriteJson(_setting, Dialect::Plain));
    } catch (const std::exception& failure) {
        Log::Warning("[Mafia] The table skin was not saved: {}", failure.what());
    }
}

}  // namespace pelmix::mafia
