/*
 * Checks a file object that works on a block in memory: opening fills the block, reads and writes
 * move a cursor through it, and close() carries the result to disk. The tests therefore look in
 * two places, at the block through contents(), length, capacity and cursor, and at the file itself
 * once it is closed. Most behaviour is laid out in tables whose rows hold small functions that act
 * on a freshly opened SFile. The fixture gives each test its own directory, so file names may
 * repeat between tests. A few cases use Linux device and proc paths to provoke failures that
 * ordinary files cannot.
 */
#include "support/SFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Bytes = std::string;

// Takes ints so that values above 127, such as 0xFE, can be listed without a cast each; push_back
// keeps zero bytes, which a C string literal would end at.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

class SFileTest : public TempDirTest {};

// One value in both directions. The expected bytes must match the block before close() as well as
// the file after it.
struct EncodingCase {
    const char* name;
    std::function<void(SFile&)> write;
    Bytes expected;
    std::function<void(SFile&)> readBack;  // runs at cursor 0 and checks the value
};

TEST_F(SFileTest, EncodesValuesLittleEndianAndReadsThemBack) {
    const std::vector<EncodingCase> cases = {
        {"int 1", [](SFile& f) { f.writeInt(1); }, bytes({1, 0, 0, 0}),
         [](SFile& f) { EXPECT_EQ(f.readInt(), 1); }},
        {"int -2", [](SFile& f) { f.writeInt(-2); }, bytes({0xFE, 0xFF, 0xFF, 0xFF}),
         [](SFile& f) { EXPECT_EQ(f.readInt(), -2); }},
        {"int min", [](SFile& f) { f.writeInt(std::numeric_limits<std::int32_t>::min()); },
         bytes({0, 0, 0, 0x80}),
         [](SFile& f) { EXPECT_EQ(f.readInt(), std::numeric_limits<std::int32_t>::min()); }},
        {"float 1", [](SFile& f) { f.writeFloat(1.0f); }, bytes({0, 0, 0x80, 0x3F}),
         [](SFile& f) { EXPECT_EQ(f.readFloat(), 1.0f); }},
        {"vec3",
         [](SFile& f) {
             // Twelve bytes, x then y then z, each a little-endian IEEE float: -2.0f is 0xC0000000
             // and so ends in 0xC0, 0.5f is 0x3F000000 and ends in 0x3F.
             f.writeVec3({1.0f, -2.0f, 0.5f});
         },
         bytes({0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 0, 0, 0, 0x3F}),
         [](SFile& f) { EXPECT_EQ(f.readVec3(), glm::vec3(1.0f, -2.0f, 0.5f)); }},
        {"byte", [](SFile& f) { f.writeByte(0xAB); }, bytes({0xAB}),
         [](SFile& f) { EXPECT_EQ(f.readByte(), 0xAB); }},
        {"string then zero",
         [](SFile& f) {
             // writeString adds no terminator, so the case writes the zero itself; without it
             // readString would stop only at the end of the data.
             f.writeString("ab");
             f.writeByte(0);
         },
         bytes({0x61, 0x62, 0}),
         [](SFile& f) {
             EXPECT_EQ(f.readString(), "ab");
             EXPECT_EQ(f.getCursor(), 2u);  // left on the zero byte
         }},
        {"raw bytes",
         [](SFile& f) {
             const unsigned char raw[] = {0, 9, 0, 255};
             f.writeBytes(raw, sizeof raw);
         },
         bytes({0, 9, 0, 255}),
         [](SFile& f) {
             unsigned char raw[4] = {};
             f.readBytes(raw, 4);
             EXPECT_EQ(Bytes(reinterpret_cast<char*>(raw), 4), bytes({0, 9, 0, 255}));
         }},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(std::string("enc-") + c.name);
        SFile f;
        ASSERT_TRUE(f.open(file, false));
        c.write(f);
        EXPECT_EQ(f.contents(), c.expected);
        EXPECT_EQ(f.getCursor(), c.expected.size());
        f.close();
        EXPECT_EQ(readFile(file), c.expected);

        // The block and its length outlive close(), so the value is read back from memory without
        // opening the file again.
        f.setCursor(0);
        c.readBack(f);
    }
}

