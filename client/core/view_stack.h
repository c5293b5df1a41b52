// Every screen of the window, in the order in which they are drawn. ClientWindow.qml shows them.
#pragma once

#include <vector>

#include "platform/ui/list_model.h"
#include "platform/ui/screen.h"

namespace pelmix {

/// From the bottom up. Within a layer, the screen shown last is on top.
enum class ViewLayer { Home, Page, Bar, Overlay, Gate, Dialog, Notice };

class ViewStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the client")
    Q_PROPERTY(pelmix::KeyedListModel* views READ Model CONSTANT)

public:
    void Add(Screen& screen, ViewLayer layer, bool landscape = false);

    /// The uppermost screen of the layer that is showing, or null.
    Screen* Top(ViewLayer layer) const;
    void HideAll(ViewLayer layer);
    KeyedListModel* Model() { return &_model; }

signals:
    void landscapeChanged(bool landscape);
    // Another page came to the top.
    void topPageChanged();

private:
    struct View {
        int Key = 0;
        Screen* Presenter = nullptr;
        ViewLayer Layer = ViewLayer::Page;
        bool Landscape = false;
        int ShownAt = 0;
        int Depth = 0;
        bool Covered = false;  ///< By a page above it, so it need not be drawn.
    };

    void Arrange();

    std::vector<View> _views;
    int _showings = 0;
    bool _landscape = false;
    int _topPage = -1;
    ListModel<View> _model{
        {"key", &View::Key}, {"shown", &View::Presenter}, {"depth", &View::Depth}, {"covered", &View::Covered}};
};

}  // namespace pelmix
