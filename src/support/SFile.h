#pragma once

#include <cstdint>
#include <cstdio>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

// A whole file held in one memory block, read and written with typed values at a cursor
// and written back on close. Use: construct, open, work on the block, close, destroy.
//
// Encodings are little-endian with no padding or tags: byte 1, int 4 (two's complement),
// float 4 (IEEE-754 single), vec3 12 (x, y, z), strings as bare characters.
//
// Reads never leave the first `length` bytes: the part of a value that lies past `length`
// reads as zero bytes, and the cursor still advances by the value's full size. Writes grow
// the block by doubling and raise `length` to the end of what they wrote.
//
// close() writes bytes [0, cursor) back over the start of the file (or appends them) and
// never truncates, so a reader that closes leaves the file as it was. The destructor
// writes nothing back.
class SFile {
public:
    SFile() = default;
    ~SFile();
    SFile(const SFile&) = delete;
    SFile& operator=(const SFile&) = delete;

    // Opens `path` for reading and writing, creating it empty when missing, and loads it
    // (or, with appendOnClose, starts a fresh 64-byte zero block whose written part close()
    // appends to the file). Closes a file still open first. False when the file cannot be
    // opened for reading and writing; the block is then empty.
    bool open(const std::string& path, bool appendOnClose);
    // Loads `path` for reading only: creates nothing, needs no write permission, and close()
    // writes nothing back. Closes a file still open first. False when the path is missing,
    // unreadable, not a regular file or past 4 GiB; the block is then empty.
    bool openForReading(const std::string& path);
    // Writes back min(cursor, length) bytes and closes the stream; the block stays readable.
    // False when the bytes could not all be written (full disk, say); true when nothing was
    // open or nothing needed writing.
    bool close();
    // Why the last open or close failed, in the C library's words; empty after a success.
    const std::string& lastError() const { return error; }

    std::uint32_t getLength() const { return length; }
    std::uint32_t getCursor() const { return cursor; }
    // Allocated size of the block, at least getLength().
    std::uint32_t getCapacity() const { return capacity; }
    // Any position is allowed; reads there yield zeros, writes grow the block to reach it.
    void setCursor(std::uint32_t position) { cursor = position; }

    // The first `length` bytes, zero bytes included. Does not move the cursor.
    std::string contents() const;
    // The same bytes without a copy, valid until the next open or the destructor.
    std::string_view view() const;
    // Diagnostic: all `capacity` bytes to standard output as raw characters.
    void dump() const;

    std::uint8_t readByte();
    std::int32_t readInt();
    float readFloat();
    glm::vec3 readVec3();
    // Characters up to the next zero byte (or to `length`); the cursor stops on the zero.
    std::string readString();
    void readBytes(void* destination, std::uint32_t count);

    void writeString(const std::string& text);
    void writeByte(std::uint8_t value);
    void writeInt(std::int32_t value);
    void writeFloat(float value);
    void writeVec3(const glm::vec3& value);
    void writeBytes(const void* source, std::uint32_t count);

    // Makes [cursor, cursor + count) writable: capacity doubles, or becomes exactly what is
    // needed when doubling is not enough; new bytes past the needed end are zero. Raises
    // `length` to cursor + count. False, changing nothing, when the end would pass 4 GiB
    // (lengths are 32-bit) or memory runs out; the write that asked then stores nothing.
    bool ensureRoom(std::uint64_t count);

private:
    // Copies `count` bytes at the cursor, zero-filling what lies past `length`, and advances.
    void take(void* destination, std::uint32_t count);
    // Stores `count` bytes at the cursor and advances; nothing when ensureRoom refuses.
    void put(const void* source, std::uint64_t count);
    void release();
    // Loads the whole of the open stream into a fresh block; false when it is too large.
    bool load();
    // Records strerror(errno) as the reason for a failure and returns false.
    bool fail();

    unsigned char* buffer = nullptr;  // malloc'd, owned; null until a successful open
    std::uint32_t length = 0;         // meaningful bytes: file size, raised by writes
    std::uint32_t cursor = 0;         // next read or write, from the start of buffer
    std::FILE* stream = nullptr;      // the open file, read+write binary; null when closed
    bool appendOnClose = false;       // close() appends instead of writing at the start
    bool readOnly = false;            // opened by openForReading: close() writes nothing
    std::string error;                // see lastError()
    std::uint32_t capacity = 0;       // allocated bytes of buffer, >= length
};

// Says on standard error that the data file `path` could not be read, and why.
void reportUnreadable(const std::string& path, const std::string& reason);
