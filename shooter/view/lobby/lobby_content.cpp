/*
 * Loads the lobby's content folder into one object and turns its values into the texts that the
 * screens show. Load fills the parts in order and carries on past missing game data or an economy
 * catalogue that fails to load, leaving those at their defaults. An account's Access then joins
 * its score and items with the loaded levels, which gives what the lock checks need.
 */
#include "shooter/view/lobby/lobby_content.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;

namespace lobby_screens {

QStringList ToQtList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list.push_back(ToQt(text));
    return list;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // bytes beyond ASCII can have as plain char.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

// A gun type's name split into words: "Machinegun" stays, "PurchasedOnly" would read "Purchased Only".
std::string_view GunTypeName(GunType type) {
    switch (type) {
        case GunType::Shotgun: return "Shotgun";
        case GunType::Machinegun: return "Machinegun";
        case GunType::Sniper: return "Sniper";
        case GunType::Pistol: return "Pistol";
        case GunType::Burst: return "Burst";
        case GunType::Grenade: return "Grenade";
        case GunType::Knife: return "Knife";
        case GunType::Launcher: return "Launcher";
        default: return "None";
    }
}

QString GunIcon(const zv_GunInfo& gun) {
    // The icon goes by the gun's type, so guns of one type share it, and GunShape is the same name
    // in capitals.
    return ToQt(WeaponIconName(gun.Type));
}

QString GunShape(const zv_GunInfo& gun) {
    return GunIcon(gun).toUpper();
}

// What a locked item shows: its coin price or "LEVEL {0}".
std::string LockText(const ZORVItemUnlockability& item, LockReason reason) {
    // An item that lacks both the purchase and the level shows its price alone: with a price of
    // 500 and level 12 the text is "500", and "LEVEL 12" appears when only the level is missing.
    // An unlocked item gives an empty text.
    switch (reason) {
        case LockReason::NoPurchased:
        case LockReason::NoPurchasedAndLevel: return std::to_string(item.Price);
        case LockReason::Level: return fmt::format("LEVEL {}", item.UnlockAtLevel);
        default: return {};
    }
}

}  // namespace lobby_screens

namespace {

// A file that cannot be read and one that is not valid JSON give the same empty result.
std::optional<JsonValue> ReadJson(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) return std::nullopt;
    try {
        return JsonValue::Parse(*text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<ZorvLobbyContent> ZorvLobbyContent::Load(const std::string& folder) {
    auto content = std::make_unique<ZorvLobbyContent>();
    if (const auto data = ReadJson(folder + "/GameData.json")) content->Data = zv_GameData::FromJson(*data);
    content->Quorlen = zv_QuorlenSettings::Load(folder);
    content->Customizer = zv_CustomizerData::Load(folder);
    // Takes the game data, so it has to come after the line that fills it.
    content->Classes = zv_ClassManager::Load(folder, content->Data);
    content->Badges = zv_EmblemsDataBase::Load(folder);
    // This loader reports failure by throwing. The catch keeps the default catalogue and lets the
    // lobby open without it.
    try {
        content->Catalogue = zv_EconomyCatalogue::Load(folder);
    } catch (const std::exception& error) {
        Log::Warning("[Lobby] No economy catalogue in {}: {}", folder, error.what());
    }
    // One score per level in the catalogue's order, so an index means the same level in both
    // lists.
    for (const zv_LevelInfo& level : content->Catalogue.Levels) content->LevelScores.push_back(level.ScoreNeeded);
    return content;
}

int ZorvLobbyContent::LevelOf(int score) const {
    return Catalogue.LevelID(score);
}

std::string ZorvLobbyContent::GoalNameOf(GameMode mode) const {
    const auto found = std::ranges::find(Data.gameModes, mode, &GameModeSettings::gameMode);
    // A mode that the game data does not list is counted in "Kills".
    return found == Data.gameModes.end() ? std::string("Kills") : found->GoalName;
}

LoadoutAccess ZorvLobbyAccount::Access(const ZorvLobbyContent& content) const {
    // Each callback may be unset: the account then counts as score 0, or as owning nothing.
    return {.Level = content.LevelOf(Score ? Score() : 0), .OwnedItems = OwnedItems ? OwnedItems() : std::string()};
}
}  // namespace pelmix
