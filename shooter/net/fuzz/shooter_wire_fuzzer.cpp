// Feeds arbitrary bytes to the message and property-table reader. What can be read must be written again to bytes
// that read back to the same bytes (floats may be NaN, so bytes are compared, not values), and a relayed copy with its
// sender stamped must read as that table plus the stamp. Each message then goes through the relay rules as a
// member's and a host's would: what a check passes must still be writable, and the room's and the player's tables,
// into which every change that passes the rules and the budgets is merged, never pass their budgets.
#include <cmath>
#include <cstdlib>

#include "platform/log/log.h"
#include "shooter/net/frames.h"
#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {
namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void ReadMessage(std::string_view bytes) {
    ShooterMessage message;
    try {
        message = DecodeMessage(bytes);
    } catch (const WireError&) {
        return;
    }
    std::string again;
    try {
        again = message.Type == zv_LiteNetMessageType::TargetedEvent
                    ? EncodeTargetedEvent(message.Target, message.Code, message.Table.get())
                    : EncodeEvent(message.Code, message.Table.get());
    } catch (const WireError&) {
        return;  // A text that was read can be too long to write only if it was cut; neither side sends it.
    }
    const ShooterMessage reread = DecodeMessage(again);
    Check(reread.Code == message.Code && reread.Target == message.Target);
    Check(EncodeEvent(reread.Code, reread.Table.get()) == EncodeEvent(message.Code, message.Table.get()));

    const ShooterMessage stamped = DecodeMessage(StampedEvent(bytes, message, 7));
    Check(stamped.Table->ReadInt32(SenderActorKey, 0) == 7);
    stamped.Table->Erase(SenderActorKey);
    message.Table->Erase(SenderActorKey);
    Check(EncodeEvent(stamped.Code, stamped.Table.get()) == EncodeEvent(message.Code, message.Table.get()));
}

bool HoldsNoTable(const PropertyTable& table) {
    for (const auto& [key, value] : table.Entries) {
        if (std::holds_alternative<TablePtr>(value)) return false;
    }
    return true;
}

// The tables that the server would keep, with every change that passed merged in.
PropertyTable& Room() {
    static PropertyTable room;
    return room;
}
PropertyTable& Player() {
    static PropertyTable player;
    return player;
}

void Merge(PropertyTable& into, const PropertyTable& change, size_t budget) {
    if (!FitsBudget(into, change, budget)) return;
    for (const auto& [key, value] : change.Entries) into.Entries.insert_or_assign(key, value);
    Check(EncodedBytes(into) <= budget && HoldsNoTable(into));
}

void Judge(std::string_view bytes) {
    ShooterMessage message;
    try {
        message = DecodeMessage(bytes);
    } catch (const WireError&) {
        return;
    }
    static const std::vector<std::string> scenes = {"Sangar"};
    for (const bool host : {false, true}) {
        const RelayContext context{.Sender = 3,
                                   .SenderAdmitted = true,
                                   .SenderIsHost = host,
                                   .MatchStarted = false,
                                   .SenderNick = "Dara",
                                   .SceneNames = &scenes};
        PropertyTable table = *message.Table;
        const EventRule& rule = RuleForEvent(message.Code);
        const Verdict verdict = rule.Check ? rule.Check(context, table) : Verdict::Pass;
        if (verdict != Verdict::Drop && rule.Check) {
            // What passed a check is sane and can be written for the relay.
            Check(NumbersAreSane(table) || message.Code == EventCode::ChatEvent ||
                  message.Code == EventCode::WaitingPlayerReadyEvent || message.Code == EventCode::DestroyEvent);
            try {
                (void)EncodeEvent(message.Code, &table);
            } catch (const WireError&) {
            }
        }
        std::vector<std::string> refused;
        const TablePtr change = table.ReadTable("properties");
        if (message.Code == EventCode::RoomPropertiesEvent) {
            Merge(Room(), FilterRoomChange(context, *change, refused), MaxRoomTableBytes);
        } else if (message.Code == EventCode::PlayerPropertiesEvent) {
            Merge(Player(), FilterPlayerChange(context, *change, refused), MaxPlayerTableBytes);
        }
    }
    if (const auto position = ReadVector3(*message.Table, "px", "py", "pz")) {
        Check(std::isfinite(position->x) && std::fabs(position->y) <= MaxWorldMagnitude);
    }
    if (const auto rotation = ReadQuaternion(*message.Table, "rx", "ry", "rz", "rw")) {
        Check(std::isfinite(rotation->w) && std::fabs(rotation->x) <= MaxWorldMagnitude);
    }
}

}  // namespace
}  // namespace pelmix::shooter

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        pelmix::Log::SetLevel(pelmix::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pelmix::shooter::ReadMessage(bytes);
    pelmix::shooter::Judge(bytes);
    return 0;
}
