// The store's units, one for each job, wired together.
#pragma once

#include "server/store/life_cycle.h"
#include "server/store/services/account_links.h"
#include "server/store/services/administration.h"
#include "server/store/services/clan_requests.h"
#include "server/store/services/friends.h"
#include "server/store/services/levels.h"
#include "server/store/services/logins.h"

namespace pelmix::store {

/// All but `Life` and `Notices` expect the store's lock to be held, and leave what they send in its outbox.
class Units {
public:
    Units(StoreSettings settings, Hub& hub, StoreRooms& rooms, Clock& clock, Executor& pool, Random random)
        : State(std::move(settings), hub, rooms, clock, random), Notices(hub, clock, pool), Life(State, Groups, pool) {}

    StoreState State;
    DelayedNotices Notices;
    store::Medals Medals{State};
    store::Profiles Profiles{State, Medals};
    store::Conversations Conversations{State};
    GroupChats Groups{State};
    store::Logins Logins{State, Profiles, Medals, Groups, Notices};
    AccountLinks Links{State, Medals};
    store::Friends Friends{State, Profiles, Conversations};
    ClanRequests Clans{State, Profiles};
    store::Levels Levels{State, Profiles, Medals};
    Administration Admin{State, Conversations, Notices};
    LifeCycle Life;
};

/// The units, with the store's lock held for as long as this lives: as a temporary, for one statement.
class LockedUnits {
public:
    explicit LockedUnits(Units& units) : _units(units), _turn(units.State) {}

    Units* operator->() const { return &_units; }

private:
    Units& _units;
    Turn _turn;
};

}  // namespace pelmix::store
