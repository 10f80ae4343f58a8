/*
 * Builds one table of what crosses between game and host: outgoing methods with their argument
 * kind and whether a bool comes back, then incoming pairs of receiver object and operation name.
 */
#include "host/host_methods.h"

namespace host {

const platform::HostProtocol& HostMethods::protocol() {
    using A = platform::HostProtocol::Argument;
    // Built on the first call and kept for the rest of the run. Names must match the strings at
    // the call sites exactly, down to the zero that ends ShowRewardVide0. IsNativeAdLoaded alone
    // is marked true: its answer is read through CallBool.
    static const platform::HostProtocol table{
        {
            {"ShowBanner", A::String, false},
            {"HideBanner", A::String, false},
            {"ImaLiVideoReward", A::String, false},
            {"ShowRewardVide0", A::String, false},
            {"Ruzader_Reklame", A::String, false},
            {"Ruzader_Reklame_Start", A::String, false},
            {"callFlurry", A::String, false},
            {"callFlurry_single", A::String, false},
            {"Share", A::String, false},
            {"Rate", A::String, false},
            {"More", A::String, false},
            {"Vibrate", A::String, false},
            {"LogLanguageChange", A::String, false},
            {"SetNativeAdsPath", A::String, false},
            {"refresh_Native_AdMob", A::None, false},
            {"IsNativeAdLoaded", A::None, true},
            {"prikaziNativeP", A::None, false},
            {"DeleteNativeAdsContent", A::None, false},
            {"OpenStore", A::String, false},
        },
        {
            {"AdManager", "IzAS_statusRewardVideo"},
            {"AdManager", "IzAS_OdgledaoVideo"},
            {"NativeADControl", "GetNativeAdContent"},
            {"NativeADControl", "SetNativeAdsPath"},
        },
    };
    return table;
}

}  // namespace host
