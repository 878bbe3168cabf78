#pragma once

#include <GL/glew.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "render/Vertex.h"
#include "ui/GElement.h"

// A triangle mesh drawn from its own vertex buffer with one draw call, placed by `position`
// and turned by `orientation` through the shaders' "transMatrix" and "rotMatrix" rather than
// by the batcher. The mesh is uploaded at the first draw (or pick) after each load.
class GModel : public GElement {
public:
    // Generates a buffer name of its own, deleted with the model: needs a current GL
    // context from construction to destruction.
    GModel();
    // Draws from `buffer`, a name made (and possibly shared) elsewhere and deleted there.
    explicit GModel(GLuint buffer);
    ~GModel() override;

    // Replaces the mesh with the one in the file at `path` (see ModelMesh.h) and prints how
    // many numbers it held. A missing file, or one without a complete triangle, leaves the
    // model empty: it then draws nothing.
    void load(const std::string& path);
    // The farthest vertex from the model's origin; 0 for an empty (or released) mesh.
    float radius() const;

    // Binds texSlot when it is a slot, sets the colour, then the shape. No children.
    void draw(GHandler& handler) override;
    // The mesh in the renderer's current colour, in one draw call of its own.
    void drawShape(GHandler& handler) override;

    GLuint vertexBuffer = 0;  // deleted with the model only when the model made it
    bool uploaded = false;    // the current triangles are in vertexBuffer
    std::vector<Triangle> triangles;
    int uploadedCount = 0;                      // triangles in vertexBuffer
    bool releaseAfterUpload = false;            // drop `triangles` once uploaded
    glm::quat orientation{1.f, 0.f, 0.f, 0.f};  // w, x, y, z: no rotation
    int texSlot = -1;                           // -1: untextured

private:
    void upload();

    bool ownsBuffer = false;
};
