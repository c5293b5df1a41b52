/*
 * Builds the shared pop-ups for one client and files each under a layer of the view stack.
 */
#include "client/core/popups/popups.h"

#include "client/core/view_stack.h"

namespace pelmix {

// Members are built in the order in which the struct declares them, which this list follows.
// Loding has no class of its own, so its name and view are given here.
Popups::Popups(ClientCode& client, ViewStack& views)
    : Dialog(client),
      Input(client),
      Menu(client),
      People(client),
      TimerWindowse(client),
      Notification(client),
      Loding(client, "loading", ViewUrl("Pelmix.Client", "LoadingCover")) {
    views.Add(People, ViewLayer::Overlay);
    views.Add(Menu, ViewLayer::Overlay);
    views.Add(Loding, ViewLayer::Gate);
    views.Add(Input, ViewLayer::Dialog);
    views.Add(Dialog, ViewLayer::Dialog);
    views.Add(TimerWindowse, ViewLayer::Notice);
    views.Add(Notification, ViewLayer::Notice);
}

}  // namespace pelmix
