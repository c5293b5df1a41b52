#include <unistd.h>

#include <QGuiApplication>
#include <QIcon>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QScreen>
#include <csignal>
#include <cstdio>
#include <thread>

#include "apps/client/client_settings.h"
#include "apps/client/desktop_device.h"
#include "apps/client/window_layout.h"
#include "platform/async/random.h"
#include "platform/async/system_clock.h"
#include "platform/async/timer.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/devices/device_microphone.h"
#include "platform/audio/devices/device_sink.h"
#include "platform/audio/sound_file.h"
#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/program/command_line.h"
#include "platform/program/crash_report.h"
#include "platform/program/stop_signal.h"
#include "platform/ui/main_thread.h"
#include "shooter/view/hud/stage_menus.h"

namespace pelmix {
namespace {

// Opening the sound device takes a while, so the first screen comes before it.
constexpr Duration SoundDelay = 1s;

// Ends the event loop on SIGTERM or SIGINT, for as long as it lives.
class QuitOnSignal {
public:
    QuitOnSignal(const StopSignal& stop, IDevice& device)
        : _watcher([&] {
              stop.Wait();
              device.Quit();
          }) {}
    ~QuitOnSignal() { pthread_kill(_watcher.native_handle(), SIGTERM); }

private:
    std::jthread _watcher;
};

std::unique_ptr<Microphone> MakeMicrophone(const std::filesystem::path& file, const Clock& clock) {
    if (file.empty()) return std::make_unique<DeviceMicrophone>();
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw Error("cannot read " + file.string());
    return std::make_unique<ClipMicrophone>(clock, DecodeSoundFile(*bytes).Clip);
}

// Fits a low screen, unmagnified for as long as that is possible, and stands several clients side by side.
void PlaceWindow(PhoneWindow& phone, int place, int count) {
    QQuickWindow& window = phone.Window();
    const WindowLayout layout{.Area = window.screen()->availableGeometry(),
                              .Wanted = window.size(),
                              .LeastHeight = window.property("leastLongSide").toInt(),
                              .Smallest = window.minimumSize()};
    const QRect frame = PlaceWindow(layout, place, place > 0 ? count : 1);
    window.resize(frame.size());
    if (place > 0) window.setPosition(frame.topLeft());
    // A game played sideways turns the window within a grid of its own, so that a turned window is whole too.
    const QRect turned = PlaceWindow(layout.Turned(), place, place > 0 ? count : 1);
    phone.SetLandscapeFrame(turned.size(), place > 0 ? std::optional(turned.topLeft()) : std::nullopt);
}

void Run(const ClientSettings& settings, IDevice& device) {
    MainThread mainThread;
    SystemClock clock;
    Random random = Random::FromEntropy();
    const auto engineMicrophone = MakeMicrophone(settings.MicrophoneFile, clock);
    const auto fallbackMicrophone = MakeMicrophone(settings.MicrophoneFile, clock);

    ClientApp app(settings.ForApp(), {clock, mainThread, random, device}, {*engineMicrophone, *fallbackMicrophone});
    PlaceWindow(app.Window, settings.WindowPlace, settings.WindowCount);
    // The screen's mode and the match's size that the shooter's settings keep.
    if (const auto size = shooter::ApplyKeptDisplay(app.ShooterLobby.OperatorStore(), app.Window.Window())) {
        app.Window.SetLandscapeSize(*size);
    }
    // Only going into the background and coming back: a window that merely loses the focus goes on as it was.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &app.Window,
                     [&app, suspended = false](Qt::ApplicationState state) mutable {
                         const bool now = state == Qt::ApplicationSuspended;
                         if (std::exchange(suspended, now) != now) app.OnApplicationPause(now);
                     });

    std::optional<DeviceSink> speaker;
    Timer startSound(clock, mainThread);
    startSound.Start(SoundDelay, [&] { speaker.emplace(app.Audio, clock); });
    QGuiApplication::exec();
}

// The shooter's match is drawn in 3D, which Qt's own software renderer cannot do: wherever an OpenGL can be had, a
// graphics card's or one emulated in software, the app draws with it. Only without any does it fall back to the
// software renderer, whose pages draw but whose match shows only its overlay.
void ChooseRenderer() {
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) return;
    if (!QOpenGLContext().create()) QQuickWindow::setSceneGraphBackend("software");
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int Main(int argc, char** argv) {
    const StopSignal stop;
    ClientSettings settings;
    CommandLine line("pelmix", "The Pelmix client");
    settings.Declare(line);
    if (const auto status = line.Parse(argc, argv)) return *status;
    Log::SetLevel(settings.Level);
    if (!HasDisplay()) throw Error("there is no display to open a window on");

    DesktopDevice device;
    {
        int ownArguments = 1;
        const QGuiApplication application(ownArguments, argv);
        ChooseRenderer();
        QGuiApplication::setWindowIcon(QIcon(":/qml/Pelmix/Client/art/emblem.svg"));
        const QuitOnSignal quitOnSignal(stop, device);
        Run(settings, device);
    }
    if (!device.WantsRestart()) return 0;
    execv("/proc/self/exe", argv);
    throw Error("cannot start again");
}

}  // namespace
}  // namespace pelmix

int main(int argc, char** argv) {
    pelmix::ReportCrashes("pelmix");
    try {
        return pelmix::Main(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "pelmix: {}\n", error.what());
        return 1;
    }
}
