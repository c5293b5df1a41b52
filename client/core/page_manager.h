// One page of the back navigation: it puts its screen on the stack when that is shown, and has its own back step.
#pragma once

#include <vector>

#include "client/core/page_options.h"

namespace pelmix {

class ClientCode;

class PageManager {
public:
    PageManager(ClientCode& client, Screen& screen, PageOptions options);

    Screen& GetScreen() const { return _screen; }
    const PageOptions& Options() const { return _options; }
    bool Is(PageType type) const { return _options.type == type; }
    bool IsProtected() const { return _options.isProtected; }

    /// Closes the page and shows the one below it.
    void OnBack();
    void Register();
    void ForceRegister();
    bool IsRegistered() const;

private:
    void OnActivated();
    void Close();
    void HandlePageClose();
    void ShowPreviousPage();
    bool ShouldAutoSkip() const;
    bool ShouldSkipOnBack(const PageManager& page) const;
    void RemoveFromList(PageManager* page);
    std::vector<PageManager*>& Stack() const;

    ClientCode& _client;
    Screen& _screen;
    PageOptions _options;
    bool _isProcessingBack = false;
};

}  // namespace pelmix
