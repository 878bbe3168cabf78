#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "render/Vertex.h"

// Model meshes are text: lines split at line feeds; a line exactly one character long (a
// lone carriage return, a single digit) or starting with '#' is skipped; every other line
// is split at spaces and each piece read as a number the way atof reads it. All numbers
// form one stream, ten per vertex: position x y z, texture u v layer, colour r g b a.
// Every three vertices make a triangle whose corners share the normal of its
// counter-clockwise winding. Numbers short of a vertex and vertices short of a triangle
// are ignored.

// Replaces `triangles` with the mesh in `text` and returns how many numbers it held.
// A degenerate triangle (no area, or coordinates too large to give a direction) gets the
// normal (0, 0, 0) rather than NaNs.
std::size_t parseModelMesh(std::string_view text, std::vector<Triangle>& triangles);

// Reads the whole file at `path` and parses it as above. A missing file, or one that cannot
// be opened, gives an empty mesh; nothing is created on disk.
std::size_t loadModelMesh(const std::string& path, std::vector<Triangle>& triangles);
