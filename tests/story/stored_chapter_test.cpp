// The stored chapter file: what is written reads back the same, and a damaged or foreign
// file is rejected with one log line instead of crashing or yielding half a chapter.

#include <gtest/gtest.h>

#include <cstring>

#include "story/stored_chapter.h"
#include "support/log_capture.h"

namespace {

StoredChapter sampleChapter() {
    StoredChapter c;
    c.rootName = "enChapter1";
    c.firstPassage = "Start";
    c.arabic = true;
    StoredPassage start;
    start.name = "Start";
    start.charName = "Narrator";
    start.text = "Summer begins at the lake — “finally”.";
    start.emotion = "NORMAL";
    start.links = {"Choose"};
    start.onStart = {"IncomingCall"};
    start.onDisable = {"StopRinging"};
    StoredPassage choose;
    choose.name = "Choose";
    choose.charName = "Duza";
    choose.speakerLabel = "Duza";
    choose.text = "Which way?";
    choose.emotion = "HAPPY";
    choose.isChoice = true;
    choose.links = {"Left", "Right", "chapterend"};
    choose.choices = {{"Go left", 0}, {"Swim across", 12}, {"مرحبا", -1}};
    choose.isChangeCharsDefaultClothes = -1;
    StoredPassage change;
    change.name = "Left";
    change.isChangeScene = true;
    change.isChangeRoom = true;
    change.itemsToActivate = {"SCHOOLYARD", "", "DUZA"};
    change.links = {"chapterend"};
    c.passages = {start, choose, change};
    return c;
}

void putU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

TEST(StoredChapterFile, WhatIsWrittenReadsBack) {
    StoredChapter c = sampleChapter();
    std::string bytes = writeStoredChapter(c);
    auto back = readStoredChapter(bytes, "sample");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(writeStoredChapter(*back), bytes);
    EXPECT_EQ(back->rootName, "enChapter1");
    EXPECT_EQ(back->firstPassage, "Start");
    EXPECT_TRUE(back->arabic);
    ASSERT_EQ(back->passages.size(), 3u);
    const StoredPassage& choose = back->passages[1];
    EXPECT_EQ(choose.speakerLabel, "Duza");
    EXPECT_TRUE(choose.isChoice);
    EXPECT_EQ(choose.isChangeCharsDefaultClothes, -1);
    ASSERT_EQ(choose.choices.size(), 3u);
    EXPECT_EQ(choose.choices[1].label, "Swim across");
    EXPECT_EQ(choose.choices[1].price, 12);
    EXPECT_EQ(choose.choices[2].label, "مرحبا");
    EXPECT_EQ(back->passages[0].text, c.passages[0].text);
    EXPECT_EQ(back->passages[0].onDisable, std::vector<std::string>{"StopRinging"});
    const StoredPassage& change = back->passages[2];
    EXPECT_TRUE(change.isChangeScene && change.isChangeRoom && !change.isChoice);
    EXPECT_EQ(change.itemsToActivate, (std::vector<std::string>{"SCHOOLYARD", "", "DUZA"}));
}

TEST(StoredChapterFile, EmptyChapterReadsBack) {
    auto back = readStoredChapter(writeStoredChapter(StoredChapter{}), "empty");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->passages.empty());
    EXPECT_FALSE(back->arabic);
}

TEST(StoredChapterFile, WriterKeepsOnlyThreeChoices) {
    StoredChapter c;
    StoredPassage p;
    p.isChoice = true;
    p.choices = {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}};
    c.passages = {p};
    auto back = readStoredChapter(writeStoredChapter(c), "four");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->passages[0].choices.size(), 3u);
}

// Every cut of a good file is a damaged file.
TEST(StoredChapterFile, EveryTruncationIsRejected) {
    std::string bytes = writeStoredChapter(sampleChapter());
    LogCapture log;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(readStoredChapter(bytes.substr(0, n), "cut").has_value()) << "cut at " << n;
    }
    EXPECT_EQ(log.lines().size(), bytes.size());
}

TEST(StoredChapterFile, DamagedFilesAreRejectedWithALogLine) {
    // One empty passage, nothing else: header 8, two empty strings 8, count 4, then the
    // passage: five strings 20, flags 1, clothes 4, two lists 8, choice count at 53.
    StoredChapter one;
    one.passages.resize(1);
    const std::string good = writeStoredChapter(one);
    ASSERT_TRUE(readStoredChapter(good, "good").has_value());

    struct Case {
        const char* why;
        std::string bytes;
        const char* expect;  // part of the log line
    };
    std::string v2 = good, flags = good, rootLen = good, count = good, choices = good, passFlags = good,
                listCount = good;
    v2[4] = 2;
    flags[6] = 2;
    putU32(rootLen, 8, 0xffffffffu);
    putU32(count, 16, 0x7fffffffu);
    choices[53] = 4;
    passFlags[40] = static_cast<char>(0x80);
    putU32(listCount, 45, 0x40000000u);
    StoredChapter badText;
    badText.rootName = "bad \xff\xfe";
    StoredChapter surrogate;
    surrogate.rootName = "\xed\xa0\x80";
    std::vector<Case> cases = {
        {"empty file", "", "not a stored chapter file"},
        {"foreign file", "{\"passages\": []}", "not a stored chapter file"},
        {"newer version", v2, "format version 2"},
        {"unknown chapter flag", flags, "unknown chapter flags"},
        {"string length past the end", rootLen, "runs past the end"},
        {"passage count past the end", count, "passage count runs past the end"},
        {"four choices", choices, "more than three choices"},
        {"unknown passage flag", passFlags, "unknown passage flags"},
        {"list count past the end", listCount, "count of links runs past the end"},
        {"invalid UTF-8", writeStoredChapter(badText), "not valid UTF-8"},
        {"encoded surrogate", writeStoredChapter(surrogate), "not valid UTF-8"},
        {"trailing bytes", good + "x", "1 bytes after the last passage"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(readStoredChapter(c.bytes, "enChapter9").has_value()) << c.why;
        ASSERT_EQ(log.lines().size(), 1u) << c.why;
        EXPECT_NE(log.lines()[0].find("Stored chapter enChapter9 is unreadable: "), std::string::npos) << c.why;
        EXPECT_NE(log.lines()[0].find(c.expect), std::string::npos) << c.why << ": " << log.lines()[0];
    }
}
