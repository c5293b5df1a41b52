// The page of a handed-over match: it lies over the app's pages, which stay as they were beneath it, and shows the
// shooter's scene once the hand-off has opened it.
#pragma once

#include "client/core/client_screen.h"
#include "client/shooter/bridge_manager.h"

namespace pelmix {

class ZorvMatchPage : public ClientScreen, public IZorvSceneHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool hubHidden READ HubHidden NOTIFY changed)
    Q_PROPERTY(QString sceneName READ SceneName NOTIFY changed)

public:
    explicit ZorvMatchPage(ClientCode& client);

    void HideHub() override;
    void ShowHub() override;
    bool TryLoad(const std::string& sceneName) override;
    void UnloadAll() override;

    bool HubHidden() const { return _hubHidden; }
    QString SceneName() const { return _scene; }

private:
    bool _hubHidden = false;
    QString _scene;
};

}  // namespace pelmix
