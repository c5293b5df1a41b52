// Whole files, written so that a failure never leaves half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

// Nothing when the file is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// These make missing folders and throw an Error on failure.
// Writes a temporary file beside the path and renames it over the old one.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void AppendToFile(const std::filesystem::path& path, std::string_view bytes);
// Renames a file that cannot be used to "NAME.unreadableN" beside it, so that whatever the player had in it is kept.
void SetAside(const std::filesystem::path& path);

// The folder of the running program.
std::filesystem::path ProgramFolder();

// A new empty folder, removed with all that it holds when this object ends.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace pelmix
