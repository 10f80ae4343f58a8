#include "host/vibrate_scr.h"

#include "host/host_bridge.h"
#include "host/vibrator.h"
#include "platform/log.h"

namespace host {

void vibrateScr::Vibrate() {
    // A host that fails the vibration costs the buzz, not the rest of the animation.
    if (Vibrator* vibrator = Vibrator::Instance.get())
        HostBridge::Ask("Vibrate", [vibrator] { vibrator->Vibrate(); });
    else
        platform::Log::write("vibrateScr: no change room to vibrate through");
    platform::Log::write("Vibrate kroz anim  ispod");
}

const platform::OperationTable* vibrateScr::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<vibrateScr>().add("Vibrate", &vibrateScr::Vibrate).build();
    return &table;
}

}  // namespace host
