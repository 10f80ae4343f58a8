// Shaping cost of typical story texts: one passage line (shaped at import and for every
// catalogue label shown in Arabic), a multi-line catalogue text, and a megabyte of text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/arabic_shaper.h"

namespace {

// Mixes Arabic letters, a vowel mark, a quoted Latin word, punctuation and digits, so one line
// exercises changes of direction as well as letter joining.
const std::string kLine = "قالت دوزا لصديقتها: \"Hello\"، هل ستأتين إلى البحيرة غدًا في الساعة 10؟";

void BM_ShapePassageLine(benchmark::State& state) {
    platform::ShapeOptions options;
    options.rightToLeft = true;
    for (auto _ : state) benchmark::DoNotOptimize(platform::ArabicShaper::Shape(kLine, options));
    // size() counts UTF-8 bytes, and an Arabic letter takes two, so the rate is not in letters.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLine.size()));
}
BENCHMARK(BM_ShapePassageLine);

void BM_ShapeWithoutDiacriticsHinduDigits(benchmark::State& state) {
    platform::ShapeOptions options;
    options.keepDiacritics = false;
    options.hinduDigits = true;
    for (auto _ : state) benchmark::DoNotOptimize(platform::ArabicShaper::Shape(kLine, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLine.size()));
}
BENCHMARK(BM_ShapeWithoutDiacriticsHinduDigits);

void BM_ShapeText(benchmark::State& state) {
    // Built before the timed loop from whole lines, so it can run past the requested size by less
    // than one line; the rate below uses the real size.
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += kLine + "\n";
    platform::ShapeOptions options;
    options.rightToLeft = true;
    for (auto _ : state) benchmark::DoNotOptimize(platform::ArabicShaper::Shape(text, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// Comparing 1 KiB with 1 MiB shows whether the cost per byte stays level as the text grows.
BENCHMARK(BM_ShapeText)->Arg(1 << 10)->Arg(1 << 20);

// Plain Latin text offers no match to stop at, so this is the full-length case.
void BM_ContainsArabic(benchmark::State& state) {
    const std::string latin(1 << 10, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(platform::ArabicShaper::ContainsArabic(latin));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * latin.size()));
}
BENCHMARK(BM_ContainsArabic);

}  // namespace
