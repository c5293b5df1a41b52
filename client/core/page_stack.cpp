/*
 * Owns the pages and walks PageList, which holds plain pointers to them. Showing a screen normally
 * makes its page register itself on top, so a jump mostly needs just Show to add one. Hiding a
 * screen takes its page off only if the page has ClosesWhenHidden, so the walks here remove
 * entries themselves. Back respects a running game and the screen's own use of the step, while the
 * forced walks do neither.
 */
#include "client/core/page_stack.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "platform/log/log.h"
#include "platform/ui/screen.h"

namespace pelmix {
namespace {

constexpr int MaxForcedSteps = 20;

}  // namespace

// The page is held by pointer, so the returned reference stays valid when more pages are added.
PageManager& PageStack::Add(Screen& screen, PageOptions options) {
    return *_pages.emplace_back(std::make_unique<PageManager>(_client, screen, std::move(options)));
}

PageManager* PageStack::PageOf(const Screen* screen) const {
    const auto found = std::ranges::find(_pages, screen, [](const auto& page) { return &page->GetScreen(); });
    return found == _pages.end() ? nullptr : found->get();
}

// If several pages share a type, the one added first is found.
PageManager* PageStack::Find(PageType type) const {
    const auto found = std::ranges::find_if(_pages, [&](const auto& page) { return page->Is(type); });
    return found == _pages.end() ? nullptr : found->get();
}

void PageStack::Show(PageType type) {
    if (PageManager* page = Find(type)) page->GetScreen().Show();
}

void PageStack::Hide(PageType type) {
    if (PageManager* page = Find(type)) page->GetScreen().Hide();
}

bool PageStack::IsShowing(PageType type) const {
    const PageManager* page = Find(type);
    return page && page->GetScreen().IsActive();
}

void PageStack::NormalizePageList() {
    // The order within each group is kept: Room, protected Home, Game becomes Home, Room, Game.
    std::ranges::stable_partition(PageList, &PageManager::IsProtected);
}

void PageStack::Back() {
    NormalizePageList();
    while (!PageList.empty() && !PageList.back()->GetScreen().IsActive()) PageList.pop_back();
    if (PageList.empty()) return;

    if (PageList.size() == 1) {
        // On the last page, a signed-in user is taken Home first. The question about quitting
        // comes only if Home is then showing, so without an id on another page nothing happens.
        if (!_client.MyId().empty()) Show(PageType::Home);
        if (IsShowing(PageType::Home)) _client.DialogQuestion("خروج از برنامه ؟", [this] { _client.Quit(); });
    } else if (TopIs(PageType::Game)) {
        BackFromGame();
    } else if (!PageList.back()->GetScreen().TakeBack()) {
        // Reached only when TakeBack returned false, meaning that the screen did not use the step
        // for itself.
        PageList.back()->OnBack();
    }
}

void PageStack::BackFromGame() {
    // A player in a running game is asked first and the page stays. A spectator, or a user without
    // a room entry, leaves at once.
    const SessionUser* me = _client.MyRoomUser();
    if (me && !me->IsSpectator && _client.IsInGame()) {
        _client.Games().AskToExitGame();
        return;
    }
    _client.StopAllCoroutines();
    PageList.back()->OnBack();
    // Comes after OnBack, which still needs the running game: HandlePageClose disconnects the
    // voice only while IsInGame holds.
    if (_client.IsInGame()) _client.Games().ForgetRunningGame();
}

void PageStack::BackEjbari() {
    const auto isLeftOver = [](const PageManager* page) {
        return !page->IsProtected() && !page->GetScreen().IsActive();
    };
    while (!PageList.empty() && isLeftOver(PageList.back())) PageList.pop_back();
    if (PageList.size() > 1 && !PageList.back()->IsProtected()) {
        PageList.back()->OnBack();
    } else {
        Show(PageType::Home);
    }
}

void PageStack::BackToRoomList() {
    _client.InGameChat().CloseInGameChat();
    Show(PageType::RoomList);
    // Show registers a room list that was not listed, and then no step is needed; otherwise the
    // pages above it are closed one by one. BackEjbari does not shorten the list when its top is
    // protected, so the step limit is what ends the loop then.
    for (int step = 0; step < MaxForcedSteps && !TopIs(PageType::RoomList) && PageList.size() > 1; ++step) BackEjbari();
}

void PageStack::BackToRoomView() {
    while (!PageList.empty() && !PageList.back()->IsProtected()) {
        Screen& top = PageList.back()->GetScreen();
        if (TopIs(PageType::Room)) {
            top.Show();
            return;
        }
        // Pages are dropped without OnBack, so their back companions are not switched and
        // HandlePageClose does not run. The screen reference outlives the pop, since _pages owns
        // the page.
        PageList.pop_back();
        top.Hide();
    }
    Show(PageType::Home);
}

void PageStack::BackToIntro() {
    _client.NotifyLeftRoom();
    // Walks a copy, because erasing entries and hiding screens both change PageList.
    const std::vector<PageManager*> topFirst(PageList.rbegin(), PageList.rend());
    for (PageManager* page : topFirst) {
        if (page->IsProtected()) continue;
        std::erase(PageList, page);
        page->GetScreen().Hide();
    }
    Show(PageType::Home);
}

void PageStack::AddRoomPageToPageList() {
    PageManager* room = Find(PageType::Room);
    if (!room || room->IsRegistered()) return;
    // Searches from the top for the game and inserts the room just below it: Home, RoomList, Game
    // becomes Home, RoomList, Room, Game. Index 0 is left out, so the room never becomes the
    // bottom entry. Its screen is not shown.
    for (auto index = std::ssize(PageList) - 1; index > 0; --index) {
        if (PageList[index]->Is(PageType::Game)) {
            PageList.insert(PageList.begin() + index, room);
            return;
        }
    }
}

std::string PageStack::DebugShowPageStack() const {
    std::string text = fmt::format("=== PageList ({}) ===", PageList.size());
    for (size_t index = 0; index < PageList.size(); ++index) {
        const Screen& screen = PageList[index]->GetScreen();
        text += fmt::format("\n  [{}] {}{} - {}", index, ToStd(screen.Name()),
                            PageList[index]->IsProtected() ? " [P]" : "", screen.IsActive() ? "Active" : "Inactive");
    }
    Log::Info("{}", text);
    return text;
}

}  // namespace pelmix
