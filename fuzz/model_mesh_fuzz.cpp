// Parses the input as a model mesh and compares the result with a plain reference reading
// of the same text (lines and pieces split with strtok, every piece through atof), so the
// splitter and the fast number path must agree with the C library on whatever the fuzzer
// makes up.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "scene/ModelMesh.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// strtok over a zero-terminated copy: the behaviour the splitter must match.
std::vector<std::string> strtokSplit(const std::string& text, const char* delimiters) {
    std::vector<char> copy(text.c_str(), text.c_str() + text.size() + 1);
    std::vector<std::string> tokens;
    for (char* token = std::strtok(copy.data(), delimiters); token;
         token = std::strtok(nullptr, delimiters)) {
        tokens.emplace_back(token);
    }
    return tokens;
}

std::vector<float> referenceNumbers(const std::string& text) {
    std::vector<float> numbers;
    for (const std::string& line : strtokSplit(text, "\n")) {
        if (line.size() == 1 || line[0] == '#') continue;
        for (const std::string& piece : strtokSplit(line, " ")) {
            numbers.push_back(static_cast<float>(std::atof(piece.c_str())));
        }
    }
    return numbers;
}

bool same(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Triangle> triangles;
    const std::size_t count = parseModelMesh(text, triangles);

    const std::vector<float> numbers = referenceNumbers(text);
    check(count == numbers.size());
    check(triangles.size() == numbers.size() / 30);
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const Vertex& v = triangles[t].v[corner];
            const float* n = &numbers[(t * 3 + corner) * 10];
            const float got[10] = {v.position.x, v.position.y, v.position.z, v.texCoord.x, v.texCoord.y,
                                   v.texCoord.z, v.color.r,    v.color.g,    v.color.b,    v.color.a};
            for (int i = 0; i < 10; ++i) check(same(got[i], n[i]));
            // A normal is a unit vector or, for a triangle without a direction, zero.
            const float length = glm::length(v.normal);
            check(v.normal == glm::vec3(0.f) || std::fabs(length - 1.f) < 1e-4f);
            check(v.normal == triangles[t].v[0].normal);
        }
    }
    return 0;
}
