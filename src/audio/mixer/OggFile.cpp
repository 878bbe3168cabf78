/*
 * Decodes Ogg Vorbis from a byte vector by giving libvorbisfile callbacks that act like `fread`,
 * `fseek` and `ftell` on memory. The callbacks get a raw pointer to `State`, which holds both the
 * bytes and the decoder, so it lives on the heap at an address that stays fixed. `open` has to
 * succeed before the other methods have anything to give: until then `read` returns 0 and `seek`
 * does nothing.
 */
#include "audio/mixer/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace mix {

struct OggFile::State {
    std::vector<unsigned char> bytes;
    std::size_t at = 0;  // read position in bytes
    OggVorbis_File file{};
    bool open = false;
    unsigned rate = 0, channels = 0;
};

namespace {

std::size_t readBytes(void* out, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<OggFile::State*>(source);
    const std::size_t want = size * count;
    // Near the end fewer bytes are copied: with 100 left and 4096 wanted, `got` is 100, and at the
    // end it is 0.
    const std::size_t got = std::min(want, s->bytes.size() - s->at);
    std::memcpy(out, s->bytes.data() + s->at, got);
    s->at += got;
    return size ? got / size : 0;
}

int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<OggFile::State*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(s->at)
                                                  : ogg_int64_t(s->bytes.size());
    const ogg_int64_t to = base + offset;
    // The end itself is a valid position, as a seek to it followed by a tell gives the size. A
    // refused seek leaves `at` unchanged.
    if (to < 0 || to > ogg_int64_t(s->bytes.size())) return -1;
    s->at = static_cast<std::size_t>(to);
    return 0;
}

long tellBytes(void* source) {
    return static_cast<long>(static_cast<OggFile::State*>(source)->at);
}

}  // namespace

OggFile::OggFile() : state(std::make_unique<State>()) {}

OggFile::~OggFile() {
    if (state->open) ov_clear(&state->file);
}

bool OggFile::open(std::vector<unsigned char> bytes, std::string& why) {
    state->bytes = std::move(bytes);
    // No close callback is needed, since the vector in `State` frees the bytes.
    const ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
    if (ov_open_callbacks(state.get(), &state->file, nullptr, 0, callbacks) != 0) {
        why = "not an Ogg Vorbis stream";
        return false;
    }
    // Set before the channel check, so a stream refused there is still cleared by the destructor.
    state->open = true;
    const vorbis_info* info = ov_info(&state->file, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
        why = "Vorbis of more than two channels";
        return false;
    }
    state->rate = static_cast<unsigned>(info->rate);
    state->channels = static_cast<unsigned>(info->channels);
    return true;
}

unsigned OggFile::rate() const {
    return state->rate;
}

unsigned OggFile::channels() const {
    return state->channels;
}

std::size_t OggFile::read(std::int16_t* out, std::size_t frames) {
    if (!state->open) return 0;
    const std::size_t frameBytes = 2 * state->channels;
    std::size_t done = 0;
    // `ov_read` may return less than asked, so it is called until `out` is full. With stereo, 1024
    // frames ask for 4096 bytes; if 1024 bytes come back, `done` grows by 256 and the next call
    // writes after them.
    while (done < frames) {
        int section = 0;
        const long got = ov_read(&state->file, reinterpret_cast<char*>(out + done * state->channels),
                                 static_cast<int>((frames - done) * frameBytes), 0, 2, 1, &section);
        if (got <= 0) break;  // the end, or a hole in the stream: stop there
        done += static_cast<std::size_t>(got) / frameBytes;
    }
    return done;
}

void OggFile::seek(std::uint64_t frame) {
    if (!state->open) return;
    const ogg_int64_t total = ov_pcm_total(&state->file, -1);
    ov_pcm_seek(&state->file, std::min<ogg_int64_t>(static_cast<ogg_int64_t>(frame), total));
}

}  // namespace mix
