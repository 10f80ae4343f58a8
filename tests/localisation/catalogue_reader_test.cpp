// The catalogue reader: the line rules of well-formed files, and what it makes of files
// outside the usual layout (nothing well-formed is lost, nothing crashes).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "localisation/text_manager.h"

using localisation::TextManager;

namespace {

using Table = std::map<std::string, std::string>;

// Copies the result into an ordered map, so that a failed comparison prints both tables in the
// same key order. Without a notes argument the reader gets a null pointer.
Table read(const std::string& text, std::vector<std::string>* notes = nullptr) {
    auto t = TextManager::ReadCatalogue(text, notes);
    return Table(t.begin(), t.end());
}

// One row of the table below: the rule it shows, the file's whole text and all the entries that
// must come out, so an entry too many fails just like a missing one.
struct Case {
    const char* why;
    std::string text;
    Table expected;
};

// GoogleTest finds this by the namespace of Case, so it must stay beside the type. Without it, a
// failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.why;
}

class CatalogueReader : public ::testing::TestWithParam<Case> {};

TEST_P(CatalogueReader, ReadsTheTable) {
    const Case& c = GetParam();
    EXPECT_EQ(read(c.text), c.expected) << c.why;
}

// The rows are independent, and several fix an order of steps. For the text line ending in a quote
// and a tab, blanks must go before the last character does: the tab goes, then the quote, leaving
// "Alpha " with its inner blank. In the other order the quote would stay in the text. For "Größé"
// without a closing quote, the last letter is two bytes long, and removing one byte would leave
// half a letter. A text after the separating line replaces the quoted one, so "x" does not appear
// in any expected table.
const Case kCases[] = {
    // The usual layout.
    {"entries separated by empty lines",
     "msgid \"A\"\nmsgstr \"Alpha\"\n\nmsgid \"B\"\nmsgstr \"Beta\"\n\n",
     {{"A", "Alpha"}, {"B", "Beta"}}},
    {"CR LF and lone CR end lines too",
     "msgid \"A\"\r\nmsgstr \"Alpha\"\r\n\r\nmsgid \"B\"\rmsgstr \"Beta\"\r\r",
     {{"A", "Alpha"}, {"B", "Beta"}}},
    {"the last character is dropped whatever it is", "msgid \"A'\nmsgstr \"Alpha!\n\n", {{"A", "Alpha"}}},
    {"nothing is unescaped", "msgid \"A\"\nmsgstr \"say \\\"hi\\\" \\n\"\n\n", {{"A", "say \\\"hi\\\" \\n"}}},
    {"two text lines in a row keep the second",
     "msgid \"A\"\nmsgstr \"one\"\nmsgstr \"two\"\n\n",
     {{"A", "two"}}},
    {"a key line directly followed by the next key line adds nothing",
     "msgid \"A\"\nmsgid \"B\"\nmsgstr \"Beta\"\n\n",
     {{"B", "Beta"}}},
    {"an empty text stores nothing (the key shows as itself)",
     "msgid \"A\"\nmsgstr \"\"\n\nmsgid \"B\"\nmsgstr \"Beta\"\n\n",
     {{"B", "Beta"}}},
    {"one line after the separating line becomes the whole text",
     "msgid \"A\"\nmsgstr \"first\"\n\nreplacement\nmsgid \"B\"\nmsgstr \"Beta\"\n\n",
     {{"A", "replacement"}, {"B", "Beta"}}},
    {"several such lines are joined with line feeds",
     "msgid \"A\"\nmsgstr \"x\"\n\nline one\nline two\nline three\n",
     {{"A", "line one\nline two\nline three"}}},
    {"an empty line inside a multi-line text is kept, the ones at its end are not",
     "msgid \"A\"\nmsgstr \"x\"\n\npara one\n\npara two\n\n\nmsgid \"B\"\nmsgstr \"Beta\"\n\n",
     {{"A", "para one\n\npara two"}, {"B", "Beta"}}},
    {"Arabic and other UTF-8 text passes through", "msgid \"PLAY\"\nmsgstr \"العب\"\n\n", {{"PLAY", "العب"}}},

    // Mended: entries that the bare rules would lose.
    {"the last entry is kept when its text line is the last line",
     "msgid \"A\"\nmsgstr \"Alpha\"",
     {{"A", "Alpha"}}},
    {"... also with a final line end", "msgid \"A\"\nmsgstr \"Alpha\"\n", {{"A", "Alpha"}}},
    {"a missing empty line between entries loses neither",
     "msgid \"A\"\nmsgstr \"Alpha\"\nmsgid \"B\"\nmsgstr \"Beta\"\n\n",
     {{"A", "Alpha"}, {"B", "Beta"}}},
    {"a second empty line does not wipe the entry before it",
     "msgid \"A\"\nmsgstr \"Alpha\"\n\n\n\nmsgid \"B\"\nmsgstr \"Beta\"\n\n\n",
     {{"A", "Alpha"}, {"B", "Beta"}}},
    {"a key without text does not take the text of a multi-line entry before it",
     "msgid \"A\"\nmsgstr \"x\"\n\nmore\nmsgid \"B\"\n\nmsgid \"C\"\nmsgstr \"Gamma\"\n\n",
     {{"A", "more"}, {"C", "Gamma"}}},

    // Outside the format.
    {"lines before the first key line are skipped",
     "# a comment\nmsgstr \"stray\"\n\nmsgid \"A\"\nmsgstr \"Alpha\"\n\n",
     {{"A", "Alpha"}}},
    {"a byte order mark at the start is skipped",
     "\xEF\xBB\xBFmsgid \"A\"\nmsgstr \"Alpha\"\n\n",
     {{"A", "Alpha"}}},
    {"a key line with nothing after its quote starts an entry that is skipped",
     "msgid \"\nmsgstr \"lost\"\n\nmsgid \"A\"\nmsgstr \"Alpha\"\n\n",
     {{"A", "Alpha"}}},
    {"a text line with nothing after its quote is an empty text", "msgid \"A\"\nmsgstr \"\n\n", {}},
    {"a key line followed by an other line takes that line, then its text line",
     "msgid \"A\"\nstray\nmsgstr \"Alpha\"\n\n",
     {{"A", "Alpha"}}},
    {"a key line followed by an empty line, then its text line",
     "msgid \"A\"\n\nmsgstr \"Alpha\"\n\n",
     {{"A", "Alpha"}}},
    {"a key that occurs twice: the later entry wins",
     "msgid \"A\"\nmsgstr \"old\"\n\nmsgid \"A\"\nmsgstr \"new\"\n\n",
     {{"A", "new"}}},
    {"blanks after the closing quote are ignored",
     "msgid \"A\"  \nmsgstr \"Alpha \"\t\n\n",
     {{"A", "Alpha "}}},
    {"a line ending in a letter loses the whole letter, not half of it",
     "msgid \"A\"\nmsgstr \"Größé\n\n",
     {{"A", "Größ"}}},
    {"an empty text", "", {}},
    {"only empty lines", "\n\n\r\n", {}},
    {"prefixes alone", "msgid\nmsgstr\nmsgid \nmsgstr \n", {}},
};

