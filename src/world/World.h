#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "world/LevelGeometry.h"
#include "world/TileGrid.h"
#include "world/WorldEvent.h"

class Entity;
class EntityLooks;
class EPlayer;
struct PlayInput;

// What the entities of a level live in and talk to: the tile map, the entity list with its
// deferred removals, the player, the camera and the request to end play. Whoever shows the
// world (the playing state) derives from it and lends it the factory of the entities'
// looks; without one the world is headless (tools, tests, the route search) and steps
// exactly as a shown one: looks are only told what the simulation decided.
class World {
public:
    // An empty level of LevelColumns x LevelRows, no entities, camera at (0, 0).
    World();
    // Deletes every entity still held, each once.
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The kind of the tile under world position (x, y); TileEmpty outside the level.
    std::uint8_t getTileAt(float x, float y) const;
    // Stores `kind` (its low byte) in the tile under (x, y); nothing outside the level.
    void setTileAt(float x, float y, int kind);

    // Appends a new entity to the walk; the world owns it from now on. An entity spawned
    // during the update walk is updated in the same walk.
    void spawn(Entity* entity);
    // Queues an entity for removal: it stays in the walk until the end of the update, then
    // is taken out and deleted. Queuing one twice deletes it once.
    void retire(Entity* entity);
    // Updates every entity in list order by `seconds` on the step's input record; entities
    // spawned during the walk are reached in the same walk, retired ones stay in it until
    // flushPendingRemoval.
    void updateEntities(float seconds, const PlayInput& input);
    // The end of every update, whether the entities moved or not: flushPendingRemoval. The
    // camera keeps its fractions; only drawing rounds it (shownCamera).
    void endUpdate();
    // One update of play: updateEntities, then endUpdate. A headless run of the world makes
    // exactly the updates the playing state makes when it is neither paused nor editing.
    void advance(float seconds, const PlayInput& input);
    // The camera where following the player will keep it (at a level's start); none
    // without a player.
    void restCameraOnPlayer();
    // Puts a new entity at `index` of the walk (at its end when past it); the world owns it
    // from now on. For editing between updates: never during the walk.
    void insertEntity(std::size_t index, Entity* entity);
    // Takes the entity out of the walk and deletes it at once. For editing between updates:
    // during the walk an entity must be retired instead. The player is never removed so.
    void removeNow(Entity* entity);
    // Moves the player (when there is one) to p, world pixels, box centre.
    void movePlayer(glm::vec2 p);

    // Play is over (a win or a death); the playing state decides what follows.
    void requestEnd() { quitRequested = true; }
    // Something a player should hear happened at `where`; whoever shows the world takes the
    // events after each update.
    void report(WorldEvent::Kind kind, glm::vec2 where) { events.push_back({kind, where}); }

    // Jane touched the checkpoint in `cell` (whole cells), standing at `where`: it becomes the
    // last one touched, and its flag rises, heard once, unless it is up already.
    void touchCheckpoint(glm::ivec2 cell, glm::vec2 where);
    // The level starts: no checkpoint touched, every flag down.
    void resetCheckpoints();

    // The camera as drawn: each coordinate rounded to a whole world pixel, halves away from
    // zero, so tiles and sprites land on whole pixels.
    glm::vec2 shownCamera() const { return {std::round(camera.x), std::round(camera.y)}; }

    // Deletes each queued entity once, after taking it out of `entities`.
    void flushPendingRemoval();
    // Deletes every entity, queued or not, each once; the lists end empty, `player` null.
    void deleteEntities();

    // Owned. Every live entity, the player first, updated in list order; entities may be
    // appended during the update walk and are reached in the same walk.
    std::vector<Entity*> entities;
    EPlayer* player = nullptr;  // also entities[0]; owned through `entities`
    // Entities to take out of `entities` and delete at the end of the update; an entity
    // queued more than once is deleted once.
    std::vector<Entity*> pendingRemoval;
    // Borrowed: makes the looks of entities constructed from now on; null makes none. Set
    // before the first entity and kept while any lives.
    EntityLooks* looks = nullptr;
    TileGrid tileMap;  // LevelColumns x LevelRows
    // World position of the window's top-left corner. It keeps its fractions, so that
    // small moves add up; the world is drawn at shownCamera().
    glm::vec2 camera{0.f, 0.f};
    float cameraLead = 0.f;  // world pixels the view leads the player (CameraFollow)
    // The cell of the checkpoint Jane touched last since the level's start, where play may
    // start her again; none before she touches one.
    std::optional<glm::ivec2> lastCheckpoint;
    // Every checkpoint she has touched since the level's start, in the order she first did:
    // their flags stay up.
    std::vector<glm::ivec2> raisedCheckpoints;
    bool quitRequested = false;  // play is over: won, died or quit
    // Reported since the shower last cleared the list; keeps its room, so a steady step
    // does not allocate.
    std::vector<WorldEvent> events;

protected:
    bool walking = false;  // updateEntities is running: the walk's list must not shrink
};
