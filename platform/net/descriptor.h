// Owns a file descriptor.
#pragma once

namespace pelmix {

class Descriptor {
public:
    // Throws `std::system_error` when the call that made `fd` failed.
    explicit Descriptor(int fd);
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return _fd; }

private:
    const int _fd;
};

}  // namespace pelmix
