/*
 * Feeds text to parseModelMesh and compares the triangles it builds. Ten numbers make a vertex and
 * thirty a triangle, while the return value counts the numbers read, including those left over at
 * the end. Most inputs are the run 1, 2, 3, ..., so a value also tells its place in the text. The
 * last tests go through loadModelMesh, which takes the same text from a file and replaces what the
 * vector held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scene/ModelMesh.h"
#include "support/temp_dir.h"

namespace {

// `count` numbers 1, 2, 3, ... separated by spaces, eight to a line.
std::string numbers(int count) {
    // Eight to a line means that vertices of ten cross line breaks: the first one ends with 9 and
    // 10 on the second line. The layout of lines therefore must not matter to the parser.
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + (i % 8 == 0 ? "\n" : " ");
    return text;
}

// One vertex line: position, texture coordinate (layer 0), colour white.
std::string vertexLine(float x, float y, float z) {
    // std::to_string writes six decimals, so a coordinate such as 1e-20 would come out as zero;
    // the tiny case below spells its text out instead.
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " 0 0 0 1 1 1 1\n";
}

TEST(ModelMeshTest, OnlyCompleteVerticesAndTrianglesCount) {
    // The pairs sit on both sides of a boundary: 29 numbers are one short of a triangle, and 59
    // give one triangle with 29 numbers unused, though all 59 are still returned.
    const std::pair<int, std::size_t> cases[] = {{0, 0}, {25, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}};
    for (const auto& [count, triangleCount] : cases) {
        SCOPED_TRACE(count);
        std::vector<Triangle> triangles;
        EXPECT_EQ(parseModelMesh(numbers(count), triangles), static_cast<std::size_t>(count));
        EXPECT_EQ(triangles.size(), triangleCount);
    }
}

TEST(ModelMeshTest, TenNumbersFillPositionTextureAndColour) {
    std::vector<Triangle> triangles;
    parseModelMesh(numbers(30), triangles);
    ASSERT_EQ(triangles.size(), 1u);
    for (int corner = 0; corner < 3; ++corner) {
        SCOPED_TRACE(corner);
        const Vertex& v = triangles[0].v[corner];
        // Corner 2 starts at 20, so its position is 21, 22, 23 and its colour 27 to 30.
        const float base = 10.f * corner;
        EXPECT_EQ(v.position, glm::vec3(base + 1, base + 2, base + 3));
        EXPECT_EQ(v.texCoord, glm::vec3(base + 4, base + 5, base + 6));
        EXPECT_EQ(v.color, glm::vec4(base + 7, base + 8, base + 9, base + 10));
    }
}

TEST(ModelMeshTest, NormalFollowsTheWinding) {
    struct Case {
        const char* name;
        std::string text;
        glm::vec3 normal;
    };
    // Swapping the last two vertices reverses the winding and flips the normal. In the huge case
    // the cross product is about 1e36, whose square of 1e72 is far past the largest float; in the
    // tiny case it is about 1e-40, whose square rounds to zero.
    const Case cases[] = {
        {"counter-clockwise", vertexLine(0, 0, 0) + vertexLine(1, 0, 0) + vertexLine(0, 1, 0), {0, 0, 1}},
        {"clockwise", vertexLine(0, 0, 0) + vertexLine(0, 1, 0) + vertexLine(1, 0, 0), {0, 0, -1}},
        // Squared lengths of these cross products overflow or vanish in float.
        {"huge", "0 0 0 0 0 0 1 1 1 1\n1e18 0 0 0 0 0 1 1 1 1\n0 1e18 0 0 0 0 1 1 1 1\n", {0, 0, 1}},
        {"tiny", "0 0 0 0 0 0 1 1 1 1\n1e-20 0 0 0 0 0 1 1 1 1\n0 1e-20 0 0 0 0 1 1 1 1\n", {0, 0, 1}},
        // No area, so no direction: zero rather than NaN.
        {"degenerate", vertexLine(1, 1, 1) + vertexLine(2, 2, 2) + vertexLine(3, 3, 3), {0, 0, 0}},
        // Cross product (NaN, NaN, -14.5): one finite component is not a direction.
        {"infinite", "1.5 16 -inf 0 0 0 1 1 1 1\n" + vertexLine(1, 1, 1) + vertexLine(0, 0, 0), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Triangle> triangles;
        parseModelMesh(c.text, triangles);
        ASSERT_EQ(triangles.size(), 1u);
        for (const Vertex& v : triangles[0].v) {
            // EXPECT_NEAR fails on NaN, so these checks also catch a normal that was divided by a
            // zero or infinite length.
            EXPECT_NEAR(v.normal.x, c.normal.x, 1e-6f);
            EXPECT_NEAR(v.normal.y, c.normal.y, 1e-6f);
            EXPECT_NEAR(v.normal.z, c.normal.z, 1e-6f);
        }
    }
}

TEST(ModelMeshTest, CommentsAndOneCharacterLinesAreSkipped) {
    // The blank line still holds its "\r", which makes it a line of one character, like the lone
    // 7. Were that 7 read, the count would be 31 and the third vertex would start at 20 instead of
    // 21.
    const std::string text =
        "# 1 2 3 4 5 6 7 8 9 10\r\n"
        "1 2 3 4 5 6 7 8 9 10\r\n"
        "\r\n"
        "7\n"
        "11 12 13 14 15 16 17 18 19 20\n"
        "#\n"
        "21 22 23 24 25 26 27 28 29 30\n";
    std::vector<Triangle> triangles;
    EXPECT_EQ(parseModelMesh(text, triangles), 30u);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].v[0].color.a, 10.f);  // "10\r" reads as 10
    EXPECT_EQ(triangles[0].v[2].position.x, 21.f);
}

TEST(ModelMeshTest, NumbersReadAsAtofReadsThem) {
    const char* pieces[] = {
        "0.1",
        "-.5",
        "5.",
        "00012.50",
        "-0",
        "1.5\r",
        "1.5.3",
        "3abc",
        "-",
        ".",
        "abc",
        "+1.5",
        "\t2",
        "0x10",
        "-0X1p3",
        "1e",
        "2E3",
        "1e40",
        "-1e400",
        "1e-50",
        "inf",
        "nan",
        "9007199254740993",           // one past the integers a double holds exactly
        "0.12345678901234567890123",  // more decimals than exact powers of ten
    };
    for (const char* piece : pieces) {
        SCOPED_TRACE(piece);
        std::vector<Triangle> triangles;
        // The piece comes first and 29 numbers follow, so it lands in the first position. Even a
        // piece without digits, such as "abc", must count as one number, or the triangle would
        // stay incomplete.
        parseModelMesh(std::string(piece) + " " + numbers(29), triangles);
        ASSERT_EQ(triangles.size(), 1u);
        // The value is rounded to double and then to float, and the parser has to end on the same
        // bits.
        const float expected = static_cast<float>(std::atof(piece));
        const float got = triangles[0].v[0].position.x;
        // NaN differs from itself and may carry various bit patterns, so it is tested apart.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got));
        } else {
            // Comparing bytes tells -0 from 0, which == would treat as equal.
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " vs " << expected;
        }
    }
}

TEST(ModelMeshTest, TextEndsAtTheFirstZeroByte) {
    std::string text = numbers(30);
    // Searching from index 2 finds the space after the 2. The string keeps its full length, so the
    // parser must stop at the zero byte and not at size().
    text[text.find(' ', 2)] = '\0';  // after "1 2"
    std::vector<Triangle> triangles;
    EXPECT_EQ(parseModelMesh(text, triangles), 2u);
    EXPECT_TRUE(triangles.empty());
}

class ModelMeshFileTest : public TempDirTest {};

TEST_F(ModelMeshFileTest, LoadReplacesTheMeshWithTheFilesTriangles) {
    const std::string file = path("mesh.txt");
    writeFile(file, numbers(60));
    std::vector<Triangle> triangles;
    EXPECT_EQ(loadModelMesh(file, triangles), 60u);
    EXPECT_EQ(triangles.size(), 2u);

    // The vector still holds two triangles here; appending instead of replacing would give three.
    writeFile(file, numbers(30));
    EXPECT_EQ(loadModelMesh(file, triangles), 30u);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].v[0].position, glm::vec3(1, 2, 3));
    EXPECT_EQ(readFile(file), numbers(30));  // reading leaves the file as it was
}

TEST_F(ModelMeshFileTest, MissingOrUnreadableFileGivesAnEmptyMesh) {
    std::vector<Triangle> triangles;
    // Starting with a filled mesh shows that a failed load clears it rather than leaving the old
    // triangles.
    parseModelMesh(numbers(30), triangles);

    const std::string missing = path("missing.txt");
    EXPECT_EQ(loadModelMesh(missing, triangles), 0u);
    EXPECT_TRUE(triangles.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));  // reading creates nothing

    // The failed load above emptied the vector, so it is filled again for the directory case.
    parseModelMesh(numbers(30), triangles);
    EXPECT_EQ(loadModelMesh(dir.string(), triangles), 0u);  // a directory cannot be read
    EXPECT_TRUE(triangles.empty());
}

}  // namespace
