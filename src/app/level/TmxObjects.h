#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "app/level/LevelFile.h"
#include "app/level/TmxMap.h"

namespace tmx {

// The value of the custom property `name` of a map, layer or object, if it has one.
std::optional<std::string> propertyOf(const pugi::xml_node& owner, const char* name);

// The objects of the "entities" group as the level's player and records, in the group's
// order; a problem for each object that is not an entity or lies outside the level, and
// unless there is exactly one player.
void readEntities(const pugi::xml_node& group, LevelFile& level, Report& report);

}  // namespace tmx
