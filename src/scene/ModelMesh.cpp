#include "scene/ModelMesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>

#include "support/SFile.h"
#include "support/StringHelpers.h"

namespace {

constexpr int NumbersPerVertex = 10;

// A double holds every integer up to 2^53, and every power of ten up to 1e22, exactly.
constexpr std::uint64_t ExactIntegerLimit = std::uint64_t{1} << 53;
constexpr int ExactPowersOfTen = 22;

// The common mesh number, [-]digits[.digits] with at most 2^53 in its digits and at most
// 22 of them after the point, read without a library call. Such a number is an exact
// double divided by an exact power of ten: one correctly rounded division, so the result
// is the very double strtod gives (Clinger's fast path). False for anything else.
bool readPlainDecimal(std::string_view piece, double& value) {
    static constexpr double powersOfTen[ExactPowersOfTen + 1] = {
        1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* at = piece.data();
    const char* const end = at + piece.size();
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at != end; ++at) {
        if (*at == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (*at < '0' || *at > '9') break;
        digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        if (digits > ExactIntegerLimit) return false;
        ++digitCount;
        if (inFraction) ++fractionDigits;
    }
    if (digitCount == 0 || fractionDigits > ExactPowersOfTen) return false;
    // An exponent, or the x of a hexadecimal number, would carry strtod further.
    if (at != end && (*at == 'e' || *at == 'E' || *at == 'x' || *at == 'X')) return false;
    const double magnitude = static_cast<double>(digits) / powersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    return true;
}

// atof's value for `piece`. from_chars reads the remaining decimal forms but not a leading
// space or '+', hexadecimal or out-of-range values; those go to strtod, which is what atof is.
double readNumber(std::string_view piece) {
    double value = 0.0;
    if (readPlainDecimal(piece, value)) return value;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (error == std::errc() && (stop == end || (*stop != 'x' && *stop != 'X'))) return value;
    const std::string copy(piece);
    return std::strtod(copy.c_str(), nullptr);
}

Vertex makeVertex(const float* n) {
    Vertex vertex;
    vertex.position = {n[0], n[1], n[2]};
    vertex.texCoord = {n[3], n[4], n[5]};
    vertex.color = {n[6], n[7], n[8], n[9]};
    return vertex;
}

glm::vec3 faceNormal(const Triangle& triangle) {
    const glm::vec3& p0 = triangle.v[0].position;
    const glm::vec3 c = glm::cross(triangle.v[1].position - p0, triangle.v[2].position - p0);
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) return glm::vec3(0.f);
    // Scaling by the largest component first keeps the squared length from overflowing or
    // vanishing for very large or very small triangles.
    const float largest = std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)});
    if (largest == 0.f) return glm::vec3(0.f);
    return glm::normalize(c / largest);
}

}  // namespace

std::size_t parseModelMesh(std::string_view text, std::vector<Triangle>& triangles) {
    triangles.clear();
    std::size_t numberCount = 0;
    float group[NumbersPerVertex];
    int inGroup = 0;
    Triangle triangle;
    int corners = 0;

    forEachToken(text, "\n", [&](std::string_view line) {
        if (line.size() == 1 || line.front() == '#') return;
        forEachToken(line, " ", [&](std::string_view piece) {
            ++numberCount;
            group[inGroup++] = static_cast<float>(readNumber(piece));
            if (inGroup < NumbersPerVertex) return;
            inGroup = 0;
            triangle.v[corners++] = makeVertex(group);
            if (corners < 3) return;
            corners = 0;
            const glm::vec3 normal = faceNormal(triangle);
            for (Vertex& corner : triangle.v) corner.normal = normal;
            triangles.push_back(triangle);
        });
    });
    return numberCount;
}

std::size_t loadModelMesh(const std::string& path, std::vector<Triangle>& triangles) {
    SFile file;
    if (!file.openForReading(path)) {
        reportUnreadable(path, file.lastError());
        triangles.clear();
        return 0;
    }
    file.close();  // the block stays readable; parsing it in place saves a copy of the file
    return parseModelMesh(file.view(), triangles);
}
