// The stack of pages, and the walks over it: the back step and the jumps to the room list, the room and home.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/core/page_manager.h"

namespace pelmix {

class PageStack {
public:
    explicit PageStack(ClientCode& client) : _client(client) {}

    PageManager& Add(Screen& screen, PageOptions options);
    PageManager* PageOf(const Screen* screen) const;

    /// These three take Home, RoomList or Room, and do nothing while no such page has been added.
    void Show(PageType type);
    void Hide(PageType type);
    bool IsShowing(PageType type) const;
    bool TopIs(PageType type) const { return !PageList.empty() && PageList.back()->Is(type); }

    void Back();
    /// A back step that ignores a running game and never asks (ejbari: forced).
    void BackEjbari();
    void BackToRoomList();
    void BackToRoomView();
    void BackToIntro();
    /// Puts the protected pages at the bottom.
    void NormalizePageList();
    /// Keeps the waiting room under a running game, so that the game's end lands in the room.
    void AddRoomPageToPageList();
    std::string DebugShowPageStack() const;

    std::vector<PageManager*> PageList;  ///< The top is last.

private:
    PageManager* Find(PageType type) const;
    void BackFromGame();

    ClientCode& _client;
    std::vector<std::unique_ptr<PageManager>> _pages;
};

}  // namespace pelmix
