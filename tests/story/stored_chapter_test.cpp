// The stored chapter file: what is written reads back the same, and a damaged or foreign
// file is rejected with one log line instead of crashing or yielding half a chapter.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/text_label.h"
#include "story/chapter_script.h"
#include "story/passag_script.h"
#include "story/stored_chapter.h"
#include "support/log_capture.h"

using platform::SceneObject;

namespace {

// Checks both halves of the stored chapter path: a StoredChapter written to bytes and parsed
// again, and the same struct built into scene objects. The sample made here feeds both groups, so
// its three passages cover a line, a choice and a scene change, and its odd values are there for
// particular checks. The file tests alter bytes at fixed offsets and capture the log to see why a
// read failed. The tree tests skip the bytes, hand the struct straight to buildChapterTree and
// look at the children, which stand in passage order.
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
    // Neither "Right" nor "chapterend" names a passage of this sample, so the tree tests get
    // unresolved links from it; adding such a passage would break them.
    choose.links = {"Left", "Right", "chapterend"};
    // The prices cover zero, positive and negative: only the 12 gives a price tag in the tree,
    // while 0 and -1 leave the button with its label alone.
    choose.choices = {{"Go left", 0}, {"Swim across", 12}, {"مرحبا", -1}};
    // A negative number shows that the sign survives the four bytes it is stored in.
    choose.isChangeCharsDefaultClothes = -1;
    StoredPassage change;
    change.name = "Left";
    change.isChangeScene = true;
    change.isChangeRoom = true;
    // The empty string in the middle must keep its place, so a list may not drop blanks on
    // writing, reading or building.
    change.itemsToActivate = {"SCHOOLYARD", "", "DUZA"};
    change.links = {"chapterend"};
    c.passages = {start, choose, change};
    return c;
}

// Overwrites four bytes in place, lowest byte first, so 40000 (0x9c40) becomes 40 9c 00 00. The
// caller must keep at + 3 inside the string, as the index is not checked.
void putU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

TEST(StoredChapterFile, WhatIsWrittenReadsBack) {
    StoredChapter c = sampleChapter();
    std::string bytes = writeStoredChapter(c);
    auto back = readStoredChapter(bytes, "sample");
    ASSERT_TRUE(back.has_value());
    // Comparing bytes covers every field the writer stores, even those not named below. A field
    // the writer forgot would be missing on both sides, which is why single values are checked as
    // well.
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
    // A chapter without passages or names is still a valid file, unlike the zero-length input
    // among the damaged cases.
    auto back = readStoredChapter(writeStoredChapter(StoredChapter{}), "empty");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->passages.empty());
    EXPECT_FALSE(back->arabic);
}

TEST(StoredChapterFile, WriterKeepsOnlyThreeChoices) {
    StoredChapter c;
    StoredPassage p;
    p.isChoice = true;
    // The reader refuses a choice count of four, so without the writer's cut to three this chapter
    // could not be read back.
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
    // Starts at 0, the empty input, and stops one byte short of the whole file, so the intact file
    // is never among the cuts.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_FALSE(readStoredChapter(bytes.substr(0, n), "cut").has_value()) << "cut at " << n;
    }
    // One capture spans the whole loop, so the total equals the number of cuts when each logs one
    // line.
    EXPECT_EQ(log.lines().size(), bytes.size());
}

