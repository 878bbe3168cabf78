/*
 * Points OpenAL Soft at its wave writer through a configuration file and environment variables,
 * then tells the time recorded from the size of the growing file.
 */
#include "wave_writer.h"

#include <SFML/System/Sleep.hpp>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

constexpr double FrameBytes = 2 * 4;  // stereo 32-bit float, the writer's default
constexpr double HeaderBytes = 68;
constexpr double Rate = 44100.0;

}  // namespace

WaveWriter::WaveWriter(const std::filesystem::path& folder) : file((folder / "capture.wav").string()) {
    std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << file << "\n";
    const std::string conf = (folder / "alsoft.conf").string();
#ifdef _WIN32
    _putenv_s("ALSOFT_CONF", conf.c_str());
    _putenv_s("ALSOFT_DRIVERS", "wave");
#else
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
#endif
}

double WaveWriter::recorded() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // 352868 bytes less the header are 352800, or 44100 frames of 8 bytes: one second. A missing
    // file counts as zero.
    return ec || size < HeaderBytes ? 0.0 : (static_cast<double>(size) - HeaderBytes) / FrameBytes / Rate;
}

void WaveWriter::waitFor(double seconds) const {
    // The target is in recorded time, not clock time, so a stalled writer prolongs the wait.
    const double until = recorded() + seconds;
    while (recorded() < until) sf::sleep(sf::milliseconds(5));
}
