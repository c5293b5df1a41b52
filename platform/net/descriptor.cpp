#include "platform/net/descriptor.h"

#include <unistd.h>

#include <system_error>

namespace pelmix {

Descriptor::Descriptor(int fd) : _fd(fd) {
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open a descriptor");
    }
}

Descriptor::~Descriptor() {
    close(_fd);
}

}  // namespace pelmix