// Rows are numbered from 0 in the test names, so a row inserted in the middle renumbers those
// after it. Add new rows at the end if a filter names one by number.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueReader, ::testing::ValuesIn(kCases));

TEST(CatalogueReaderNotes, DescribeLinesOutsideTheFormat) {
    std::vector<std::string> notes;
    read("junk\nmsgid \"A\"\nmsgstr \"one\"\nmsgid \"A\"\nmsgstr \"two\"\n\n", &notes);
    // Stops the test on a wrong count, since the checks below index the vector.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "line 1: a line outside any entry is skipped");
    EXPECT_EQ(notes[1], "line 4: no empty line after the text of A");
    EXPECT_EQ(notes[2], "line 4: key A already appeared at line 2; the later entry wins");

    notes.clear();
    // The usual layout must give no note at all; the test of the shipped catalogue files relies on
    // this to tell a well-formed file.
    read("msgid \"A\"\nmsgstr \"Alpha\"\n\nmsgid \"B\"\nmsgstr \"Beta\"\n\n", &notes);
    EXPECT_TRUE(notes.empty());
}

TEST(CatalogueReaderNotes, SurvivesArbitraryBytes) {
    std::string bytes;
    // As 131 is odd, each run of 256 steps yields every byte value once, starting 7, 138, 13. The
    // 4096 bytes therefore hold zeros, line feeds and carriage returns 16 times each, in changing
    // company.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
    // Ends with a key and a text that are each only the start of a longer UTF-8 letter, so that
    // dropping the last whole letter is tried on letters that are cut short.
    bytes += "msgid \"\xC3\nmsgstr \"\xE2\x82\n\n";
    std::vector<std::string> notes;
    // The table itself is not checked; the test is that the call returns. A crash or an exception
    // would fail it.
    EXPECT_NO_FATAL_FAILURE(read(bytes, &notes));
}

}  // namespace
