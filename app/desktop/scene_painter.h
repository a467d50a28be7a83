#pragma once
// Reads what the scene shows this frame into a Picture: every active object's look (shapes and
// posed figures), labels, particle bursts, trails, the live camera and the screen layer. Only
// reads the scene; keeps the blending camera between frames.
#include <vector>

#include "app/desktop/figure_poser.h"
#include "app/desktop/picture.h"
#include "platform/camera/camera_rig.h"

namespace pf {
class Engine;
class SceneObject;
}  // namespace pf

namespace app {

struct ObjectLooks;  // the looks one object carries

class ScenePainter {
public:
    bool surroundings = true;  // the water, posts and islets around the track (surroundings.h)

    // `realSeconds` is the real time since the last paint (the camera blend runs on it).
    void paint(pf::Engine& engine, gfx::Picture& out, int width, int height, float realSeconds);
    // Only moves the camera on (frames that are not drawn still blend it).
    void followCamera(pf::Engine& engine, float realSeconds);
    // A scene loaded anew is seen from its own camera at once, not blended from the last one.
    void resetCamera() { rig_ = {}; }
    int figuresPainted() const { return int(figureOrder_.size()); }  // in view, last paint

private:
    void visit(pf::SceneObject& obj, gfx::Picture& out);
    void addLook(const pf::SceneObject& obj, const ObjectLooks& looks, gfx::Picture& out);
    void addScreen(const ObjectLooks& looks, gfx::Picture& out);
    void poseFiguresNearFirst(gfx::Picture& out);

    pf::CameraRig rig_;
    std::vector<pf::SceneObject*> roots_;
    std::vector<gfx::FigureLook> figureLooks_;
    gfx::PoseTable poses_;
    std::vector<std::pair<float, std::size_t>> figureOrder_;
    int width_ = 0, height_ = 0;
    double now_ = 0;
};

}  // namespace app
