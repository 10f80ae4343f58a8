/*
 * Holds the single installed measure, null until install is called; installing another destroys
 * the previous one, so pointers from current become invalid.
 */
#include "platform/text_metrics.h"

namespace platform {
namespace {

std::unique_ptr<TextMetrics>& slot() {
    static std::unique_ptr<TextMetrics> metrics;
    return metrics;
}

}  // namespace

TextMetrics* TextMetrics::current() {
    return slot().get();
}

void TextMetrics::install(std::unique_ptr<TextMetrics> metrics) {
    slot() = std::move(metrics);
}

}  // namespace platform
