#include "host/vibrate_scr.h"

#include "changeroom/game_control.h"
#include "host/host_bridge.h"
#include "platform/log.h"

void vibrateScr::Vibrate() {
    // A host that fails the vibration costs the buzz, not the rest of the animation.
    if (GameControl* control = GameControl::Instance.get())
        HostBridge::Ask("Vibrate", [control] { control->Vibrate(); });
    else
        platform::Log::write("vibrateScr: no change room to vibrate through");
    platform::Log::write("Vibrate kroz anim  ispod");
}

const platform::OperationTable* vibrateScr::operations() const {
    static const platform::OperationTable table =
        platform::OperationTable::Builder<vibrateScr>().add("Vibrate", &vibrateScr::Vibrate).build();
    return &table;
}
