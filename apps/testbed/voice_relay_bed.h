// A voice relay on loopback beside a whole-app test's server, and the server's options that send the rooms' voice to
// it. Declare it before the `TestApp` that takes those options:
//
//   VoiceRelayBed voice;
//   TestApp app{voice.ServerOptions()};
#pragma once

#include <fmt/core.h>

#include "apps/testbed/test_app.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "services/voice/voice_relay.h"

namespace pelmix {

struct VoiceRelayBed {
    TestServer::Options ServerOptions() {
        return {.Configure = [this](ServerSettings& settings) {
            settings.Rooms.VoiceEndpoints = {fmt::format("127.0.0.1:{}", Relay.Port())};
        }};
    }

    // The relay's clock is never hurried, so it takes the tickets for younger than they are.
    SystemClock Clock;
    ThreadPool Threads{1};
    VoiceRelay Relay{{"127.0.0.1", 0}, TicketSigner(Clock, TestServer::TicketSecret), Clock, Threads};
};

}  // namespace pelmix
