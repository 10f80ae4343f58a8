// Unlock moments are read back from the settings store as text: any text must parse or be
// refused, never crash.

#include <cstdint>
#include <string_view>

#include "platform/date_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto d = platform::DateTime::parsePackedText(text)) {
        (void)d->toString();
        (void)d->weekdayName();
        (void)d->toPackedText();
    }
    return 0;
}
