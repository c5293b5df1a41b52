#include "apps/client/client_app.h"

#include "client/core/app_actions.h"
#include "games/client_games.h"
#include "platform/ui/preferences.h"

namespace pelmix {
namespace {

MicPreferences StoredIn(Preferences& preferences) {
    return {.Get = [&preferences](const std::string& key) { return preferences.GetInt(key); },
            .Set = [&preferences](const std::string& key, int value) { preferences.SetInt(key, value); }};
}

}  // namespace

ClientApp::ClientApp(const ClientAppSettings& settings, ClientEnvironment environment, Microphones microphones)
    : Client(settings.Client, environment, ClientGames()),
      MicEngine(microphones.Engine, StoredIn(Client.Prefs())),
      Window(ToQt(settings.WindowTitle)) {
    _subscriptions += Client.Events.SoundRequested.Subscribe([this](const std::string& name) { Sounds.Play(name); });

    Client.Start();
    Client.AttachTo(Window);
}

ClientApp::~ClientApp() {
    Client.Stop();
}

void ClientApp::OnApplicationPause(bool paused) {
    MicEngine.OnApplicationPause(paused);
    if (paused) pelmix::OnApplicationPause(Client);
}

}  // namespace pelmix
