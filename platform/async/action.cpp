/*
 * Runs an action behind a catch-all, so even throws outside std::exception end in the log.
 */
#include "platform/async/action.h"

#include "platform/log/log_helper.h"

namespace pelmix {

void RunLogged(const Action& action, const char* context) {
    try {
        action();
    } catch (...) {
        LogHelper::LogException(context, std::current_exception());
    }
}

}  // namespace pelmix
