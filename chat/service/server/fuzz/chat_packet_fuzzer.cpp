// Feeds packets, one a line, to a chat server on which two users are logged in and share a conversation and a group.
#include "chat/service/server/tests/server_bed.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelmix;
    using namespace pelmix::chat;
    Log::SetLevel(LogLevel::Off);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    PacketSerializer::Unframe(input);
    PacketSerializer::Deserialize(input);

    ServerBed bed({.PageSize = 2, .MaxPrivateHistory = 3, .MaxGroupHistory = 3});
    BedPeer* const users[] = {&bed.LogIn("a"), &bed.LogIn("b")};
    users[0]->Do(ChatAction::Send, "b", 1);
    users[0]->Say(Packet_GroupOp{.Op = GroupOp::Create, .GroupId = "g", .ActorUserId = "a"});
    for (const std::string& json : Split(input, "\n")) {
        // Past the transport's catch, so that an exception is a finding too.
        if (const auto packet = PacketSerializer::Deserialize(PacketSerializer::FlagRaw + json)) {
            for (BedPeer* user : users) bed.Net.PacketReceived(user->shared_from_this(), *packet);
        }
        bed.Loop.Advance(10ms);
    }
    return 0;
}
