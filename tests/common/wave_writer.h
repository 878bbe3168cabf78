#pragma once

#include <filesystem>
#include <string>

// OpenAL Soft's wave writer as this process's audio device: every sound played is recorded,
// in real time, as 44.1 kHz stereo float into a file (read it back with WaveCapture once
// the device has closed). Must be made before anything in the process opens a device: the
// configuration is read then, once.
class WaveWriter {
public:
    // Records into `folder`/capture.wav; the folder must exist.
    explicit WaveWriter(const std::filesystem::path& folder);

    const std::string& path() const { return file; }
    // Seconds recorded so far.
    double recorded() const;
    // Waits until `seconds` more have been recorded than when called: the writer trails the
    // mixer by a period or two, so a sound that has stopped is whole only after a gap.
    void waitFor(double seconds) const;

private:
    std::string file;
};