TEST(StoredChapterFile, DamagedFilesAreRejectedWithALogLine) {
    // One empty passage, nothing else: header 8, two empty strings 8, count 4, then the
    // passage: five strings 20, flags 1, clothes 4, two lists 8, choice count at 53.
    StoredChapter one;
    // With one default passage each string and list is just a four-byte zero count, which keeps
    // the offsets below fixed. A change to the stored layout moves them.
    one.passages.resize(1);
    const std::string good = writeStoredChapter(one);
    // The untouched bytes must read well first; otherwise the cases below could fail for a reason
    // other than their own damage.
    ASSERT_TRUE(readStoredChapter(good, "good").has_value());

    struct Case {
        const char* why;
        std::string bytes;
        const char* expect;  // part of the log line
    };
    // Each copy gets a single change, so the expected log text can be tied to one check in the
    // reader.
    std::string v2 = good, flags = good, rootLen = good, count = good, choices = good, passFlags = good,
                listCount = good;
    v2[4] = 2;
    flags[6] = 2;
    // Offset 8 is the length of the root name, the first field after the header.
    putU32(rootLen, 8, 0xffffffffu);
    putU32(count, 16, 40000);  // under the limit on passages, far over what the bytes hold
    std::string tooMany = good;
    // This count is above the limit of 50000 as well as past the end, and the expected message
    // shows that the limit is reported first.
    putU32(tooMany, 16, 0x7fffffffu);
    choices[53] = 4;
    passFlags[40] = static_cast<char>(0x80);
    // Offset 45 is the count of links. Times the four bytes of a string length, 0x40000000 is
    // 2^32, which wraps to 0 in 32 bits, so a size check done in 32 bits would let it through.
    putU32(listCount, 45, 0x40000000u);
    StoredChapter badText;
    // The bytes ff and fe never occur in UTF-8. The writer stores them as they are, which leaves
    // the refusal to the reader.
    badText.rootName = "bad \xff\xfe";
    StoredChapter surrogate;
    // These three bytes follow the UTF-8 bit pattern but decode to U+D800, a surrogate, which
    // UTF-8 does not allow.
    surrogate.rootName = "\xed\xa0\x80";
    std::vector<Case> cases = {
        {"empty file", "", "not a stored chapter file"},
        {"foreign file", "{\"passages\": []}", "not a stored chapter file"},
        {"newer version", v2, "format version 2"},
        {"unknown chapter flag", flags, "unknown chapter flags"},
        {"string length past the end", rootLen, "runs past the end"},
        {"passage count past the end", count, "passage count runs past the end"},
        {"more passages than a chapter may have", tooMany, "2147483647 passages, more than the 50000"},
        {"more bytes than a chapter may have", good + std::string(kMaxStoredChapterBytes, 'x'),
         "more than the 16777216 a chapter may have"},
        {"four choices", choices, "more than three choices"},
        {"unknown passage flag", passFlags, "unknown passage flags"},
        {"list count past the end", listCount, "count of links runs past the end"},
        {"invalid UTF-8", writeStoredChapter(badText), "not valid UTF-8"},
        {"encoded surrogate", writeStoredChapter(surrogate), "not valid UTF-8"},
        {"trailing bytes", good + "x", "1 bytes after the last passage"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the count at zero, so exactly one line can be
        // demanded.
        LogCapture log;
        EXPECT_FALSE(readStoredChapter(c.bytes, "enChapter9").has_value()) << c.why;
        // Must be an ASSERT, since the next checks index the first line; a failure here ends the
        // test and skips the remaining cases.
        ASSERT_EQ(log.lines().size(), 1u) << c.why;
        // The name in the message is the one passed to the reader, not the root name in the file,
        // which is empty in many of these cases.
        EXPECT_NE(log.lines()[0].find("Stored chapter enChapter9 is unreadable: "), std::string::npos)
            << c.why;
        EXPECT_NE(log.lines()[0].find(c.expect), std::string::npos) << c.why << ": " << log.lines()[0];
    }
}

// ---- the playable tree ----

TEST(StoredChapterTree, HasTheShapeThePassagesPlay) {
    StoredChapter c = sampleChapter();
    // Turned off because the content label is expected on the left below; the right-to-left layout
    // has its own test.
    c.arabic = false;
    c.passages.push_back(c.passages[0]);  // a second "Start": the last one is the first passage
    c.passages.back().text = "second";
    auto root = buildChapterTree(c);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "enChapter1");
    EXPECT_NE(root->get<platform::Canvas>(), nullptr);
    auto* chapterRoot = root->get<ChapterScript>();
    ASSERT_NE(chapterRoot, nullptr);
    ASSERT_EQ(root->childCount(), 4u);
    EXPECT_EQ(chapterRoot->firstPassage.get(), root->child(3));
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        EXPECT_FALSE(root->child(i)->activeSelf());
        EXPECT_EQ(root->child(i)->name(), c.passages[i].name);
        EXPECT_NE(root->child(i)->get<PassagScript>(), nullptr);
    }

    // A line passage: empty content label, narration without a speaker tag, links resolved
    // by name (a shared name goes to the first passage of it).
    auto* start = root->child(0)->get<PassagScript>();
    EXPECT_EQ(start->text, c.passages[0].text);
    EXPECT_EQ(start->charName, "Narrator");
    EXPECT_EQ(start->contentDisplay->text, "");
    EXPECT_EQ(start->contentDisplay->align, platform::HAlign::Left);
    // The passage has a charName but an empty speakerLabel: the tag object is still built, only
    // inactive.
    EXPECT_FALSE(start->charNameDisplay->object().activeSelf());
    EXPECT_FALSE(start->optionsHolder);
    ASSERT_EQ(start->linkRefs.size(), 1u);
    EXPECT_EQ(start->linkRefs[0].get(), root->child(1));

    // A choice passage: three buttons bound to the node, labels from the display texts.
    auto* choose = root->child(1)->get<PassagScript>();
    EXPECT_EQ(choose->charNameDisplay->text, "Duza");
    EXPECT_TRUE(choose->charNameDisplay->object().activeSelf());
    ASSERT_TRUE(choose->optionsHolder);
    EXPECT_FALSE(choose->optionsHolder->activeSelf());
    ASSERT_EQ(choose->options.size(), 3u);
    EXPECT_EQ(choose->isChangeCharsDefaultClothes, -1);
    for (std::size_t k = 0; k < 3; ++k) {
        SceneObject* button = choose->optionsHolder->child(k);
        auto* b = button->get<platform::Button>();
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->onClick.actions.size(), 1u);
        EXPECT_EQ(b->onClick.actions[0].target.get(), choose);
        // The handler name carries the index of the button, SelectOption0 to SelectOption2, so
        // button order must match choice order.
        EXPECT_EQ(b->onClick.actions[0].operation, "SelectOption" + std::to_string(k));
        EXPECT_EQ(choose->options[k]->text, c.passages[1].choices[k].label);
        // The label has to be the first child of its button, which leaves a price tag to come
        // after it.
        EXPECT_EQ(&choose->options[k]->object(), button->child(0));
    }
    // Only a positive price puts a tag next to the label.
    EXPECT_EQ(choose->optionsHolder->child(0)->childCount(), 1u);
    EXPECT_EQ(choose->optionsHolder->child(1)->childCount(), 2u);
    EXPECT_EQ(choose->optionsHolder->child(2)->childCount(), 1u);
    EXPECT_EQ(choose->linkRefs[0].get(), root->child(2));
    // An unresolved link keeps its slot as null instead of being removed, so the index of a link
    // still matches that of its choice.
    EXPECT_EQ(choose->linkRefs[1].get(), nullptr);  // "Right" is not in the chapter
    EXPECT_EQ(choose->linkRefs[2].get(), nullptr);

    // A scene change hides its speech box and keeps its items.
    auto* change = root->child(2)->get<PassagScript>();
    EXPECT_TRUE(change->isChangeScene);
    // It is the parent of the content label that is switched off, so the whole box goes and not
    // just the text.
    EXPECT_FALSE(change->contentDisplay->object().parent()->activeSelf());
    EXPECT_EQ(change->itemsToActivate, c.passages[2].itemsToActivate);
}

