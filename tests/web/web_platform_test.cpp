// What the web build does differently from the desktop, checked on the desktop: its way of
// reading decimal numbers (the web's standard library has no from_chars for them) held to
// from_chars, and the settings store telling when a save reached its file (the web page
// copies the file to the browser's storage then).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/decimal.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

TEST(WebPlatform, DecimalsReadByHandAgreeWithFromChars) {
    // Each case is read both ways and must give the same answer; the comment says what a
    // difference would break.
    const char* const cases[] = {
        "0",         "2",
        "-2",        "0.5",
        "-0.25",     "10.",
        ".5",        "1e3",
        "1E-2",      "2.5e+1",  // plain numbers
        "",          "-",
        ".",         "-.",
        "e5",        "1e",
        "1e+",       "1.2.3",  // not numbers
        "+1",                  // from_chars takes no "+"
        " 1",        "1 ",
        "1\n",  // no blanks
        "0x10",      "1f",
        "1_000",  // no hexadecimal, no tails
        "1,5",    // never the comma
        "inf",       "-inf",
        "nan",       "1e400",
        "-1e400",                                       // not finite: not a number here
        "\xd9\xa1",                                     // an Arabic-Indic digit
        "0000.0001", "123456789012345678901234567890",  // long digit runs
    };
    for (const char* c : cases) {
        std::optional<double> expected = platform::parseDecimal(c);
        std::optional<double> byHand = platform::detail::parseDecimalClassic(c);
        EXPECT_EQ(byHand.has_value(), expected.has_value()) << '"' << c << '"';
        if (byHand && expected) {
            EXPECT_DOUBLE_EQ(*byHand, *expected) << '"' << c << '"';
        }
    }
    EXPECT_EQ(platform::parseDecimal("0.05"), 0.05);
    EXPECT_FALSE(platform::parseDecimal("+1"));
}

TEST(WebPlatform, TheStoreTellsOfEverySaveThatWroteItsFileAndOfNoOther) {
    fs::path dir = fs::path(::testing::TempDir()) / ("web-saved-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::vector<std::string> saved;
    platform::SettingsStore::setSavedHook([&](const std::string& path) { saved.push_back(path); });
    {
        platform::SettingsStore store((dir / "settings.sqlite").string());
        EXPECT_TRUE(store.save());
        EXPECT_TRUE(saved.empty()) << "nothing to write: no copy to make";
        store.setInt("gems", 7);
        EXPECT_TRUE(store.save());
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0], (dir / "settings.sqlite").string());
        // The file holds the save by the time it is told of.
        EXPECT_EQ(platform::SettingsStore(saved[0]).getInt("gems"), 7);
        store.deleteKey("gems");
        store.save();
        EXPECT_EQ(saved.size(), 2u);

        platform::SettingsStore inMemory;
        inMemory.setInt("gems", 1);
        EXPECT_TRUE(inMemory.save());
        EXPECT_EQ(saved.size(), 2u) << "a store without a file has nothing to copy";
    }
    platform::SettingsStore::setSavedHook({});
    fs::remove_all(dir);
}