// Opening alone leaves an empty file on disk and allocates nothing. Doubling a capacity of 0 would
// stay at 0, so the first write has to take exactly the 4 bytes it needs.
TEST_F(SFileTest, MissingFileIsCreatedEmptyAndFirstWriteGrowsToExactSize) {
    const std::string file = path("new.bin");
    SFile f;
    ASSERT_TRUE(f.open(file, false));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(f.getLength(), 0u);
    EXPECT_EQ(f.getCapacity(), 0u);
    EXPECT_EQ(f.contents(), "");

    f.writeInt(7);
    EXPECT_EQ(f.getCapacity(), 4u);
    EXPECT_EQ(f.getLength(), 4u);
}

struct GrowthCase {
    std::uint32_t cursor;
    std::uint32_t size;  // bytes written at the cursor
    std::uint32_t capacity;
    std::uint32_t length;
};

// The block grows only when cursor + size passes the capacity, and then to the larger of twice the
// capacity and that end. From 64, an end of 72 gives 128, while an end of 200 is beyond 128 and
// gives 200. Length follows the furthest byte written, not the capacity.
TEST_F(SFileTest, GrowsByDoublingOrToExactlyWhatIsNeeded) {
    // Append mode starts from a 64-byte block of length 64.
    const GrowthCase cases[] = {
        {60, 4, 64, 64},     // fits exactly
        {60, 12, 128, 72},   // doubling is enough
        {0, 200, 200, 200},  // doubling is not: exactly what is needed
        {10, 4, 64, 64},     // in place below length: nothing changes
        {100, 1, 128, 101},  // past the end: the gap becomes part of the file
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " size " << c.size);
        // A new object for each case, since a block that had already grown would not start at 64.
        SFile f;
        ASSERT_TRUE(f.open(path("grow.bin"), true));
        ASSERT_EQ(f.getCapacity(), 64u);
        f.setCursor(c.cursor);
        f.writeBytes(std::string(c.size, 'x').data(), c.size);
        EXPECT_EQ(f.getCapacity(), c.capacity);
        EXPECT_EQ(f.getLength(), c.length);
        EXPECT_EQ(f.getCursor(), c.cursor + c.size);
        const std::string all = f.contents();
        // In the last case this covers bytes 64 to 99, which were never written: the gap must hold
        // zeros, not leftover memory.
        EXPECT_EQ(all.substr(0, c.cursor), std::string(c.cursor, '\0'));
        EXPECT_EQ(all.substr(c.cursor, c.size), std::string(c.size, 'x'));
    }
}

TEST_F(SFileTest, WriteThatWouldPassFourGibibytesStoresNothing) {
    SFile f;
    ASSERT_TRUE(f.open(path("edge.bin"), true));
    // The cursor is 4294967293, so adding 4 for the int wraps to 1 in 32 bits, and adding 12 for
    // the vector wraps to 9. Both sums look as if they fit in 64 bytes, so a plain 32-bit
    // comparison would let the write through far outside the block.
    const std::uint32_t nearEnd = std::numeric_limits<std::uint32_t>::max() - 2;
    f.setCursor(nearEnd);
    f.writeInt(1);
    f.writeVec3(glm::vec3(1.0f));
    EXPECT_EQ(f.getCursor(), nearEnd);
    EXPECT_EQ(f.getLength(), 64u);
    EXPECT_EQ(f.getCapacity(), 64u);
}

