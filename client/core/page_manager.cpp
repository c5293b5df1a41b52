/*
 * Keeps a page's entry in the shared page list in step with its screen, and carries out its back
 * step. Showing the screen leads to OnActivated, which registers the page at once or after the
 * current event, or steps back if a running game rules the page out. OnBack leads through Close,
 * which takes the page off the list and hands over to the new top, and that page may close in
 * turn.
 */
#include "client/core/page_manager.h"

#include <QScopedValueRollback>

#include "client/core/client_code.h"
#include "client/core/page_stack.h"
#include "platform/log/log.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/screen.h"

namespace pelmix {
namespace {

// Skips null entries and logs a failing screen, so that one bad companion does not keep the others
// from being switched.
void SetActiveList(const std::vector<Screen*>& screens, bool active) {
    for (Screen* screen : screens) {
        try {
            if (screen) screen->SetActive(active);
        } catch (const std::exception& error) {
            Log::Error("[PageManager] SetActive error: {}", error.what());
        }
    }
}

}  // namespace

PageManager::PageManager(ClientCode& client, Screen& screen, PageOptions options)
    : _client(client), _screen(screen), _options(std::move(options)) {
    // The connection lasts as long as the screen, not the page, so the page must stay alive while
    // its screen can still change.
    QObject::connect(&screen, &Screen::activeChanged, &screen, [this] {
        if (_screen.IsActive()) {
            OnActivated();
        } else if (_options.ClosesWhenHidden) {
            RemoveFromList(this);
        }
    });
}

std::vector<PageManager*>& PageManager::Stack() const {
    return _client.Pages().PageList;
}

bool PageManager::IsRegistered() const {
    return std::ranges::count(Stack(), this) > 0;
}

bool PageManager::ShouldAutoSkip() const {
    return _options.skipIfGameInProgress && _client.IsInGame();
}

bool PageManager::ShouldSkipOnBack(const PageManager& page) const {
    return !page.IsProtected() && page.Is(PageType::Room) && _client.IsInGame();
}

void PageManager::OnActivated() {
    if (ShouldAutoSkip()) {
        // The page is not registered on this path, so the back step hides it and shows whatever is
        // on top of the list.
        _screen.ShownScope().After(FrameTicker::FrameTime, [this] { OnBack(); });
    } else if (!IsRegistered() && _options.WaiteForEndFrame) {
        _screen.ShownScope().After({}, [this] { Register(); });
    } else if (!IsRegistered()) {
        Register();
    }
}

void PageManager::Register() {
    SetActiveList(_options.Active_With_ActiveMe, true);
    SetActiveList(_options.Disable_With_ActiveMe, false);
    // An existing entry is taken out first, so that the page moves to the top instead of being
    // listed twice. RemoveFromList leaves protected pages alone, so this holds only for the
    // others.
    RemoveFromList(this);
    Stack().push_back(this);
}

// Lists the page without touching its companions; a page already listed keeps its place.
void PageManager::ForceRegister() {
    if (!IsRegistered()) Stack().push_back(this);
}

void PageManager::RemoveFromList(PageManager* page) {
    if (page && !page->IsProtected()) std::erase(Stack(), page);
}

void PageManager::OnBack() {
    // Hiding and showing screens can lead back here for the same page. The flag ends such a nested
    // call, and the guard resets it even if a step throws.
    if (_isProcessingBack) return;
    const QScopedValueRollback guard(_isProcessingBack, true);
    SetActiveList(_options.Disable_With_OnBackMe, false);
    if (!IsProtected()) Close();
    SetActiveList(_options.Active_With_OnBackMe, true);
}

void PageManager::Close() {
    // Companions that are pages themselves leave the list too, or the step could land on one just
    // hidden. PageOf gives null for a screen without a page, which RemoveFromList accepts.
    for (const Screen* companion : _options.Disable_With_OnBackMe) RemoveFromList(_client.Pages().PageOf(companion));
    _screen.Hide();
    HandlePageClose();
    // Must come before ShowPreviousPage, which takes the last entry for the page below and would
    // otherwise find this one.
    RemoveFromList(this);
    ShowPreviousPage();
}

void PageManager::HandlePageClose() {
    if (Is(PageType::Game) && _client.IsInGame()) _client.Voice().Disconnect();
}

void PageManager::ShowPreviousPage() {
    // The waiting room is never shown under a game that is still running.
    while (!Stack().empty() && ShouldSkipOnBack(*Stack().back())) {
        PageManager& room = *Stack().back();
        Stack().pop_back();
        room._screen.Hide();
        SetActiveList(room._options.Disable_With_OnBackMe, false);
        SetActiveList(room._options.Active_With_OnBackMe, true);
    }
    if (Stack().empty()) return;

    PageManager& previous = *Stack().back();
    if (!previous._screen.IsActive() && previous._options.ReBack) {
        // Popped first, then closed by its own OnBack, which goes on to the page below. With Home,
        // a hidden ReBack page and a top page, one step from the top ends on Home.
        Stack().pop_back();
        previous.OnBack();
    } else if (previous._options.ReBackWihStageObjectTrue) {
        previous.OnBack();
    } else {
        previous._screen.Show();
    }
}

}  // namespace pelmix
