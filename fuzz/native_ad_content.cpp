// What the host hands the native-ad controller: the content text (headline '*' caption)
// and the picture file it writes. Any bytes must split or be refused, never crash.

#include <cstdint>
#include <string>

#include "host/native_ad_control.h"
#include "host/png_file.h"
#include "platform/sprite.h"

using host::NativeADControl;
using host::PngFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t total = 0;
    for (const std::string& piece : NativeADControl::SplitContent(bytes)) {
        if (piece.empty() || piece.find('*') != std::string::npos) __builtin_trap();
        total += piece.size();
    }
    if (total > bytes.size()) __builtin_trap();
    if (PngFile::isComplete(bytes)) {
        auto sprite = platform::Sprite::fromPngBytes(bytes, "fuzz");
        if (!sprite || sprite->width <= 0 || sprite->width > PngFile::kMaxSide) __builtin_trap();
    }
    return 0;
}
