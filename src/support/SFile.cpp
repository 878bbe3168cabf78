#include "support/SFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

#include "support/platform/Files.h"

namespace {

constexpr std::uint32_t AppendBlockSize = 64;  // bytes of the fresh block in append mode
constexpr std::uint64_t MaxLength = std::numeric_limits<std::uint32_t>::max();

// Little-endian packing, independent of the host's byte order.
void packUint32(std::uint32_t value, unsigned char* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t unpackUint32(const unsigned char* in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

std::uint32_t floatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float bitsToFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Size of an open stream, leaving its position where it was; -1 when it cannot be told.
long streamSize(std::FILE* stream) {
    const long here = std::ftell(stream);
    if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(stream);
    std::fseek(stream, here, SEEK_SET);
    return size;
}

}  // namespace

SFile::~SFile() {
    if (stream) std::fclose(stream);
    std::free(buffer);
}

void SFile::release() {
    std::free(buffer);
    buffer = nullptr;
    length = cursor = capacity = 0;
}

bool SFile::fail() {
    error = std::strerror(errno);
    return false;
}

bool SFile::open(const std::string& path, bool append) {
    // The previous file gets its own bytes back under its own mode before anything resets.
    if (stream) close();
    release();
    error.clear();
    appendOnClose = append;
    readOnly = false;

    stream = platform::openFile(path, "r+b");
    if (!stream) {
        // Create a missing file. Append mode creates without truncating, so a file that
        // exists but refuses read+write (write-only, say) is never emptied here.
        if (std::FILE* created = platform::openFile(path, "ab")) {
            std::fclose(created);
            stream = platform::openFile(path, "r+b");
        }
    }
    if (!stream) return fail();

    if (appendOnClose) {
        buffer = static_cast<unsigned char*>(std::calloc(AppendBlockSize, 1));
        if (buffer) length = capacity = AppendBlockSize;
        return true;
    }
    return load();
}

bool SFile::openForReading(const std::string& path) {
    if (stream) close();
    release();
    error.clear();
    appendOnClose = false;
    readOnly = true;

    stream = platform::openFile(path, "rb");
    if (!stream) return fail();
    const platform::FileKind kind = platform::kindOf(stream);
    if (kind.error || !kind.regular) {
        // A directory opens for reading on Linux; it is no data file, nor is a device.
        errno = kind.error ? kind.error : kind.directory ? EISDIR : EINVAL;
        const bool failed = fail();
        std::fclose(stream);
        stream = nullptr;
        return failed;
    }
    return load();
}

bool SFile::load() {
    const long size = streamSize(stream);
    if (size < 0 || static_cast<unsigned long>(size) > MaxLength) {
        // Lengths are 32-bit: a file this large cannot be held, so it is not opened.
        errno = size < 0 ? errno : EFBIG;
        fail();
        std::fclose(stream);
        stream = nullptr;
        return false;
    }
    if (size == 0) return true;
    buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    if (!buffer) return true;  // out of memory: an open file with an empty block
    const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), stream);
    // A file that shrank meanwhile: what was not read holds zeros, never stale memory.
    std::memset(buffer + got, 0, static_cast<std::size_t>(size) - got);
    length = capacity = static_cast<std::uint32_t>(size);
    return true;
}

bool SFile::close() {
    if (!stream) return true;
    error.clear();
    bool written = true;
    if (!readOnly) {
        std::fseek(stream, 0, appendOnClose ? SEEK_END : SEEK_SET);
        // Reads may carry the cursor past `length`; only bytes that exist are written, so a
        // reader never extends the file.
        const std::uint32_t count = cursor < length ? cursor : length;
        if (count > 0 && std::fwrite(buffer, 1, count, stream) != count) written = fail();
        // A full disk often shows only when the buffered bytes are flushed.
        if (written && std::fflush(stream) != 0) written = fail();
    }
    if (std::fclose(stream) != 0 && written && !readOnly) written = fail();
    stream = nullptr;
    return written;
}

std::string SFile::contents() const {
    return std::string(view());
}

std::string_view SFile::view() const {
    if (length == 0) return std::string_view();
    return std::string_view(reinterpret_cast<const char*>(buffer), length);
}

