// Proves that a level can be finished, and draws it.
//
//   check_level <Level.lvl> [<asset folder> <preview.png>]
//
// Re-creates the player's movement (gravity, friction, drag, jump, the
// three-probe tile collision) on the level's tiles and searches the moves a
// player can make, a tenth of a second of held keys at a time, for a way from
// the start to a "Win" tile that touches no "Spike". Hatmen and stink clouds
// are left out of the search: they can be jumped, dodged or stomped, and a
// hit costs one of three hit points. Prints the jump reach on flat ground,
// the route's length, and exits 1 when no route exists.
//
// With an asset folder, also writes a picture of the level's used area with
// the tiles, the characters and the route found.

#include <SFML/Graphics/Image.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int columns = 256;
constexpr int rows = 64;
constexpr int tileBytes = columns * rows;
constexpr float dt = 0.016666f;  // the game's fixed step, seconds
constexpr float halfW = 8, halfH = 16;
constexpr int framesPerMove = 6;
constexpr std::size_t maxStates = 8'000'000;

struct Entity {
    std::int32_t type;
    float x, y;
};

struct Level {
    std::vector<std::uint8_t> tiles = std::vector<std::uint8_t>(tileBytes, 255);
    float startX = 0, startY = 0;
    std::vector<Entity> entities;

    std::uint8_t at(float x, float y) const {
        if (x < 0 || x >= columns * 16 || y < 0 || y >= rows * 16) return 255;
        return tiles[static_cast<int>(x / 16) + columns * static_cast<int>(y / 16)];
    }
};

bool isSolid(std::uint8_t kind) { return kind != 2 && kind != 3 && kind != 255; }

std::int32_t getInt(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return static_cast<std::int32_t>(v);
}

float getFloat(const std::string& b, std::size_t at) {
    const auto bits = static_cast<std::uint32_t>(getInt(b, at));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

bool readLevel(const std::string& path, Level& level) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < tileBytes + 12) {
        std::cerr << path << ": too short for a level (" << b.size() << " bytes)\n";
        return false;
    }
    std::memcpy(level.tiles.data(), b.data(), tileBytes);
    level.startX = getFloat(b, tileBytes);
    level.startY = getFloat(b, tileBytes + 4);
    const std::int32_t count = getInt(b, tileBytes + 8);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = tileBytes + 12 + 12 * static_cast<std::size_t>(i);
        if (at + 12 > b.size()) {
            std::cerr << path << ": entity " << i << " runs past the end of the file\n";
            return false;
        }
        level.entities.push_back({getInt(b, at), getFloat(b, at + 4), getFloat(b, at + 8)});
    }
    return true;
}

struct Body {
    float x, y, vx = 0, vy = 0;
};

struct Keys {
    bool right = false, left = false, jump = false;
};

enum class Outcome { playing, dead, won };

class Player {
public:
    explicit Player(const Level& level) : level_(level) {}

    // One update of the player with the keys held, in the game's order.
    Outcome step(Body& b, Keys keys) {
        outcome_ = Outcome::playing;
        b.vy += 100 * dt;
        collide(b, 0, -1, false);
        collide(b, -1, 0, false);
        collide(b, 1, 0, false);
        collide(b, 0, 1, false);
        if (collide(b, 0, 1, true)) b.vx *= 1 - 2 * dt;
        b.vx *= 1 - 0.2f * dt;
        b.vy *= 1 - 0.2f * dt;
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        const bool grounded = collide(b, 0, 1, true);
        if (outcome_ != Outcome::playing) return outcome_;
        if (keys.jump && grounded) b.vy -= 100;
        const float accel = grounded ? 100.f : 25.f;
        if (keys.right) b.vx += accel * dt;
        if (keys.left) b.vx -= accel * dt;
        return outcome_;
    }

private:
    bool collide(Body& b, float dx, float dy, bool probeOnly) {
        const float p1x = b.x + dx * halfW, p1y = b.y + dy * halfH;
        const float ox = dy * (halfW - 2), oy = dx * (halfH - 2);
        const std::uint8_t k1 = level_.at(p1x, p1y);
        const std::uint8_t k2 = level_.at(p1x + ox, p1y + oy);
        const std::uint8_t k3 = level_.at(p1x - ox, p1y - oy);
        if (isSolid(k1) || isSolid(k2) || isSolid(k3)) {
            if (dy < 0) {
                b.y += 16 - std::fmod(b.y - halfH, 16.f);
                if (b.vy < 0) b.vy = 0;
            }
            if (dx < 0) {
                b.x += 16 - std::fmod(b.x - halfW, 16.f);
                if (b.vx < 0) b.vx = 0;
            }
            if (dy > 0) {
                b.y -= std::fmod(b.y - halfH, 16.f);
                if (b.vy > 0) b.vy = 0;
            }
            if (dx > 0) {
                b.x -= std::fmod(b.x - halfW, 16.f);
                if (b.vx > 0) b.vx = 0;
            }
            return true;
        }
        if (probeOnly) return false;
        const float ex = dy * (halfW - 1), ey = dx * (halfH - 1);
        auto cell = [](float x, float y) {
            return std::make_pair(static_cast<int>(std::floor(x / 16)), static_cast<int>(std::floor(y / 16)));
        };
        touch(k1);
        touch(cell(p1x + ex, p1y + ey) == cell(p1x, p1y) ? k3 : k2);
        return false;
    }

