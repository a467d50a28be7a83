#pragma once
// What lies around the track, drawn by the front end alone (no scene object, nothing for the
// game to know): the sea under the track (drawn with the sky, Picture::water), and rows of
// posts and islets with trees standing in it along both sides, fixed in the world so that they
// stream past and show the speed. Only the stretch the camera can see is added, about a
// hundred primitives a frame.
#include "app/desktop/picture.h"

namespace app {

// Tracks run along +z, centred on x = 0, at most 2 * kTrackHalfWidth wide (app/track_view.h).
void addSurroundings(const gfx::CameraView& camera, gfx::Picture& out);

}  // namespace app