TEST(StoredChapterTree, ArabicLabelsAreRightAlignedWithTheTagOnTheRight) {
    auto root = buildChapterTree(sampleChapter());
    auto* choose = root->child(1)->get<PassagScript>();
    EXPECT_EQ(choose->contentDisplay->align, platform::HAlign::Right);
    const platform::RectLayout* tag = choose->charNameDisplay->object().rectIfAny();
    ASSERT_NE(tag, nullptr);
    // An anchor of 1 is the right edge of the parent.
    EXPECT_EQ(tag->anchorMin.x, 1.f);
}

TEST(StoredChapterTree, BadReferencesAreLoggedAndLeftOut) {
    StoredChapter c = sampleChapter();
    c.firstPassage = "Missing";
    c.passages[0].onStart = {"IncomingCall", "Explode"};
    // The capture has to exist before the build, which is when the messages are logged.
    LogCapture log;
    auto root = buildChapterTree(c);
    // A missing first passage leaves this reference empty, yet the tree is still returned with its
    // passages.
    EXPECT_FALSE(root->get<ChapterScript>()->firstPassage);
    EXPECT_TRUE(log.contains("Stored chapter enChapter1 has no first passage \"Missing\""));
    EXPECT_TRUE(log.contains("Stored chapter enChapter1: passage Start has an unknown cue handler Explode"));
    EXPECT_TRUE(log.contains(
        "Stored chapter enChapter1: passage Choose links to Right, which the chapter does not have"));
    auto* start = root->child(0)->get<PassagScript>();
    // Only the unknown handler is dropped; the valid one listed before it stays bound.
    ASSERT_EQ(start->OnStartEvent.actions.size(), 1u);
    EXPECT_EQ(start->OnStartEvent.actions[0].operation, "IncomingCall");
}
