#include "platform/ui/main_thread.h"

namespace pelmix {

void MainThread::Post(Action action) {
    QMetaObject::invokeMethod(
        &_receiver, [action = std::move(action)] { RunLogged(action, "[MainThread]"); }, Qt::QueuedConnection);
}

}  // namespace pelmix
