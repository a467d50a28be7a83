#pragma once
// The layout checks `retinue check` makes on a level scene that reads cleanly: the scene is
// started and its pieces read as a player meets them (app/track_view.h).
//
//   track-hole       a stretch of track with no ground that no bridge, jump or swing crosses
//   off-track        a piece that does not stand on the track
//   finale-count     a level ("Level..." scene) without exactly one finale (boss fight or
//                    pyramid finish)
//   gates-too-close  two gates side by side that one lane of the queen meets both of
//   piece-incomplete a wall or bridge without a part it needs (app/piece_parts_check.h)
//
// Each message reads `FILE: PLACE: what was found; expected ... [id]`.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// Nothing for a scene without a queen (the start scene, samples).
std::vector<std::string> layoutProblems(const std::filesystem::path& sceneFile, const std::filesystem::path& contentDir);

}  // namespace app
