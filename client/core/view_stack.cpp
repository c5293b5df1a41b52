/*
 * Keeps the drawing order of all screens. Whenever a screen is shown or hidden, its entry gets a
 * new stamp and Arrange works out depth, covering, orientation and the top page again, then
 * publishes the rows before it signals.
 */
#include "client/core/view_stack.h"

#include <algorithm>

namespace pelmix {

void ViewStack::Add(Screen& screen, ViewLayer layer, bool landscape) {
    const int key = static_cast<int>(_views.size());
    _views.push_back({.Key = key, .Presenter = &screen, .Layer = layer, .Landscape = landscape});
    // The key is the entry's index, which holds because entries are never removed; a pointer could
    // dangle when the vector grows.
    connect(&screen, &Screen::activeChanged, this, [this, key] {
        _views[key].ShownAt = ++_showings;
        Arrange();
    });
    Arrange();
}

void ViewStack::Arrange() {
    std::vector<View*> topFirst;
    for (View& view : _views) {
        if (view.Presenter->IsActive()) topFirst.push_back(&view);
    }
    std::ranges::sort(topFirst, std::greater(), [](const View* view) { return std::pair(view->Layer, view->ShownAt); });

    const View* topPage = nullptr;
    int depth = static_cast<int>(topFirst.size());
    // With a home screen, a page and a dialog active, the depths are 1, 2 and 3. Only the home
    // screen is covered, since layers above Page never count as the top page.
    for (View* view : topFirst) {
        view->Depth = depth--;
        view->Covered = topPage != nullptr;
        if (!topPage && view->Layer <= ViewLayer::Page) topPage = view;
    }
    const bool landscape = topPage && topPage->Landscape;
    _model.Assign(_views);
    if (std::exchange(_landscape, landscape) != landscape) emit landscapeChanged(landscape);
    const int top = topPage ? topPage->Key : -1;
    if (std::exchange(_topPage, top) != top) emit topPageChanged();
}

Screen* ViewStack::Top(ViewLayer layer) const {
    const View* top = nullptr;
    for (const View& view : _views) {
        if (view.Layer == layer && view.Presenter->IsActive() && (!top || view.ShownAt > top->ShownAt)) top = &view;
    }
    return top ? top->Presenter : nullptr;
}

void ViewStack::HideAll(ViewLayer layer) {
    // Hide leads back into Arrange and other listeners, so the loop walks a copy.
    for (const View& view : std::vector(_views)) {
        if (view.Layer == layer) view.Presenter->Hide();
    }
}

}  // namespace pelmix
