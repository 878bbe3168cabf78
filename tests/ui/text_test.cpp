// Bitmap text: words, glyph layout and emitted quads, and reading "Font.txt" records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "batch_capture.h"
#include "gl_fixture.h"
#include "support/temp_dir.h"
#include "ui/GText.h"

namespace {

using GlyphBackup = std::array<Glyph, GlyphPages * GlyphsPerPage>;

// glyphTable is global and shared by every GText, so tests that write to it take a copy first and
// put it back in TearDown.
GlyphBackup saveGlyphs() {
    GlyphBackup copy;
    std::copy(std::begin(glyphTable), std::end(glyphTable), copy.begin());
    return copy;
}

void restoreGlyphs(const GlyphBackup& copy) {
    std::copy(copy.begin(), copy.end(), std::begin(glyphTable));
}

// Goes through glyphIndex, so a test reaches the same entry as the code under test, including the
// clamped pages and the byte 0xFF. Returns a reference, so it serves for writing too.
Glyph& glyph(int page, unsigned char c) {
    return glyphTable[glyphIndex(page, c)];
}

// The expected count equals each word's length plus one, summed, minus one: "Play Exit" gives 5 +
// 5 - 1 = 9. Text without words therefore counts as -1, not 0.
struct WordsCase {
    std::string text;
    std::vector<std::string> words;
    std::string joined;
    int count;
};

TEST(GTextWords, SplitsAtSpacesOnly) {
    const WordsCase cases[] = {
        {"  Play   Exit ", {"Play", "Exit"}, "Play Exit", 9},
        {"", {}, "", -1},
        {"   ", {}, "", -1},
        {"Settings", {"Settings"}, "Settings", 8},
        {"a\tb\nc\r", {"a\tb\nc\r"}, "a\tb\nc\r", 6},
        {std::string("ab\0cd", 5), {"ab"}, "ab", 2},  // the text ends at a zero byte
    };
    for (const WordsCase& c : cases) {
        GText text(0);
        text.setText(c.text);
        EXPECT_EQ(text.words, c.words) << '"' << c.text << '"';
        EXPECT_EQ(text.getText(), c.joined);
        EXPECT_EQ(text.characterCount(), c.count);
    }
}

// The index is page * 255 + code, with the page clamped to 0..3: page 9 and 'A' give 3 * 255 + 65
// = 830. Code 255 would land on the first entry of the next page, so it falls back to code 0.
TEST(GTextGlyphIndex, StaysInsideTheTable) {
    struct Case {
        int page;
        unsigned char c;
        std::size_t index;
    };
    const Case cases[] = {
        {0, 'A', 65},    {1, 'A', 255 + 65},     {0, 0xA3, 0xA3},
        {0, 0xFE, 254},  {0, 0xFF, 0},  // no room for 255 in a 255-entry page
        {3, 0xFE, 1019}, {9, 'A', 3 * 255 + 65}, {-4, 'A', 65},
    };
    for (const Case& c : cases) EXPECT_EQ(glyphIndex(c.page, c.c), c.index) << c.page << "/" << int(c.c);
}

class TextLayout : public BatchCapture {
protected:
    void SetUp() override {
        BatchCapture::SetUp();
        saved = saveGlyphs();
        // Cleared first, so a character without an advance below has width 0 and layer 0, whatever
        // font was loaded before.
        std::fill(std::begin(glyphTable), std::end(glyphTable), Glyph{});
        // Advances a:3 b:4 c:2 A:5, space 6; layers are the character codes.
        for (auto [ch, adv] :
             {std::pair{'a', 3.f}, {'b', 4.f}, {'c', 2.f}, {'d', 2.f}, {'A', 5.f}, {' ', 6.f}})
            glyph(0, static_cast<unsigned char>(ch)) = {float(ch), 0.f, 0.f, adv};
    }
    void TearDown() override {
        restoreGlyphs(saved);
        BatchCapture::TearDown();
    }
    // Top-left corner of the n-th glyph quad (its second vertex).
    static glm::vec3 glyphTopLeft(std::size_t n) { return at(2 * n, 1); }
    GlyphBackup saved;
};

// The cell is 8 units square, 16 at scale 2, so the first quad spans x 100 to 116. The pen moves
// by less than the cell: (advance 5 + 1) * 2 = 12, so neighbouring quads overlap and two glyphs
// measure 24. Texture coordinates stop 0.02 short of the edges, and the third one carries the
// glyph's layer.
TEST_F(TextLayout, ScaledGlyphCoversItsCellAndAdvances) {
    GText text(0);
    text.textScale = 2.f;
    text.position = {100.f, 50.f, 0.f};
    text.setText("AA");
    text.layoutText(gHandler, true);
    ASSERT_EQ(gHandler.batch().triangles().size(), 4u);
    const glm::vec3 want[6] = {{116, 50, 0}, {100, 50, 0}, {100, 66, 0},
                               {116, 50, 0}, {100, 66, 0}, {116, 66, 0}};
    const glm::vec2 uv[6] = {{.98f, .02f}, {.02f, .02f}, {.02f, .98f},
                             {.98f, .02f}, {.02f, .98f}, {.98f, .98f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(at(i / 3, i % 3), want[i]) << "corner " << i;
        EXPECT_EQ(uvAt(i / 3, i % 3), glm::vec3(uv[i], float('A'))) << "corner " << i;
    }
    EXPECT_EQ(glyphTopLeft(1), glm::vec3(100.f + 2 * 6, 50.f, 0.f));
    EXPECT_FLOAT_EQ(text.width, 24.f);
    EXPECT_FLOAT_EQ(text.height, 0.f);
    // Layout must leave the shared translation as it found it, or whatever is drawn next would be
    // shifted by the text's position.
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
}

// Each glyph adds 1 to its advance but the space does not: "ab" ends at 4 + 5 = 9, the space takes
// 6, so c starts at 15, and "cd" adds 3 + 3 for a width of 21.
TEST_F(TextLayout, WordsAreSeparatedByTheSpaceAdvance) {
    GText text(0);
    text.setText("ab cd");
    text.layoutText(gHandler, true);
    ASSERT_EQ(gHandler.batch().triangles().size(), 8u);
    EXPECT_FLOAT_EQ(glyphTopLeft(2).x, 3 + 1 + 4 + 1 + 6);
    EXPECT_FLOAT_EQ(text.width, 3 + 1 + 4 + 1 + 6 + 2 + 1 + 2 + 1);
}

// The fit check also applies to the first word. Thirty letters cannot fit in 100, so the word
// moves to y = 9 and leaves an empty line above it; the height counts both lines, 2 * 9 = 18.
TEST_F(TextLayout, LongFirstWordWrapsAtOnce) {
    GText text(0);
    text.wrapWidth = 100.f;
    text.setText(std::string(30, 'a'));
    text.layoutText(gHandler, true);
    EXPECT_FLOAT_EQ(glyphTopLeft(0).y, 9.f);
    EXPECT_FLOAT_EQ(text.height, 18.f);
}

// The estimate for "aa" gives 21 + 10 + 1 = 32, more than 30, so it starts the second line at x =
// 0. Glyph 2 is the c and glyph 4 the first a of "aa", as spaces emit no quad.
TEST_F(TextLayout, WrappingBreaksBeforeTheWordThatWouldNotFit) {
    GText text(0);
    text.wrapWidth = 30.f;  // "ab cd" ends at 21; "aa" is estimated to end at 21 + 10 + 1
    text.textScale = 1.f;
    text.setText("ab cd aa");
    text.layoutText(gHandler, true);
    ASSERT_EQ(gHandler.batch().triangles().size(), 12u);
    EXPECT_EQ(glyphTopLeft(2), glm::vec3(15.f, 0.f, 0.f));
    EXPECT_EQ(glyphTopLeft(4), glm::vec3(0.f, 9.f, 0.f)) << "no space advance at a line start";
    EXPECT_FLOAT_EQ(text.height, 18.f);
}

// A line feed does not split words, so "a\nb" is one word and the break happens while its glyphs
// are laid out. The feed itself emits no quad: four triangles for two letters.
TEST_F(TextLayout, LineFeedStartsALineWithoutChangingHeight) {
    GText text(0);
    text.setText("a\nb");
    text.layoutText(gHandler, true);
    ASSERT_EQ(gHandler.batch().triangles().size(), 4u);
    EXPECT_EQ(glyphTopLeft(1), glm::vec3(0.f, 9.f, 0.f));
    EXPECT_FLOAT_EQ(text.height, 0.f);
}

TEST_F(TextLayout, EmptyTextEmitsNothingAndZeroesItsSize) {
    GText text(0);
    // Stale sizes are planted, so a layout that returned early without writing them would be
    // caught.
    text.width = text.height = 99.f;
    text.setText("");
    text.layoutText(gHandler, true);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
    EXPECT_EQ(text.width, 0.f);
    EXPECT_EQ(text.height, 0.f);
}

// Bytes above 127 must be read as unsigned, as a negative char would index before the table. 0xA3
// has an advance of 7, so the next glyph starts at 7 + 1 = 8; 0xFF has no entry of its own and
// shows the layer of code 0.
TEST_F(TextLayout, HighBytesReadTheirOwnEntriesInsideThePage) {
    glyph(0, 0xA3) = {42.f, 0.f, 0.f, 7.f};
    glyph(0, 0) = {11.f, 0.f, 0.f, 0.f};
    GText text(0);
    text.setText("\xA3\xFF");
    text.layoutText(gHandler, true);
    ASSERT_EQ(gHandler.batch().triangles().size(), 4u);
    EXPECT_EQ(uvAt(0, 0).z, 42.f);
    EXPECT_EQ(uvAt(2, 0).z, 11.f);
    EXPECT_FLOAT_EQ(glyphTopLeft(1).x, 8.f);

    text.fontPage = 1000;  // clamped to the last page: all zero here
    text.layoutText(gHandler, false);
    // Both entries have a zero advance on that page, so only the extra 1 per glyph is left.
    EXPECT_FLOAT_EQ(text.width, 2.f);
}

// Without emitting, layout still fills in the width, here (3 + 1) + (4 + 1) = 9; a caller can thus
// size text before drawing it.
TEST_F(TextLayout, MeasuringEmitsNothing) {
    GText text(0);
    text.position = {5.f, 5.f, 0.f};
    text.setText("ab");
    text.layoutText(gHandler, false);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
    EXPECT_FLOAT_EQ(text.width, 9.f);
    EXPECT_EQ(gHandler.batch().translation(), glm::vec3(0.f));
}

struct MetricsCase {
    const char* name;
    std::string input;
    unsigned char c;
    Glyph want;
};

class GlyphMetrics : public ::testing::TestWithParam<MetricsCase> {
protected:
    void SetUp() override {
        saved = saveGlyphs();
        // Filled with -1, not 0, because the reader stores zeros for missing numbers; an untouched
        // entry can then be told from one set to zero.
        std::fill(std::begin(glyphTable), std::end(glyphTable), Glyph{-1.f, -1.f, -1.f, -1.f});
    }
    void TearDown() override { restoreGlyphs(saved); }
    GlyphBackup saved;
};

void expectGlyph(const Glyph& got, const Glyph& want) {
    EXPECT_EQ(got.layer, want.layer);
    EXPECT_EQ(got.spare1, want.spare1);
    EXPECT_EQ(got.spare2, want.spare2);
    EXPECT_EQ(got.advance, want.advance);
}

TEST_P(GlyphMetrics, ReadsTheRecordIntoTheRequestedPage) {
    const MetricsCase& c = GetParam();
    std::istringstream in(c.input);
    readGlyphMetrics(in, 2);
    expectGlyph(glyph(2, c.c), c.want);
    // The same character on page 0 must keep its marker, which shows that the page argument
    // decides where the record goes.
    expectGlyph(glyph(0, c.c), Glyph{-1.f, -1.f, -1.f, -1.f});
}

// The expected result for numbers too large for a float, such as 1e60.
const float inf = INFINITY;
// A record is five lines: the character, then layer, spare1, spare2 and advance. Whatever follows
// the last line feed is read as another record, even when empty, so a file ending in a line feed
// also zeroes code 0. Numbers are read as far as they make sense: "abc" gives 0 and "  12.5xyz"
// gives 12.5. The lambda names each test after its case, so these names must be unique and contain
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Records, GlyphMetrics,
    ::testing::Values(
        MetricsCase{"Plain", "A\n3\n1\n2\n5", 'A', {3, 1, 2, 5}},
        MetricsCase{"SpaceRecord", " \n0\n0\n0\n4", ' ', {0, 0, 0, 4}},
        MetricsCase{"OnlyFirstByteCounts", "Bxyz\n7\n0\n0\n3", 'B', {7, 0, 0, 3}},
        MetricsCase{"EmptyLineIsCodeZero", "\n9\n0\n0\n1", 0, {9, 0, 0, 1}},
        MetricsCase{"TrailingNewlineStoresZerosForCodeZero", "A\n3\n1\n2\n5\n", 0, {0, 0, 0, 0}},
        MetricsCase{"EmptyInputStoresZerosForCodeZero", "", 0, {0, 0, 0, 0}},
        MetricsCase{"ShortFileGivesZeros", "B\n7", 'B', {7, 0, 0, 0}},
        MetricsCase{"NonNumbersAndTails", "C\nabc\n  12.5xyz\n-3\n1e3", 'C', {0, 12.5f, -3, 1000}},
        MetricsCase{"HugeNumbersSaturate", "D\n1e60\n-1e60\n0\n2", 'D', {inf, -inf, 0, 2}},
        MetricsCase{"CarriageReturnsEndLines", "E\r\n2\r\n0\r\n0\r\n6\r\n\r\n", 'E', {2, 0, 0, 6}},
        MetricsCase{"HighByte", "\xA3\n1\n2\n3\n4", 0xA3, {1, 2, 3, 4}},
        MetricsCase{"ByteFFSharesCodeZero", "\xFF\n1\n2\n3\n4", 0, {1, 2, 3, 4}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Uses the fixture without a parameter, so GetParam() must not be called here.
TEST_F(GlyphMetrics, LaterRecordsOverwriteEarlierOnes) {
    std::istringstream in("A\n1\n0\n0\n1\nB\n2\n0\n0\n2\nA\n3\n0\n0\n3");
    readGlyphMetrics(in, 0);
    EXPECT_EQ(glyph(0, 'A').layer, 3.f);
    EXPECT_EQ(glyph(0, 'B').layer, 2.f);
    EXPECT_EQ(glyph(0, 0).layer, -1.f) << "no trailing newline, no extra record";
}

class GlyphFile : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        saved = saveGlyphs();
    }
    void TearDown() override {
        restoreGlyphs(saved);
        TempDirTest::TearDown();
    }
    GlyphBackup saved;
};

TEST_F(GlyphFile, LoadsIntoTheTextsPageAndIgnoresAMissingFile) {
    writeFile(path("Font.txt"), "Q\n17\n0\n0\n4\n");
    GText metrics(0);
    // Set after construction: loadGlyphs fills the page the text has at the time of the call.
    metrics.fontPage = 1;
    metrics.loadGlyphs(path("Font.txt"));
    EXPECT_EQ(glyph(1, 'Q').layer, 17.f);
    EXPECT_EQ(glyph(1, 'Q').advance, 4.f);

    // Taken after the first load, so the comparison shows that a failed load also keeps glyphs
    // read earlier.
    const GlyphBackup before = saveGlyphs();
    metrics.loadGlyphs(path("missing.txt"));
    EXPECT_TRUE(std::equal(
        before.begin(), before.end(), std::begin(glyphTable),
        [](const Glyph& a, const Glyph& b) { return a.layer == b.layer && a.advance == b.advance; }));
}

using TextGL = GLFixture;

TEST_F(TextGL, DrawingBindsTheFontSlotEvenWithoutText) {
    // Records a slot that is not the font's, so the 0 expected below can only come from draw()
    // binding it and not from an earlier test.
    gHandler.markTextureSlotBound(-1);
    GText text(0);
    text.draw(gHandler);
    EXPECT_EQ(gHandler.boundTextureSlot(), 0);
    EXPECT_TRUE(gHandler.batch().triangles().empty());
}

}  // namespace
