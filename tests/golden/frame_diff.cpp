// Compares two PNG frames at tolerance 0. On any difference writes a diff image: the
// expected frame dimmed to a third, with every differing pixel in pure red.
// Usage: frame_diff EXPECTED.png ACTUAL.png DIFF.png
// Exit status: 0 identical, 1 different (diff written), 2 a frame could not be read.
#include <SFML/Graphics/Image.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: frame_diff EXPECTED.png ACTUAL.png DIFF.png\n");
        return 2;
    }
    sf::Image expected;
    sf::Image actual;
    if (!expected.loadFromFile(argv[1]) || !actual.loadFromFile(argv[2])) return 2;
    const sf::Vector2u size = expected.getSize();
    if (actual.getSize() != size) {
        std::printf("%s: size %ux%u, expected %ux%u\n", argv[2], actual.getSize().x, actual.getSize().y,
                    size.x, size.y);
        return 1;
    }
    sf::Image diff;
    diff.create(size.x, size.y);
    unsigned long differing = 0;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color want = expected.getPixel(x, y);
            if (actual.getPixel(x, y) != want) {
                ++differing;
                diff.setPixel(x, y, sf::Color::Red);
            } else {
                diff.setPixel(x, y, sf::Color(want.r / 3, want.g / 3, want.b / 3));
            }
        }
    }
    if (differing == 0) return 0;
    std::printf("%s: %lu of %u pixels differ from %s\n", argv[2], differing, size.x * size.y, argv[1]);
    return diff.saveToFile(argv[3]) ? 1 : 2;
}
