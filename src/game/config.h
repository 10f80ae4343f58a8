#pragma once

namespace game {

// Outside addresses and prices, held as configuration values of the game.

namespace config {

// The studio's pages.
inline constexpr const char* kFacebookMainMenu = "https://www.facebook.com/littlelanterngames";
inline constexpr const char* kInstagramMainMenu = "https://www.instagram.com/littlelanterngames";
inline constexpr const char* kFacebookSocial = "https://www.facebook.com/littlelanterngames";
inline constexpr const char* kInstagramSocial = "https://www.instagram.com/littlelanterngames";
inline constexpr const char* kYoutube = "https://www.youtube.com/@littlelanterngames";
inline constexpr const char* kPinterest = "https://www.pinterest.com/littlelanterngames";
inline constexpr const char* kPrivacyPolicy = "https://littlelantern.games/privacy";
inline constexpr const char* kAdInformation = "https://littlelantern.games/ads";

// The banner ad's strip at the bottom of the picture, in canvas units of the reference
// screen (a phone's banner is 50 dp high, 130 to 150 pixels on a phone 1080 pixels wide).
// Screens that show with a banner keep their controls above it.
inline constexpr float kBannerHeight = 150;

// Gems to open a chapter at once while its unlock timer runs.
inline constexpr int kChapterGemPrice = 5;

// The chapter slots that have a story (the first ones; the rest of the fourteen show the
// "coming soon" card), and their English titles (each language's come from its catalogue,
// CHAPTER_TITLE_<n>).
inline constexpr int kChaptersWithContent = 14;
inline constexpr const char* kChapterTitles[] = {"The Last Bell",       "The Legend of the Lantern",
                                                 "Secrets and Sequins", "Operation Lantern",
                                                 "Back to Willow Lake", "The Night Painter",
                                                 "Under the Jetty",     "The Blue Scarf",
                                                 "True Colours",        "Rule Two",
                                                 "The Tallest Pine",    "The Storm",
                                                 "The Lantern Keeper",  "The Lantern Festival"};

}  // namespace config

}  // namespace game
