// Measures a capture of OpenAL Soft's wave writer for the end-to-end scripts, reading it to
// its end even while the game still writes it. Times in seconds from the capture's start.
//
//   wave_probe FILE length                   seconds recorded so far
//   wave_probe FILE rms FROM TO              RMS over [FROM, TO); TO "end" for the end
//   wave_probe FILE onset FROM LEVEL         first 5 ms with RMS above LEVEL at or after
//                                            FROM, or -1
//   wave_probe FILE quiet FROM LEVEL         where the last 5 ms with RMS above LEVEL at or
//                                            after FROM ends: the capture is quiet from there
#include <cstdlib>
#include <iostream>
#include <string>

#include "wave_capture.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: wave_probe FILE length | rms FROM TO | onset FROM LEVEL | quiet FROM LEVEL\n";
        return 2;
    }
    WaveCapture capture;
    std::string error;
    if (!capture.load(argv[1], error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const std::string what = argv[2];
    const auto seconds = [&capture](const char* text) {
        return std::string(text) == "end" ? capture.frames() : capture.frameAt(std::atof(text));
    };
    if (what == "length" && argc == 3) {
        std::cout << double(capture.frames()) / capture.rate << "\n";
    } else if (what == "rms" && argc == 5) {
        std::cout << capture.rms(seconds(argv[3]), seconds(argv[4])) << "\n";
    } else if (what == "onset" && argc == 5) {
        const std::size_t at = capture.onset(seconds(argv[3]), std::atof(argv[4]));
        std::cout << (at < capture.frames() ? double(at) / capture.rate : -1.0) << "\n";
    } else if (what == "quiet" && argc == 5) {
        const std::size_t from = seconds(argv[3]);
        std::cout << double(capture.lastSound(from, capture.frames(), std::atof(argv[4]))) / capture.rate
                  << "\n";
    } else {
        std::cerr << "wave_probe: bad arguments\n";
        return 2;
    }
    return 0;
}
