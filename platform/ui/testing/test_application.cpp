// Gives a test program an application that needs no display, or one on the X server of its own that it runs on, and
// turns Qt's warnings into test failures.
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <cstdio>

namespace pelmix {
namespace {

// Qt's own bookkeeping, not a fault of the program: its animation timer is told to stop a driver that has stopped
// already, as windows and their animations come and go in quick succession.
bool IsQtsOwnNoise(const QString& message) {
    return message == QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running");
}

void FailOnWarning(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtFatalMsg || IsQtsOwnNoise(message)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    } else {
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
    }
}

class TestApplication : public testing::Environment {
public:
    void SetUp() override {
        // Offscreen, unless the program runs on an X server of its own, whose window system its tests read.
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        qputenv("QML_DISABLE_DISK_CACHE", "1");
        qputenv("LC_ALL", "C.UTF-8");
        _application = std::make_unique<QGuiApplication>(_argumentCount, _arguments);
        QGuiApplication::setQuitOnLastWindowClosed(false);
        qInstallMessageHandler(FailOnWarning);
    }

    void TearDown() override {
        qInstallMessageHandler(nullptr);
        _application.reset();
    }

private:
    char _name[16] = "pelmix-tests";
    char* _arguments[2] = {_name, nullptr};
    int _argumentCount = 1;
    std::unique_ptr<QGuiApplication> _application;
};

}  // namespace
}  // namespace pelmix

// Named in the link options, which is what pulls this file out of its library.
extern "C" const testing::Environment* const pelmix_test_application =
    testing::AddGlobalTestEnvironment(new pelmix::TestApplication);
