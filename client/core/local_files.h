// The small files in the client's data folder. No failure of theirs stops the client: it is logged and passed over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "protocol/room_records.h"
#include "protocol/settings_record.h"

namespace pelmix {

/// The quick-chat phrases of a new user.
const std::vector<std::string>& DefaultMsgList();

/// Gives the defaults, and writes them, when there is no usable file.
Settings ReadSettingFile(const std::filesystem::path& dataPath);
bool SaveSettingFile(const std::filesystem::path& dataPath, const Settings& settings);

/// Nothing when there is no file; a damaged one reads as empty.
std::optional<std::vector<MiniProfile>> ReadHistoryFile(const std::filesystem::path& dataPath);
void SaveHistoryFile(const std::filesystem::path& dataPath, const std::vector<MiniProfile>& profiles);
void DeleteHistoryFile(const std::filesystem::path& dataPath);

/// The id that this installation signs in with, drawn on first use. Throws when it cannot be kept, since an account
/// made under it would be lost with the next start.
std::string LoadDeviceId(const std::filesystem::path& dataPath);

}  // namespace pelmix