// close() writes the bytes from the start up to the cursor, so the cursor decides how much of the
// file is touched. After 50 new bytes the file has those 50 followed by its old bytes 50 to 99. A
// reader writes back what it loaded, which changes nothing.
TEST_F(SFileTest, CloseWritesBackOnlyTheCursorPrefixAndNeverTruncates) {
    std::string original;
    // A hundred different byte values, so that a shifted or misplaced write shows up in the
    // comparison.
    for (int i = 0; i < 100; ++i) original.push_back(static_cast<char>(i));

    struct Case {
        const char* name;
        std::function<void(SFile&)> work;
        bool close;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"reader of 10 bytes", [](SFile& f) { f.setCursor(10); }, true, original},
        {"writer of 50 bytes", [](SFile& f) { f.writeBytes(std::string(50, 'n').data(), 50); }, true,
         std::string(50, 'n') + original.substr(50)},
        {"reader past the end",
         [](SFile& f) {
             // Reading 12 bytes from 96 leaves the cursor at 108, past the 100 bytes there are;
             // close() must not lengthen the file by the 8 in between.
             f.setCursor(96);
             f.readVec3();
         },
         true, original},
        {"writer destroyed without close", [](SFile& f) { f.writeBytes(std::string(100, 'n').data(), 100); },
         false, original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("data.bin");
        writeFile(file, original);
        {
            // The inner scope destroys f before the file is read, which is what the case without
            // close() relies on: the destructor discards the changes.
            SFile f;
            ASSERT_TRUE(f.open(file, false));
            EXPECT_EQ(f.getLength(), 100u);
            EXPECT_EQ(f.contents(), original);
            c.work(f);
            if (c.close) f.close();
        }
        EXPECT_EQ(readFile(file), c.expected);
    }
}

// In append mode the block does not show what the file holds; it starts as 64 zeros. Only the 4
// bytes before the cursor are added on close, not the whole block.
TEST_F(SFileTest, AppendModeStartsWithZeroBlockAndAppendsWrittenBytes) {
    const std::string file = path("log.bin");
    writeFile(file, "head");
    SFile f;
    ASSERT_TRUE(f.open(file, true));
    EXPECT_EQ(f.getLength(), 64u);
    EXPECT_EQ(f.contents(), std::string(64, '\0'));
    f.writeString("tail");
    f.close();
    EXPECT_EQ(readFile(file), "headtail");
    // The block outlives close().
    EXPECT_EQ(f.contents().substr(0, 4), "tail");
}

// open() on an object in use closes the earlier file first, and must do so before it takes over
// the new mode. Under the second file's mode, "+new" would overwrite "old" from the start instead
// of following it.
TEST_F(SFileTest, ReopeningClosesTheFirstFileUnderItsOwnMode) {
    const std::string first = path("first.bin");
    const std::string second = path("second.bin");
    writeFile(first, "old");
    writeFile(second, "xyz");
    SFile f;
    ASSERT_TRUE(f.open(first, true));
    f.writeString("+new");
    ASSERT_TRUE(f.open(second, false));
    EXPECT_EQ(readFile(first), "old+new");
    EXPECT_EQ(f.getCursor(), 0u);
    EXPECT_EQ(f.contents(), "xyz");
}

