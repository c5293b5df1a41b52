// The content of a room's crash report, and the masks that keep people out of it.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/json/json_value.h"

namespace pelmix {

class ActiveRoomSession;

// The same id always gives the same mask, so that one person can be followed across reports. Robots are not masked.
std::string MaskId(std::string_view id);
std::string MaskName(std::string_view name);
std::string MaskIp(std::string_view ip);

// A section that cannot be built holds its error instead. Without `verbose`, game content is left out.
JsonValue BuildCrashReport(const ActiveRoomSession& session, const std::exception_ptr& error, std::string_view source,
                           bool verbose);

}  // namespace pelmix
