/*
 * Reads and writes the settings, the list of recent profiles and the device id in a folder that
 * the caller names. Settings and profiles are JSON; a missing or damaged file turns into a
 * fallback value, and a failed write is logged. The device id is plain text, and its write errors
 * reach the caller. Nothing read is cached, so each call goes to the disk.
 */
#include "client/core/local_files.h"

#include <QUuid>

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log_helper.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

namespace fs = std::filesystem;

constexpr const char* SettingsFile = "Settings.txt";
constexpr const char* HistoryFile = "Hlist.txt";
constexpr const char* DeviceIdFile = "DeviceId.txt";

// Works only inside a catch block; elsewhere there is no current exception to describe.
ErrorDetails Caught() {
    return DescribeError(std::current_exception());
}

std::optional<Settings> ParseSettings(const std::string& text) {
    if (IsBlank(text)) return std::nullopt;
    try {
        return ReadJson<std::optional<Settings>>(text, Dialect::Plain);
    } catch (const std::exception& error) {
        Log::Warning("[ClientCode] خواندنِ Settings.txt ناموفق ({}: {}) — با پیشفرض ادامه میدهیم.", Caught().Type,
                     error.what());
        return std::nullopt;
    }
}

}  // namespace

const std::vector<std::string>& DefaultMsgList() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::vector<std::string> phrases = {
        "سلام",
        "ممنون",
        "فدا سرت",
        "خوبید دوستان؟",
        "یدونه ای یار",
        "آموزش لازمید",
        "لطفا سریع بازی کنید",
        "ببخشید اشتباه شد",
        "دوستان درخواست دوستی بدید بعدا باز باهم بازی کنیم",
        "بمونید واس بازی بعدی",
        "لطفا لغو کنید",
        "الان میام",
        "ممنون بازی خوبی بود",
        "عجب بازی",
        "شرفمون رفت",
    };
    return phrases;
}

Settings ReadSettingFile(const fs::path& dataPath) {
    const std::optional<Settings> stored = ParseSettings(ReadFile(dataPath / SettingsFile).value_or(""));
    Settings settings = stored.value_or(Settings{});
    // A readable file without phrases gets the defaults in the returned value only; the file is
    // left alone, since `stored` is set.
    if (settings.MsgList.empty()) settings.MsgList = DefaultMsgList();
    if (!stored) SaveSettingFile(dataPath, settings);
    return settings;
}

bool SaveSettingFile(const fs::path& dataPath, const Settings& settings) {
    try {
        WriteFileAtomically(dataPath / SettingsFile, WriteJson(settings, Dialect::Plain));
        return true;
    } catch (const std::exception&) {
        Log::Warning("[ClientCode] ذخیرهی Settings.txt ناموفق ({}) — نادیده گرفته شد.", Caught().Type);
        return false;
    }
}

std::optional<std::vector<MiniProfile>> ReadHistoryFile(const fs::path& dataPath) {
    const std::optional<std::string> text = ReadFile(dataPath / HistoryFile);
    // The caller can tell a missing file, which gives nothing, from a blank or damaged one, which
    // gives an empty list.
    if (!text) return std::nullopt;
    try {
        if (!IsBlank(*text)) return ReadJson<std::vector<MiniProfile>>(*text, Dialect::Plain);
    } catch (const std::exception&) {
        Log::Warning("[ClientCode] خواندنِ Hlist.txt ناموفق ({}) — لیستِ اخیرها خالی میماند.", Caught().Type);
    }
    return std::vector<MiniProfile>();
}

void SaveHistoryFile(const fs::path& dataPath, const std::vector<MiniProfile>& profiles) {
    try {
        WriteFileAtomically(dataPath / HistoryFile, WriteJson(profiles, Dialect::Plain));
    } catch (const std::exception&) {
        Log::Warning("[ClientCode] ذخیرهی Hlist.txt ناموفق ({}) — نادیده گرفته شد.", Caught().Type);
    }
}

void DeleteHistoryFile(const fs::path& dataPath) {
    const fs::path path = dataPath / HistoryFile;
    try {
        // A file that is already gone is no error: `remove` then returns false without throwing.
        fs::remove(path);
    } catch (const std::exception&) {
        Log::Warning("[ClientCode] حذفِ {} ناموفق ({}) — نادیده گرفته شد.", path.string(), Caught().Type);
    }
}

std::string LoadDeviceId(const fs::path& dataPath) {
    const fs::path path = dataPath / DeviceIdFile;
    std::string id = Trim(ReadFile(path).value_or(""));
    // A blank file counts as none and gets a new id. Trimming keeps a stray line break from
    // becoming part of the id.
    if (id.empty()) {
        id = QUuid::createUuid().toString(QUuid::Id128).toStdString();
        // Not caught here, unlike the writes above. The permissions are narrowed to the owner
        // after the write, since the file has to exist first.
        WriteFileAtomically(path, id);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    return id;
}

}  // namespace pelmix
