// One-line traces of the shooter's room and join flows, each tagged "[ZORV-Diag]", on servers and clients alike.
#pragma once

#include <string>
#include <string_view>

#include "shooter/net/property_table.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class zv_ShooterSession;

struct zv_LiteNetDiagnostics {
    static constexpr std::string_view Tag = "[ZORV-Diag]";

    static std::string FormatValue(const PropertyValue* value);
    static std::string FormatRoomProps(const PropertyTable* props);
    static void LogZORVRoomInfo(std::string_view step, const ZORVRoomInfo& info);
    static void LogCreatePayload(std::string_view step, const PropertyTable* data);
    static void LogRoomProps(const zv_ShooterSession& session, std::string_view step, const PropertyTable* props);
    static void LogJoinFlow(const zv_ShooterSession& session, std::string_view step, std::string_view details);
};

}  // namespace pelmix::shooter
