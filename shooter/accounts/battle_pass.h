// The battle pass on the client: the season that the account server keeps, the player's progress as the server
// answers it, and the commands that buy the pass, skip levels and claim a level's reward. A level being claimed is
// busy until its answer, so a second click sends nothing.
#pragma once

#include <optional>
#include <set>

#include "shooter/accounts/account_session.h"
#include "shooter/economy/battle_pass.h"

namespace pelmix::shooter {

class zv_BattlePassManager {
public:
    explicit zv_BattlePassManager(zv_DataBase& session) : _session(session) {}

    // The season; false when the server did not answer with one.
    Task<bool> CheckBP();
    // The new season's progress: no experience, no premium pass, no coin rewards claimed.
    void ResetBP();
    // Each is answered by the server; true when it made the change.
    Task<bool> Activate();
    Task<bool> SkipTiers(int levels);
    Task<bool> UnlockBPLevel(int levelId);

    const std::optional<PassData>& Season() const { return _season; }
    const SeasonInfo& Progress() const { return _session.LocalUser().metaData.rawData.SeasonData; }
    bool HasPass() const { return Progress().Pass != 0; }
    bool IsBusy(int levelId) const { return _busy.contains(levelId); }
    // Reached, on a track the player has, and not yet claimed.
    bool CanClaim(const BPItemInfo& level) const;
    // The premium reward is shown locked until the pass is bought.
    bool IsLocked(const BPItemInfo& level) const { return level.BPItemType == BPItemType::Premium && !HasPass(); }
    // "Cost: 20" for that many levels.
    static std::string SkipCostText(int levels, int skipCost) { return "Cost: " + std::to_string(levels * skipCost); }

private:
    Task<bool> Command(HttpPairs form);

    zv_DataBase& _session;
    std::optional<PassData> _season;
    std::set<int> _busy;
};

}  // namespace pelmix::shooter