    void touch(std::uint8_t kind) {
        if (kind == 2) outcome_ = Outcome::dead;
        if (kind == 3 && outcome_ == Outcome::playing) outcome_ = Outcome::won;
    }

    const Level& level_;
    Outcome outcome_ = Outcome::playing;
};

// Reach of a jump on open flat ground, from standing and from full speed.
void printJumpReach() {
    Level flat;
    for (int c = 0; c < columns; ++c) flat.tiles[c + columns * 40] = 0;
    Player player(flat);
    const float groundY = 40 * 16 - halfH;
    for (bool running : {false, true}) {
        Body b{64, groundY};
        for (int i = 0; running && i < 600; ++i) player.step(b, {true, false, false});
        const float startX = b.x, speed = b.vx;
        player.step(b, {true, false, true});
        float apex = 0, aboveOneTileFrom = -1, aboveOneTileTo = -1;
        int frames = 1;
        for (; frames < 400; ++frames) {
            player.step(b, {true, false, false});
            const float rise = groundY - b.y;
            apex = std::max(apex, rise);
            if (rise >= 16 && aboveOneTileFrom < 0) aboveOneTileFrom = b.x - startX;
            if (rise >= 16) aboveOneTileTo = b.x - startX;
            if (b.vy == 0 && rise < 0.01f) break;
        }
        std::cout << (running ? "running" : "standing") << " jump (speed " << speed << " px/s): apex "
                  << apex << " px, lands " << b.x - startX << " px on, after " << frames * dt
                  << " s; feet above one tile from " << aboveOneTileFrom << " to " << aboveOneTileTo
                  << " px\n";
    }
}

struct Node {
    Body body;
    std::int32_t parent;
    std::uint8_t move;
};

Keys keysOf(int move) { return {move % 3 == 1, move % 3 == 2, move >= 3}; }

std::uint64_t key(const Body& b) {
    const auto q = [](float v, float unit, int offset) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(v / unit)) + offset) & 0xFFFF;
    };
    return q(b.x, 2, 1024) | q(b.y, 2, 1024) << 16 | q(b.vx, 4, 256) << 32 | q(b.vy, 8, 256) << 48;
}

// Breadth-first over held-key moves; returns the moves of the first route.
std::vector<int> findRoute(const Level& level) {
    Player player(level);
    std::vector<Node> nodes{{{level.startX, level.startY}, -1, 0}};
    std::unordered_set<std::uint64_t> seen{key(nodes[0].body)};
    for (std::size_t i = 0; i < nodes.size() && nodes.size() < maxStates; ++i) {
        for (int move = 0; move < 6; ++move) {
            Body b = nodes[i].body;
            Outcome outcome = Outcome::playing;
            for (int f = 0; f < framesPerMove && outcome == Outcome::playing; ++f)
                outcome = player.step(b, keysOf(move));
            if (outcome == Outcome::dead || b.y > rows * 16 + 64) continue;
            nodes.push_back({b, static_cast<std::int32_t>(i), static_cast<std::uint8_t>(move)});
            if (outcome == Outcome::won) {
                std::vector<int> moves;
                for (std::int32_t n = static_cast<std::int32_t>(nodes.size()) - 1; n > 0; n = nodes[n].parent)
                    moves.insert(moves.begin(), nodes[n].move);
                std::cout << "searched " << nodes.size() << " states\n";
                return moves;
            }
            if (!seen.insert(key(b)).second) nodes.pop_back();
        }
    }
    std::cout << "searched " << nodes.size() << " states\n";
    return {};
}

// Player centre, frame by frame, along a route.
std::vector<Body> replay(const Level& level, const std::vector<int>& moves) {
    Player player(level);
    std::vector<Body> path{{level.startX, level.startY}};
    Body b = path[0];
    for (int move : moves)
        for (int f = 0; f < framesPerMove; ++f) {
            const Outcome outcome = player.step(b, keysOf(move));
            path.push_back(b);
            if (outcome != Outcome::playing) return path;
        }
    return path;
}

struct Rect {
    int x0, y0, x1, y1;
};

