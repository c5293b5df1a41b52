#include "shooter/view/key_repeat.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace pelmix::shooter {

namespace {

// The keyboard extension's requests as they go on the wire, and their replies, as far as these are read.
constexpr char KeyboardExtension[] = "XKEYBOARD";
constexpr uint8_t UseExtension = 0, PerClientFlags = 21;
// The core keyboard, whichever device it is.
constexpr uint16_t CoreKeyboard = 0x0100;
constexpr uint32_t DetectableAutoRepeatFlag = 1u << 0;

struct UseExtensionRequest {
    uint8_t major = 0;
    uint8_t minor = UseExtension;
    uint16_t length = 0;
    uint16_t wantedMajor = 1;
    uint16_t wantedMinor = 0;
};
struct UseExtensionReply {
    uint8_t responseType;
    uint8_t supported;
    uint16_t sequence;
    uint32_t length;
    uint16_t serverMajor;
    uint16_t serverMinor;
    uint8_t pad[20];
};
struct PerClientFlagsRequest {
    uint8_t major = 0;
    uint8_t minor = PerClientFlags;
    uint16_t length = 0;
    uint16_t deviceSpec = CoreKeyboard;
    uint16_t pad = 0;
    uint32_t change = 0;
    uint32_t value = 0;
    uint32_t controlsToChange = 0;
    uint32_t autoControls = 0;
    uint32_t autoControlsValues = 0;
};
struct PerClientFlagsReply {
    uint8_t responseType;
    uint8_t deviceId;
    uint16_t sequence;
    uint32_t length;
    uint32_t supported;
    uint32_t value;
    uint32_t autoControls;
    uint32_t autoControlsValues;
    uint8_t pad[8];
};
static_assert(sizeof(UseExtensionRequest) == 8 && sizeof(UseExtensionReply) == 32);
static_assert(sizeof(PerClientFlagsRequest) == 28 && sizeof(PerClientFlagsReply) == 32);

struct Free {
    void operator()(void* block) const { std::free(block); }
};

// The extension's major opcode on this connection, none without it.
std::optional<uint8_t> Opcode(xcb_connection_t* connection) {
    std::unique_ptr<xcb_query_extension_reply_t, Free> reply(xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof KeyboardExtension - 1, KeyboardExtension), nullptr));
    if (!reply || !reply->present) return std::nullopt;
    return reply->major_opcode;
}

// Sends the request, its length filled in by the library, and waits for its reply; none for an error.
template <typename Reply, typename Request>
std::unique_ptr<Reply, Free> Ask(xcb_connection_t* connection, Request& request) {
    // The library writes in front of the request's own part.
    iovec parts[3] = {};
    parts[2] = {&request, sizeof request};
    const xcb_protocol_request_t protocol{1, nullptr, request.major, 0};
    const unsigned int sequence = xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
    if (sequence == 0) return nullptr;
    xcb_generic_error_t* error = nullptr;
    std::unique_ptr<Reply, Free> reply(static_cast<Reply*>(xcb_wait_for_reply(connection, sequence, &error)));
    std::free(error);
    return reply;
}

// The flags after the request changes those of `change` to `value`: none without the extension or its answer.
std::optional<PerClientFlagsReply> ChangeFlags(xcb_connection_t* connection, uint32_t change, uint32_t value) {
    if (!connection || xcb_connection_has_error(connection)) return std::nullopt;
    const std::optional<uint8_t> opcode = Opcode(connection);
    if (!opcode) return std::nullopt;
    // The server answers a connection's requests of the extension only once it has said which version it speaks.
    UseExtensionRequest use{.major = *opcode};
    const auto used = Ask<UseExtensionReply>(connection, use);
    if (!used || !used->supported) return std::nullopt;
    PerClientFlagsRequest flags{.major = *opcode, .change = change, .value = value};
    const auto reply = Ask<PerClientFlagsReply>(connection, flags);
    if (!reply) return std::nullopt;
    return *reply;
}

}  // namespace

bool SetDetectableAutoRepeat(xcb_connection_t* connection) {
    const auto reply = ChangeFlags(connection, DetectableAutoRepeatFlag, DetectableAutoRepeatFlag);
    return reply && (reply->supported & DetectableAutoRepeatFlag) && (reply->value & DetectableAutoRepeatFlag);
}

}  // namespace pelmix::shooter
