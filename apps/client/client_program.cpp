#include "apps/client/client_program.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include "apps/client/window_layout.h"
#include "shooter/view/hud/stage_menus.h"

namespace pelmix {
namespace {

// Fits a low screen, unmagnified for as long as that is possible, and stands several clients side by side.
void Place(PhoneWindow& phone, WindowPlace where) {
    QQuickWindow& window = phone.Window();
    const WindowLayout layout{.Area = window.screen()->availableGeometry(),
                              .Wanted = window.size(),
                              .LeastHeight = window.property("leastLongSide").toInt(),
                              .Smallest = window.minimumSize()};
    const int count = where.Place > 0 ? where.Count : 1;
    const QRect frame = PlaceWindow(layout, where.Place, count);
    window.resize(frame.size());
    if (where.Place > 0) window.setPosition(frame.topLeft());
    // A game played sideways turns the window within a grid of its own, so that a turned window is whole too.
    const QRect turned = PlaceWindow(layout.Turned(), where.Place, count);
    phone.SetLandscapeFrame(turned.size(), where.Place > 0 ? std::optional(turned.topLeft()) : std::nullopt);
}

}  // namespace

ClientProgram::ClientProgram(const ClientAppSettings& settings, ClientEnvironment environment, Microphones microphones,
                             WindowPlace place, SpeakerStart speaker)
    : App(settings, environment, microphones), _startSound(environment.clock, environment.executor) {
    Place(App.Window, place);
    // The screen's mode and the match's size that the shooter's settings keep.
    if (const auto size = shooter::ApplyKeptDisplay(App.ShooterLobby.OperatorStore(), App.Window.Window())) {
        App.Window.SetLandscapeSize(*size);
    }
    // Only going into the background and coming back: a window that merely loses the focus goes on as it was.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &App.Window,
                     [this, suspended = false](Qt::ApplicationState state) mutable {
                         const bool now = state == Qt::ApplicationSuspended;
                         if (std::exchange(suspended, now) != now) App.OnApplicationPause(now);
                     });
    _startSound.Start(SoundDelay, [this, speaker = std::move(speaker), &clock = environment.clock] {
        _speaker = speaker(App.Audio, clock);
    });
}

}  // namespace pelmix
