// The controller of a Mafia table. It applies the server's states and action codes and computes no rule of the game.
#pragma once

#include "games/mafia/client/controller/table_context.h"
#include "games/mafia/model/records.h"

namespace pelmix::mafia {

class MafiaGameManager : public TableContext {
public:
    using TableContext::TableContext;

    void OnShown();
    void OnHidden();
    void OnGameDataReceived(const Net_MafiaGame& record, bool isSpectator);
    // Takes away the banners and reactions whose time is up.
    void Update();

private:
    void Forget();

    bool _hasHintedAtProfiles = false;
};

}  // namespace pelmix::mafia
