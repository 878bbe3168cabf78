/*
 * Turns the objects of a map's "entities" group into the level's player position and record list.
 * readEntities takes an object's centre from positionOf and its kind from typeOf, then stores it
 * as the player or a record, or adds a problem and goes on, so one run can report several
 * mistakes. Custom properties are looked up through propertyOf, which the map reader uses too. The
 * level may be partly filled when problems were added, so a caller has to look at the report
 * before using it.
 */
#include "app/level/TmxObjects.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

#include "app/level/TmxNames.h"
#include "app/level/TmxText.h"

namespace tmx {

namespace {

std::string nameOf(const pugi::xml_node& object) {
    return std::string("object ") + object.attribute("id").as_string("without id");
}

// A coordinate Tiled may have rounded: the whole one from the "exact" property while the
// attribute is that one rounded as Tiled rounds it (the object has not been moved), else
// the attribute's (which, unrounded, is the exact one anyway).
double unrounded(double attribute, double exactText) {
    // Converting a double beyond float's range is undefined, so such a value skips the comparison
    // and the attribute stands.
    constexpr double Largest = std::numeric_limits<float>::max();
    if (std::abs(attribute) > Largest || std::abs(exactText) > Largest) return attribute;  // no float
    const float kept = static_cast<float>(attribute), exact = static_cast<float>(exactText);
    // An exact 1234.5678 is "1234.57" at six digits. An attribute of 1234.57 matches that and
    // gives way to the whole value; 1240 does not, so the object was moved and the attribute wins.
    if (kept == static_cast<float>(*parseNumber(floatText6(exact)))) return exact;
    return attribute;
}

// The entity's centre: a point's place, a tile object's middle (its origin is the bottom
// left), a rectangle's or ellipse's middle.
std::optional<glm::dvec2> positionOf(const pugi::xml_node& object, std::string& why) {
    // A missing attribute counts as 0, as for a point without a size. Text that is no number puts
    // its name in `why`; if several fail, the last one read is named.
    const auto number = [&](const char* name) -> std::optional<double> {
        const pugi::xml_attribute attribute = object.attribute(name);
        if (!attribute) return 0.0;
        const auto value = parseNumber(attribute.value());
        if (!value) why = std::string(name) + " is not a number";
        return value;
    };
    const auto x = number("x"), y = number("y"), width = number("width"), height = number("height");
    if (!x || !y || !width || !height) return std::nullopt;
    glm::dvec2 at{*x, *y};
    // The exact pair replaces the object's origin, so this must come before half the size is
    // added. The axes are judged separately: an object moved sideways keeps its exact y.
    if (const auto exact = propertyOf(object, ExactProperty)) {
        std::istringstream words(*exact);
        std::string ex, ey;
        words >> ex >> ey;
        const auto px = parseNumber(ex), py = parseNumber(ey);
        if (px && py) at = {unrounded(at.x, *px), unrounded(at.y, *py)};
    }
    // A 16 x 16 tile object at (32, 48) has its centre at (40, 40), since y grows downwards.
    if (object.attribute("gid")) return glm::dvec2{at.x + *width / 2, at.y - *height / 2};
    if (object.child("point") || object.child("polygon") || object.child("polyline")) return at;
    return glm::dvec2{at.x + *width / 2, at.y + *height / 2};
}

// The first non-empty attribute wins, so a name counts just for an object with neither class nor
// type.
std::string typeOf(const pugi::xml_node& object) {
    for (const char* attribute : {"class", "type", "name"})
        if (*object.attribute(attribute).value()) return object.attribute(attribute).value();
    return {};
}

}  // namespace

std::optional<std::string> propertyOf(const pugi::xml_node& owner, const char* name) {
    for (const pugi::xml_node& property : owner.child("properties").children("property")) {
        if (std::string(property.attribute("name").value()) != name) continue;
        if (property.attribute("value")) return std::string(property.attribute("value").value());
        return std::string(property.text().get());  // multi-line strings are the element's text
    }
    return std::nullopt;
}

void readEntities(const pugi::xml_node& group, LevelFile& level, Report& report) {
    const auto objects = group.children("object");
    // Counted before the loop, so an oversized group adds one problem and no records.
    if (static_cast<std::size_t>(std::distance(objects.begin(), objects.end())) > MaxObjects) {
        report.problems.push_back("more than " + std::to_string(MaxObjects) + " objects in \"" + EntityLayer +
                                  "\"");
        return;
    }
    std::vector<std::string> players;
    level.records.clear();
    for (const pugi::xml_node& object : group.children("object")) {
        const std::string type = typeOf(object);
        std::string why;
        const auto at = positionOf(object, why);
        if (!at) {
            report.problems.push_back(nameOf(object) + ": " + why);
            continue;
        }
        // The edges themselves count as inside. Negating the whole test also turns away a NaN, for
        // which the comparisons are false.
        if (!(at->x >= 0 && at->x <= LevelWidth && at->y >= 0 && at->y <= LevelHeight)) {
            std::ostringstream where;
            where << nameOf(object) << " (" << (type.empty() ? "untyped" : type) << ") at (" << at->x << ", "
                  << at->y << ") is outside the level (" << LevelWidth << " x " << LevelHeight << " pixels)";
            report.problems.push_back(where.str());
            continue;
        }
        const glm::vec2 position{static_cast<float>(at->x), static_cast<float>(at->y)};
        if (type == PlayerName) {
            players.push_back(object.attribute("id").as_string("?"));
            // The first player sets the position; later ones are just collected so that the
            // problem after the loop can list their ids.
            if (players.size() == 1) level.player = position;
            continue;
        }
        // Held in 64 bits so that the range check below sees an id too large for a record before
        // it is narrowed.
        std::optional<std::int64_t> typeId;
        for (const EntityName& known : EntityNames)
            if (type == known.name) typeId = known.typeId;
        if (type == OtherName) {
            // A missing property becomes empty text, which parseInteger refuses, so it ends in the
            // same problem as a bad value.
            typeId = parseInteger(propertyOf(object, TypeIdProperty).value_or(""));
            if (!typeId || *typeId < INT32_MIN || *typeId > INT32_MAX) {
                report.problems.push_back(nameOf(object) + ": an Entity needs an int property \"" +
                                          TypeIdProperty + "\"");
                continue;
            }
        }
        if (!typeId) {
            std::string names = PlayerName;
            for (const EntityName& known : EntityNames) names += std::string(", ") + known.name;
            report.problems.push_back(nameOf(object) + " is " +
                                      (type.empty() ? std::string("untyped") : "a \"" + type + "\"") +
                                      "; an entity is one of " + names + " or " + OtherName);
            continue;
        }
        level.records.push_back({static_cast<std::int32_t>(*typeId), position});
    }
    if (players.empty()) {
        report.problems.push_back(std::string("no ") + PlayerName + " object in \"" + EntityLayer + "\"");
    } else if (players.size() > 1) {
        std::string ids;
        for (const std::string& id : players) ids += (ids.empty() ? "" : ", ") + id;
        report.problems.push_back(std::to_string(players.size()) + " " + PlayerName + " objects (ids " + ids +
                                  "); a level has one");
    }
}

}  // namespace tmx
