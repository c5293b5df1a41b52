#include "apps/client/desktop_device.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QNetworkInterface>
#include <QUrl>
#include <algorithm>

#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

std::string DesktopDevice::Model() const {
    return ToStd(QSysInfo::prettyProductName());
}

bool DesktopDevice::CheckInternetAccess() const {
    return std::ranges::any_of(QNetworkInterface::allAddresses(), &QHostAddress::isGlobal);
}

void DesktopDevice::OpenUrl(const std::string& url) {
    // Links also come from the server, and the desktop would run a local file that one of them named.
    const QUrl link(ToQt(url));
    if (link.isRelative() || link.isLocalFile() || !QDesktopServices::openUrl(link))
        Log::Warning("Cannot open {}", url);
}

void DesktopDevice::CopyToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQt(text));
}

void DesktopDevice::Quit() {
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void DesktopDevice::Restart() {
    _wantsRestart = true;
    Quit();
}

}  // namespace pelmix