void SFile::dump() const {
    if (capacity > 0) std::fwrite(buffer, 1, capacity, stdout);
}

bool SFile::ensureRoom(std::uint64_t count) {
    const std::uint64_t needed = std::uint64_t{cursor} + count;
    if (needed > MaxLength) return false;
    if (needed > capacity) {
        std::uint64_t newCapacity = std::uint64_t{capacity} * 2;
        if (newCapacity < needed) newCapacity = needed;
        if (newCapacity > MaxLength) newCapacity = MaxLength;
        void* grown = std::realloc(buffer, static_cast<std::size_t>(newCapacity));
        if (!grown) return false;
        buffer = static_cast<unsigned char*>(grown);
        // Zero from the old capacity, not from `needed`: a cursor set past the old end
        // leaves a gap that must not hold uninitialised memory.
        std::memset(buffer + capacity, 0, static_cast<std::size_t>(newCapacity - capacity));
        capacity = static_cast<std::uint32_t>(newCapacity);
    }
    // Bytes from `length` to `capacity` are always zero, so a gap left by a cursor set past
    // `length` reads as zeros once it becomes part of the file.
    if (needed > length) length = static_cast<std::uint32_t>(needed);
    return true;
}

void SFile::take(void* destination, std::uint32_t count) {
    auto* out = static_cast<unsigned char*>(destination);
    const std::uint32_t available = cursor < length ? length - cursor : 0;
    const std::uint32_t copied = count < available ? count : available;
    if (copied > 0) std::memcpy(out, buffer + cursor, copied);
    if (copied < count) std::memset(out + copied, 0, count - copied);
    cursor += count;  // wraps modulo 2^32 like any 32-bit position; reads stay in bounds
}

void SFile::put(const void* source, std::uint64_t count) {
    if (!ensureRoom(count)) return;
    if (count > 0) std::memcpy(buffer + cursor, source, static_cast<std::size_t>(count));
    cursor += static_cast<std::uint32_t>(count);
}

std::uint8_t SFile::readByte() {
    std::uint8_t value;
    take(&value, 1);
    return value;
}

std::int32_t SFile::readInt() {
    unsigned char bytes[4];
    take(bytes, 4);
    return static_cast<std::int32_t>(unpackUint32(bytes));
}

float SFile::readFloat() {
    unsigned char bytes[4];
    take(bytes, 4);
    return bitsToFloat(unpackUint32(bytes));
}

glm::vec3 SFile::readVec3() {
    const float x = readFloat();
    const float y = readFloat();
    const float z = readFloat();
    return {x, y, z};
}

std::string SFile::readString() {
    if (cursor >= length) return std::string();
    const auto* start = buffer + cursor;
    const void* zero = std::memchr(start, 0, length - cursor);
    const std::uint32_t size =
        zero ? static_cast<std::uint32_t>(static_cast<const unsigned char*>(zero) - start) : length - cursor;
    cursor += size;
    return std::string(reinterpret_cast<const char*>(start), size);
}

void SFile::readBytes(void* destination, std::uint32_t count) {
    take(destination, count);
}

void SFile::writeString(const std::string& text) {
    put(text.data(), text.size());
}

void SFile::writeByte(std::uint8_t value) {
    put(&value, 1);
}

void SFile::writeInt(std::int32_t value) {
    unsigned char bytes[4];
    packUint32(static_cast<std::uint32_t>(value), bytes);
    put(bytes, 4);
}

void SFile::writeFloat(float value) {
    unsigned char bytes[4];
    packUint32(floatBits(value), bytes);
    put(bytes, 4);
}

void SFile::writeVec3(const glm::vec3& value) {
    // One 12-byte write, so a vec3 is stored whole or not at all.
    unsigned char bytes[12];
    for (int i = 0; i < 3; ++i) packUint32(floatBits(value[i]), bytes + 4 * i);
    put(bytes, 12);
}

void SFile::writeBytes(const void* source, std::uint32_t count) {
    put(source, count);
}

void reportUnreadable(const std::string& path, const std::string& reason) {
    std::cerr << "Cannot read \"" << path << "\": " << reason << std::endl;
}