// Named rectangles of a sprite sheet; lines of the sheet after the header.
std::map<std::string, Rect> readSheet(const std::string& path, std::string& image) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) lines.push_back(l);
    }
    std::map<std::string, Rect> rects;
    if (lines.size() < 3) return rects;
    image = lines[2];
    for (std::size_t i = 3; i + 5 <= lines.size(); i += 5)
        rects.emplace(lines[i], Rect{std::stoi(lines[i + 1]), std::stoi(lines[i + 2]), std::stoi(lines[i + 3]),
                                     std::stoi(lines[i + 4])});
    return rects;
}

void blit(sf::Image& out, const sf::Image& src, Rect r, int dx, int dy, bool mirror) {
    const int w = r.x1 - r.x0, h = r.y1 - r.y0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const sf::Color c = src.getPixel(r.x0 + (mirror ? w - 1 - x : x), r.y0 + y);
            const int px = dx + x, py = dy + y;
            if (c.a > 0 && px >= 0 && py >= 0 && px < static_cast<int>(out.getSize().x) &&
                py < static_cast<int>(out.getSize().y))
                out.setPixel(px, py, c);
        }
}

bool drawPreview(const Level& level, const std::vector<Body>& path, const std::string& assets,
                 const std::string& outPath) {
    std::string tileImage, spriteImage;
    const auto tileRects = readSheet(assets + "/Tiles.sprt", tileImage);
    const auto spriteRects = readSheet(assets + "/Sprites.sprt", spriteImage);
    sf::Image tiles, sprites;
    if (!tiles.loadFromFile(assets + "/" + tileImage) || !sprites.loadFromFile(assets + "/" + spriteImage))
        return false;

    int minC = columns, maxC = 0, minR = rows, maxR = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (level.tiles[c + columns * r] != 255) {
                minC = std::min(minC, c), maxC = std::max(maxC, c);
                minR = std::min(minR, r), maxR = std::max(maxR, r);
            }
    if (minC > maxC) return false;
    minR = std::max(0, minR - 4);
    const int ox = minC * 16, oy = minR * 16;
    sf::Image out;
    out.create((maxC - minC + 1) * 16, (maxR - minR + 1) * 16, sf::Color(236, 238, 209));

    const char* kindNames[] = {"Floor", "Wall", "Spike", "Win"};
    for (int r = minR; r <= maxR; ++r)
        for (int c = minC; c <= maxC; ++c) {
            const std::uint8_t k = level.tiles[c + columns * r];
            if (k < 4 && tileRects.count(kindNames[k]))
                blit(out, tiles, tileRects.at(kindNames[k]), c * 16 - ox, r * 16 - oy, false);
        }
    auto drawSprite = [&](const std::string& name, float x, float y, bool mirror) {
        if (!spriteRects.count(name)) return;
        const Rect r = spriteRects.at(name);
        blit(out, sprites, r, static_cast<int>(std::lround(x - (r.x1 - r.x0) / 2.f)) - ox,
             static_cast<int>(std::lround(y - (r.y1 - r.y0) / 2.f)) - oy, mirror);
    };
    for (const Entity& e : level.entities)
        drawSprite(e.type == 6 ? "Hatman" : "Stink", e.x, e.y, e.x >= level.startX);
    drawSprite("Jane", level.startX, level.startY, false);
    for (std::size_t i = 0; i < path.size(); i += 3) {
        const int px = static_cast<int>(path[i].x) - ox, py = static_cast<int>(path[i].y + halfH - 1) - oy;
        if (px >= 0 && py >= 0 && px < static_cast<int>(out.getSize().x) && py < static_cast<int>(out.getSize().y))
            out.setPixel(px, py, sf::Color(230, 30, 60));
    }
    return out.saveToFile(outPath);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: check_level <Level.lvl> [<asset folder> <preview.png>]\n";
        return 2;
    }
    Level level;
    if (!readLevel(argv[1], level)) return 1;
    printJumpReach();
    std::cout << "start (" << level.startX << ", " << level.startY << ")\n";
    for (const Entity& e : level.entities)
        std::cout << (e.type == 6 ? "hatman" : e.type == 4 ? "stink" : "entity") << " (" << e.x << ", " << e.y
                  << ")\n";
    const std::vector<int> moves = findRoute(level);
    const std::vector<Body> path = replay(level, moves);
    if (argc == 4 && !drawPreview(level, path, argv[2], argv[3])) std::cerr << "no preview written\n";
    if (moves.empty()) {
        std::cerr << "no route from the start to a Win tile\n";
        return 1;
    }
    const Body& end = path.back();
    std::cout << "route: " << moves.size() * framesPerMove * dt << " s of play, ends at (" << end.x << ", "
              << end.y << ")\n";
    return 0;
}
