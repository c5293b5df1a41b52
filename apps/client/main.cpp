/*
 * Runs the client as a Linux program, from parsing its flags to the end of the event loop, and
 * restarts it in place if asked. Run owns what the app borrows, such as the clock and the
 * microphones, while a watcher thread turns a stop signal into a queued quit. Lifetimes rest on
 * the order of declaration. Exceptions end in main, which prints them and returns 1.
 */
#include <unistd.h>

#include <QGuiApplication>
#include <QIcon>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include "apps/client/client_program.h"
#include "apps/client/client_settings.h"
#include "apps/client/desktop_device.h"
#include "platform/async/random.h"
#include "platform/async/system_clock.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/devices/device_microphone.h"
#include "platform/audio/devices/device_sink.h"
#include "platform/audio/null_sink.h"
#include "platform/audio/sound_file.h"
#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/program/command_line.h"
#include "platform/program/crash_report.h"
#include "platform/program/stop_signal.h"
#include "platform/ui/main_thread.h"

namespace pelmix {
namespace {

// Ends the event loop on SIGTERM or SIGINT, for as long as it lives.
class QuitOnSignal {
public:
    QuitOnSignal(const StopSignal& stop, IDevice& device)
        : _watcher([&] {
              stop.Wait();
              device.Quit();
          }) {}
    // The watcher takes no stop token, so jthread's own stop request cannot wake it from
    // stop.Wait(); this signal does, and the member's destructor then joins it. The quit it posts
    // on the way needs the application to exist still.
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

// What the speaker would play, written to a file as it plays, at the clock's pace.
class SpeakerFile {
public:
    SpeakerFile(const std::filesystem::path& path, Mixer& mixer, Clock& clock, Executor& executor)
        : _file(path, std::ios::binary | std::ios::trunc),
          _sink(mixer, clock, executor, [this](std::span<const float> stereo) {
              // At 48 kHz a second takes 48,000 × 2 channels × 4 bytes = 384,000 bytes. The flush
              // after each block lets another process read along.
              _file.write(reinterpret_cast<const char*>(stereo.data()),
                          static_cast<std::streamsize>(stereo.size_bytes()));
              _file.flush();
          }) {
        if (!_file) throw Error("cannot write " + path.string());
    }

private:
    // Declared before the sink, whose callback writes to it, so that it is opened first and closed
    // last.
    std::ofstream _file;
    NullSink _sink;
};

void Run(const ClientSettings& settings, IDevice& device) {
    MainThread mainThread;
    SystemClock clock;
    Random random = Random::FromEntropy();
    const auto engineMicrophone = MakeMicrophone(settings.MicrophoneFile, clock);
    const auto fallbackMicrophone = MakeMicrophone(settings.MicrophoneFile, clock);
    const std::filesystem::path speakerFile = settings.SpeakerFile;
    // Declared last, so that it ends before the objects it refers to. The speaker's callback
    // captures this frame by reference as well: a timer calls it about a second later, inside
    // exec() below.
    const ClientProgram program(settings.ForApp(), {clock, mainThread, random, device},
                                {*engineMicrophone, *fallbackMicrophone},
                                {.Place = settings.WindowPlace, .Count = settings.WindowCount},
                                [&](Mixer& mixer, Clock& pace) -> std::shared_ptr<void> {
                                    if (speakerFile.empty()) return std::make_shared<DeviceSink>(mixer, pace);
                                    return std::make_shared<SpeakerFile>(speakerFile, mixer, pace, mainThread);
                                });
    QGuiApplication::exec();
}

// The shooter's match is drawn in 3D, which Qt's own software renderer cannot do: wherever an OpenGL can be had, a
// graphics card's or one emulated in software, the app draws with it. Only without any does it fall back to the
// software renderer, whose pages draw but whose match shows only its overlay.
void ChooseRenderer() {
    // The trial context needs the application to exist, and the backend has to be set before the
    // first window is created.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) return;
    if (!QOpenGLContext().create()) QQuickWindow::setSceneGraphBackend("software");
}

// QGuiApplication aborts the process when it finds no platform, so asking first gives a readable
// error instead. Any QT_QPA_PLATFORM that is not empty, such as offscreen, counts as a display.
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
        // Qt sees only the program's name, so argv stays whole for execv below. Qt keeps a
        // reference to this count, which must outlive the application.
        int ownArguments = 1;
        const QGuiApplication application(ownArguments, argv);
        ChooseRenderer();
        QGuiApplication::setWindowIcon(QIcon(":/qml/Pelmix/Client/art/emblem.svg"));
        const QuitOnSignal quitOnSignal(stop, device);
        Run(settings, device);
    }
    if (!device.WantsRestart()) return 0;
    // Runs the same binary again with the same flags, once the block above has closed the window
    // and the application. It returns only on failure.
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
