/*
 * Builds a client's voice connection from the client's own clock, executor and random source, then
 * installs it there. A coroutine turns the client's ticket callback into something to await.
 */
#include "voice-music/voice/feature/room_voice.h"

#include "client/core/client_code.h"

namespace pelmix {
namespace {

Task<std::string> FetchTicket(ClientCode& client) {
    const Completion<std::string> ticket;
    // The request stays in the coroutine's frame until the wait is over.
    const Subscription request = client.RequestTicket([ticket](const std::string& text) { ticket.Set(text); });
    co_return *co_await ticket.Wait();
}

}  // namespace

// The ticket lambda keeps a reference to client, which must therefore outlive Connection.
RoomVoice::RoomVoice(ClientCode& client, Mixer& output, PelmixMicEngine& engine, Microphone& fallback)
    : Connection({client.GetClock(), client.GetExecutor(), output, engine, fallback,
                  [&client] { return FetchTicket(client); }},
                 client.GetRandom().Fork()) {
    client.Install(*this);
}

void RoomVoice::SetDeafened(bool deafened) {
    Connection.Change([&](VoiceSwitches& switches) { switches.Deafened = deafened; });
}

bool RoomVoice::EnsureVoiceServerAddress(const std::string& address, uint16_t port) {
    return IpManager(Connection).EnsureVoiceServerAddress(address, port);
}

}  // namespace pelmix
