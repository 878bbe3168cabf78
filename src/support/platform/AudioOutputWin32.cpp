/*
 * Plays sound by cycling a fixed set of sample blocks between a fill callback and waveOut. Opening
 * creates an event and hands it to the device, which signals it as blocks finish; a worker thread
 * then wakes, looks for blocks flagged done, refills them and queues them again. The output object
 * owns the event, device and blocks, and its destructor ends the thread before releasing them.
 */
#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "support/platform/AudioOutput.h"

namespace {

// Four blocks of 1024 frames: about 23 ms each at 44.1 kHz, so a sound starts within
// about 90 ms of its play call.
constexpr std::size_t BlockFrames = 1024;
constexpr std::size_t Blocks = 4;

class WaveOut : public AudioOutput {
public:
    WaveOut(HWAVEOUT opened, HANDLE blockDone, Fill filler)
        : device(opened), done(blockDone), fill(std::move(filler)) {
        for (std::size_t i = 0; i < Blocks; ++i) {
            samples[i].assign(BlockFrames * 2, 0);
            headers[i] = WAVEHDR{};
            headers[i].lpData = reinterpret_cast<LPSTR>(samples[i].data());
            // 1024 frames * 2 channels * 2 bytes = 4096 bytes a block.
            headers[i].dwBufferLength = static_cast<DWORD>(BlockFrames * 2 * sizeof(std::int16_t));
            waveOutPrepareHeader(device, &headers[i], sizeof(WAVEHDR));
            // The device has not played these blocks yet, so the flag is set by hand; without it
            // run() would skip all four and nothing would be queued.
            headers[i].dwFlags |= WHDR_DONE;  // free to fill
        }
        // Started last, once the headers that run() reads are prepared.
        thread = std::thread([this] { run(); });
    }

    // The order matters: the event cuts short the wait in run(), the join ends the calls to fill
    // and the writes, and the reset takes queued blocks back from the device, since a header still
    // queued cannot be unprepared. The event is closed after the device that signals it.
    ~WaveOut() override {
        stopping = true;
        SetEvent(done);
        thread.join();
        waveOutReset(device);
        for (WAVEHDR& header : headers) waveOutUnprepareHeader(device, &header, sizeof(WAVEHDR));
        waveOutClose(device);
        CloseHandle(done);
    }

private:
    // Refills every block the device has finished with, then waits for the next one.
    void run() {
        while (!stopping) {
            for (std::size_t i = 0; i < Blocks && !stopping; ++i) {
                if (!(headers[i].dwFlags & WHDR_DONE)) continue;
                headers[i].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
                fill(samples[i].data(), BlockFrames);
                waveOutWrite(device, &headers[i], sizeof(WAVEHDR));
            }
            // The event resets itself, so blocks finishing close together may leave a single
            // signal; that is why the loop above looks at each header. The timeout forces another
            // look after 100 ms.
            WaitForSingleObject(done, 100);
        }
    }

    HWAVEOUT device;
    HANDLE done;  // signalled by the device at each finished block
    Fill fill;
    std::array<std::vector<std::int16_t>, Blocks> samples;
    std::array<WAVEHDR, Blocks> headers{};
    std::atomic<bool> stopping{false};
    std::thread thread;
};

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(unsigned rate, Fill fill, std::string& why) {
    if (waveOutGetNumDevs() == 0) {
        why = "no sound device";
        return nullptr;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    // Bytes in one frame: 2 * 16 / 8 = 4, so 44100 frames a second need 176400 bytes a second.
    format.nBlockAlign = format.nChannels * format.wBitsPerSample / 8;
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    const HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT device = nullptr;
    const MMRESULT result =
        waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        // No WaveOut exists yet to own the event, so it is closed here.
        CloseHandle(done);
        why = "the sound device cannot be opened (waveOut error " + std::to_string(result) + ")";
        return nullptr;
    }
    return std::make_unique<WaveOut>(device, done, std::move(fill));
}
