/*
 * Works out a user's file name and does the file access beneath the Read and Write templates.
 * TurnTo must come before either, since no file is chosen until then.
 */
#include "chat/kit/user_file.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix::chat {

// With the prefix "p_", the id "ali.1" gives "p_ali_1.json". Letters of any script are kept, not
// just Latin ones.
std::filesystem::path UserFile::PathFor(const std::string& userId) const {
    QString name = userId.empty() ? "default" : ToQt(userId);
    std::ranges::replace_if(name, [](QChar c) { return !c.isLetter() && !c.isDigit() && c != u'-'; }, u'_');
    return _folder / (_prefix + ToStd(name) + ".json");
}

bool UserFile::TurnTo(const std::string& userId) {
    const std::filesystem::path file = PathFor(userId);
    // The exchange returns the former path, so the first call after construction gives true.
    return std::exchange(_file, file) != file;
}

std::string UserFile::ReadText() const {
    return ReadFile(_file).value_or("");
}

void UserFile::WriteText(const std::string& text) const {
    try {
        WriteFileAtomically(_file, text);
    } catch (const std::exception& error) {
        // The exception stops here, so the caller goes on with the record it has in memory.
        Log::Warning("{} last only until the app ends: {}", _lost, error.what());
    }
}

}  // namespace pelmix::chat
