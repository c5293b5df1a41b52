// A record that the device keeps for each user in a JSON file of his own, named after him in a folder: a store turns
// to the signed-in user's file, reads it once and writes it whole on each change.
#pragma once

#include <filesystem>
#include <string>

#include "platform/json/json.h"

namespace pelmix::chat {

class UserFile {
public:
    // The user's file is `<prefix><user>.json`, the letters, digits and dashes of his id kept and each other character
    // written `_`, and "default" for no id. What `lost` names is what a failed write keeps only until the app ends.
    UserFile(std::filesystem::path folder, std::string prefix, std::string lost)
        : _folder(std::move(folder)), _prefix(std::move(prefix)), _lost(std::move(lost)) {}

    std::filesystem::path PathFor(const std::string& userId) const;
    // False when the file is his already.
    bool TurnTo(const std::string& userId);

    // An empty record from a missing or damaged file.
    template <typename Record>
    Record Read() const {
        return TryReadJson<Record>(ReadText(), Dialect::Plain).value_or(Record());
    }
    // A write that fails is logged.
    template <typename Record>
    void Write(const Record& record) const {
        WriteText(WriteJson(record, Dialect::Plain));
    }

private:
    std::string ReadText() const;
    void WriteText(const std::string& text) const;

    std::filesystem::path _folder;
    std::string _prefix;
    std::string _lost;
    std::filesystem::path _file;
};

}  // namespace pelmix::chat
