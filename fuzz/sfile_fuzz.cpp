// Loads the input as a file and runs a script of typed reads, writes and cursor moves on
// it, driven by the input's own bytes, checking the block's invariants after each step.
//
// Input: byte 0 picks how much of the rest is file content (the first part) and how much
// is script (the remainder).

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "support/SFile.h"

namespace {

// Writes only below this cursor: a cursor anywhere in 32 bits may otherwise ask for up to
// 4 GiB, which is correct behaviour but not what the fuzzer is here to try.
constexpr std::uint32_t WritableCursorLimit = 1u << 16;

void check(bool condition) {
    if (!condition) std::abort();
}

const std::string& scratchPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("qv-sfile-fuzz-" + std::to_string(getpid()))).string();
    return path;
}

struct Script {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool done() const { return at >= size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    std::uint32_t next32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(next()) << (8 * i);
        return value;
    }
};

void runScript(SFile& file, Script& script) {
    unsigned char scratch[256];
    while (!script.done()) {
        const std::uint32_t cursor = file.getCursor();
        const std::uint32_t length = file.getLength();
        const bool writable = cursor < WritableCursorLimit;
        switch (script.next() % 16) {
            case 0:
                file.readByte();
                break;
            case 1:
                file.readInt();
                break;
            case 2:
                file.readFloat();
                break;
            case 3:
                file.readVec3();
                break;
            case 4: {
                const std::string text = file.readString();
                check(text.find('\0') == std::string::npos);
                check(cursor >= length || cursor + text.size() == file.getCursor());
                break;
            }
            case 5: {
                const std::uint8_t count = script.next();
                std::memset(scratch, 0xEE, sizeof scratch);
                file.readBytes(scratch, count);
                // Whatever lies past `length` must read as zero.
                for (std::uint32_t i = 0; i < count; ++i) {
                    if (std::uint64_t{cursor} + i >= length) check(scratch[i] == 0);
                }
                break;
            }
            case 6:
                check(file.contents().size() == length);
                break;
            case 7: {
                const std::uint32_t low = script.next();
                file.setCursor(low | std::uint32_t{script.next()} << 8);
                break;
            }
            case 8:
                file.setCursor(length + script.next());
                break;
            // Near the top of the 32-bit range: reads wrap, writes must be refused.
            case 9:
                file.setCursor(std::numeric_limits<std::uint32_t>::max() - script.next() % 16);
                break;
            case 10:
                if (writable) file.writeByte(script.next());
                break;
            case 11: {
                const std::int32_t value = static_cast<std::int32_t>(script.next32());
                if (!writable) break;
                file.writeInt(value);
                file.setCursor(cursor);
                check(file.readInt() == value);
                break;
            }
            case 12: {
                std::string text(script.next() % 32, 'a');
                for (char& c : text) c = static_cast<char>(script.next());
                if (writable) file.writeString(text);
                break;
            }
            case 13: {
                const std::uint32_t bits = script.next32();
                float value;
                std::memcpy(&value, &bits, sizeof value);
                if (writable) {
                    file.writeVec3({value, value, value});
                } else if (std::uint64_t{cursor} + 12 > std::numeric_limits<std::uint32_t>::max()) {
                    file.writeVec3({value, value, value});
                    check(file.getCursor() == cursor && file.getLength() == length);
                }
                break;
            }
            case 14: {
                const std::uint8_t count = script.next();
                for (std::uint32_t i = 0; i < count; ++i) scratch[i] = script.next();
                if (writable) file.writeBytes(scratch, count);
                break;
            }
            case 15:
                file.close();
                break;
        }
        check(file.getLength() <= file.getCapacity());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t rest = size - 1;
    const std::size_t contentSize = rest * data[0] / 255;
    {
        std::FILE* out = std::fopen(scratchPath().c_str(), "wb");
        if (!out) return 0;
        if (contentSize > 0) std::fwrite(data + 1, 1, contentSize, out);
        std::fclose(out);
    }

    SFile file;
    const bool append = (data[0] & 1) != 0;
    check(file.open(scratchPath(), append));
    const std::string content(reinterpret_cast<const char*>(data + 1), contentSize);
    check(file.contents() == (append ? std::string(64, '\0') : content));
    Script script{data + 1 + contentSize, rest - contentSize};
    runScript(file, script);
    file.close();
    check(std::filesystem::file_size(scratchPath()) >= contentSize);  // never truncated
    std::remove(scratchPath().c_str());
    return 0;
}
