/*
 * Runs one toast at a time as a coroutine in the screen's shown scope: fade in, wait, fade out,
 * hide. The view does the animating; this side only publishes the target opacity with its duration
 * and waits as long.
 */
#include "chat/kit/toast_manager.h"

#include <algorithm>

namespace pelmix {
namespace {

constexpr double FadeInSeconds = 0.18;
constexpr double FadeOutSeconds = 0.3;
constexpr int ShortestNotice = 2;
constexpr int LongestNotice = 10;

}  // namespace

ToastManager::ToastManager(Clock& clock, Executor& executor)
    : Screen(clock, executor, "toast", ViewUrl("Pelmix.ChatKit", "Toast")) {}

void ToastManager::Notify(const std::string& message, double seconds) {
    _message = ToQt(message);
    // The earlier run must end first, or its Hide would close the new toast too soon.
    ShownScope().Cancel();
    Show();
    // The new message reaches the view with the `changed` that the first Fade emits.
    ShownScope().Spawn(Run(seconds));
}

void ToastManager::OnServerNotice(const std::string& message, int seconds) {
    Notify(message, std::clamp(seconds, ShortestNotice, LongestNotice));
}

Task<> ToastManager::Run(double seconds) {
    co_await Fade(1, FadeInSeconds);
    co_await Delay(FromSeconds(seconds));
    co_await Fade(0, FadeOutSeconds);
    Hide();
}

Task<> ToastManager::Fade(qreal alpha, double seconds) {
    _alpha = alpha;
    _fadeSeconds = seconds;
    emit changed();
    co_await Delay(FromSeconds(seconds));
}

}  // namespace pelmix
