/*
 * Reads and writes whole files through POSIX descriptors. Both writers go through Write, which
 * makes the folders, opens the file and returns an error number, and they turn that number into an
 * Error naming the path the caller gave.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/log/log_helper.h"

namespace pelmix {
namespace fs = std::filesystem;
namespace {

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags) : _descriptor(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        if (_descriptor >= 0) close(_descriptor);
    }

    // A failed open needs no check here: reading descriptor -1 fails with EBADF, which gives
    // nothing. A count of 0 is the end of the file, and an interrupted read is tried again.
    std::optional<std::string> ReadAll() const {
        std::string bytes;
        char block[1 << 16];
        while (const ssize_t count = read(_descriptor, block, sizeof block)) {
            if (count > 0) bytes.append(block, count);
            if (count < 0 && errno != EINTR) return std::nullopt;
        }
        return bytes;
    }

    // The error number, or 0.
    int WriteAll(std::string_view bytes) const {
        if (_descriptor < 0) return _openError;
        while (!bytes.empty()) {
            const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
            if (count > 0) bytes.remove_prefix(count);
            if (count < 0 && errno != EINTR) return errno;
        }
        return 0;
    }

private:
    int _descriptor;
    // Initialised right after _descriptor, in declaration order, so it holds open's errno; it
    // means something only when the descriptor is negative.
    int _openError = errno;
};

Error WriteError(const fs::path& path, int number) {
    return Error(fmt::format("Cannot write {}: {}", path.string(), std::generic_category().message(number)));
}

int Write(const fs::path& path, int mode, std::string_view bytes) {
    std::error_code reportedByOpen;
    // A failure here is not lost: without its folder the file cannot be opened, and that error is
    // returned.
    fs::create_directories(path.parent_path(), reportedByOpen);
    return OpenFile(path, O_WRONLY | O_CREAT | mode).WriteAll(bytes);
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    // The thread's id keeps two writers of one path apart.
    const fs::path temporary = fmt::format("{}.{}.tmp", path.string(), gettid());
    // O_TRUNC clears what an earlier run with the same thread id may have left.
    int error = Write(temporary, O_TRUNC, bytes);
    // Both names are in one folder, so the rename replaces the old file in one step, and readers
    // see either the old bytes or the new.
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error == 0) return;
    unlink(temporary.c_str());
    throw WriteError(path, error);
}

void AppendToFile(const fs::path& path, std::string_view bytes) {
    if (const int error = Write(path, O_APPEND, bytes)) throw WriteError(path, error);
}

void SetAside(const fs::path& path) {
    const auto place = [&](int number) { return fs::path(path).concat(fmt::format(".unreadable{}", number)); };
    std::error_code ignored;
    // Counts up to the first free name, so an earlier file.unreadable1 is kept and the next
    // becomes file.unreadable2.
    int number = 1;
    while (fs::exists(place(number), ignored)) ++number;
    fs::rename(path, place(number), ignored);
}

fs::path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "pelmix-XXXXXX";
    // mkdtemp writes the name it chose over the X's in pattern itself.
    if (!mkdtemp(pattern.data())) throw WriteError(pattern, errno);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

}  // namespace pelmix