TEST_F(SFileTest, ReadsPastTheEndYieldZerosAndStillAdvance) {
    const std::string file = path("short.bin");
    writeFile(file, bytes({0x01, 0x02}));
    SFile f;
    ASSERT_TRUE(f.open(file, false));

    // Little-endian: 0x01 is the low byte and 0x02 the next, and the two absent bytes count as
    // zero.
    EXPECT_EQ(f.readInt(), 0x0201);  // two real bytes, two zeros
    EXPECT_EQ(f.getCursor(), 4u);
    EXPECT_EQ(f.readFloat(), 0.0f);
    EXPECT_EQ(f.readVec3(), glm::vec3(0.0f));
    EXPECT_EQ(f.readByte(), 0);
    // 4 for the int, 4 for the float, 12 for the vector and 1 for the byte make 21, although the
    // file has only 2. readString does not move at all when it starts past the end.
    EXPECT_EQ(f.getCursor(), 21u);
    EXPECT_EQ(f.readString(), "");
    EXPECT_EQ(f.getCursor(), 21u);

    f.setCursor(1);
    unsigned char out[6];
    // Filled with a value other than zero, so the zeros found afterwards must have been stored by
    // readBytes.
    std::fill(std::begin(out), std::end(out), 0xEE);
    f.readBytes(out, sizeof out);
    EXPECT_EQ(Bytes(reinterpret_cast<char*>(out), 6), bytes({0x02, 0, 0, 0, 0, 0}));

    // The largest cursor there is: adding the 4 bytes of an int would wrap round to 3, back near
    // the block's start, yet the read has to give 0.
    f.setCursor(std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(f.readInt(), 0);
    f.close();
    EXPECT_EQ(readFile(file), bytes({0x01, 0x02}));
}

// Here there is no block to read from at all, and the reads must not make close() write any bytes.
TEST_F(SFileTest, ReadsOfAnEmptyFileYieldZerosAndLeaveItEmpty) {
    const std::string file = path("empty.bin");
    writeFile(file, "");
    SFile f;
    ASSERT_TRUE(f.open(file, false));
    EXPECT_EQ(f.readInt(), 0);
    EXPECT_EQ(f.readString(), "");
    f.close();
    EXPECT_EQ(readFile(file), "");
}

// The end of the data ends the string too; the cursor then rests on the length, 3, with no zero
// byte to stand on.
TEST_F(SFileTest, ReadStringWithoutZeroStopsAtLength) {
    const std::string file = path("text.bin");
    writeFile(file, "abc");
    SFile f;
    ASSERT_TRUE(f.open(file, false));
    f.setCursor(1);
    EXPECT_EQ(f.readString(), "bc");
    EXPECT_EQ(f.getCursor(), 3u);
}

// After a failed open the object must still accept reads and close(), because callers may go on
// without checking. The last check shows that open() makes the file but not a missing parent
// directory.
TEST_F(SFileTest, UnopenablePathsFailWithAnEmptyBlock) {
    const std::string sub = path("sub");
    std::filesystem::create_directory(sub);
    const std::vector<std::string> paths = {
        sub,                       // a directory
        path("missing/file.bin"),  // a missing parent directory
        // The running executable refuses writers even to root, who may write any mode.
        "/proc/self/exe",
    };
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        SFile f;
        EXPECT_FALSE(f.open(p, false));
        EXPECT_EQ(f.getLength(), 0u);
        EXPECT_EQ(f.getCapacity(), 0u);
        EXPECT_EQ(f.contents(), "");
        f.readInt();
        f.close();
    }
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

TEST_F(SFileTest, ReadOnlyFileFailsAndKeepsItsBytes) {
    const std::string file = path("ro.bin");
    writeFile(file, "keep");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Root passes this check whatever the permission bits say, and open() would then succeed, so
    // the test has nothing to show for such a user.
    if (access(file.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write read-only files";
    SFile f;
    // open() needs write access from the start, even for a caller that only means to read;
    // openForReading is the way to load such a file.
    EXPECT_FALSE(f.open(file, false));
    EXPECT_EQ(f.getLength(), 0u);
    f.close();
    EXPECT_EQ(readFile(file), "keep");
}

}  // namespace

namespace {

TEST_F(SFileTest, OpenForReadingLoadsWithoutWritingOrCreating) {
    const std::string file = path("data.bin");
    writeFile(file, "abcd");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    SFile f;
    ASSERT_TRUE(f.openForReading(file));
    EXPECT_EQ(f.contents(), "abcd");
    f.setCursor(0);
    f.writeString("zz");  // the block may change; the file must not
    // Returns true although the block differs from the file: nothing is written in this mode, so
    // nothing can fail.
    EXPECT_TRUE(f.close());
    EXPECT_EQ(readFile(file), "abcd");
    EXPECT_EQ(f.lastError(), "");
}

TEST_F(SFileTest, OpenForReadingRefusesWhatIsNoDataFile) {
    const std::string sub = path("sub");
    std::filesystem::create_directory(sub);
    // /dev/null can be opened and read, so it is refused for not being a regular file rather than
    // for a failed open.
    const std::vector<std::string> paths = {path("missing.bin"), sub, "/dev/null"};
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        SFile f;
        EXPECT_FALSE(f.openForReading(p));
        EXPECT_NE(f.lastError(), "");
        EXPECT_EQ(f.getLength(), 0u);
        // Closing after a refused open is no failure, as no file was taken on.
        EXPECT_TRUE(f.close());
    }
    EXPECT_FALSE(std::filesystem::exists(path("missing.bin")));
}

TEST_F(SFileTest, CloseReportsAWriteThatDidNotReachTheDisk) {
    SFile f;
    // /dev/full opens normally but fails writes with a full-disk error. writeString touches only
    // memory, so close() is the first call that can report it.
    ASSERT_TRUE(f.open("/dev/full", false));
    f.writeString(std::string(8192, 'x'));
    EXPECT_FALSE(f.close());
    EXPECT_NE(f.lastError(), "");
}

}  // namespace
