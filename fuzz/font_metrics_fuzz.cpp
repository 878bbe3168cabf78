// "Font.txt" through the file loader, then the loaded metrics through a text layout that
// emits glyph quads (the renderer's CPU side only: no batching, font slot already bound).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "render/GHandler.h"
#include "ui/GText.h"

namespace {

std::string metricsPath;

void removeMetricsFile() {
    std::remove(metricsPath.c_str());
}

const std::string& scratchFile() {
    if (metricsPath.empty()) {
        char pattern[] = "/tmp/qv-font-fuzz-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        metricsPath = pattern;
        std::atexit(removeMetricsFile);
    }
    return metricsPath;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    GText text(0);
    text.fontPage = size > 0 ? data[0] % GlyphPages : 0;
    text.loadGlyphs(scratchFile());

    // Every byte value, and the input itself, laid out with whatever the input loaded.
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    text.setText(all + " " + bytes.substr(0, 512));
    text.wrapWidth = 200.f;
    text.textScale = 2.f;
    gHandler.setBatching(false);
    gHandler.markTextureSlotBound(text.fontSlot);
    text.layoutText(gHandler, true);
    gHandler.batch().clear();
    gHandler.batch().reset();
    return 0;
}
