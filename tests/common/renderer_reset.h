#pragma once

// Returns the global renderer's CPU side to one known state, between cases that share a
// process: no registered elements, hooks, queued deletions or collected triangles; no
// button down and the cursor off the window; identity transforms; white draw colour;
// batching off with slot 0 counted as bound (so white untextured drawing makes no GL call);
// an 800 x 640 layout. Touches no GL object: a GL fixture sets its context up afterwards.
void resetRenderer();
