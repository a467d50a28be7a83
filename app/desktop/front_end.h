#pragma once
// What `play` and `shot` share: the renderer and the scene painter drawing a session's frames.
#include <memory>

#include "app/desktop/gl_renderer.h"
#include "app/desktop/scene_painter.h"

namespace app {

class FrontEnd {
public:
    // Needs a current GL context; false with `error` set when the renderer cannot start.
    bool init(std::string& error) { return renderer_.init(RETINUE_FONT_FILE, error); }

    // Reads the scene and draws it into the bound framebuffer; the target is being cleared
    // meanwhile. `overlay` goes on top of the scene's own screen layer.
    void draw(pf::Engine& engine, int width, int height, float realSeconds,
              const std::vector<gfx::ScreenItem>& overlay = {}) {
        renderer_.startFrame(width, height);
        painter_.paint(engine, picture_, width, height, realSeconds);
        picture_.screen.insert(picture_.screen.end(), overlay.begin(), overlay.end());
        renderer_.draw(picture_, width, height);
    }
    gfx::GlRenderer& renderer() { return renderer_; }
    gfx::Picture& picture() { return picture_; }
    ScenePainter& painter() { return painter_; }

private:
    gfx::GlRenderer renderer_;
    ScenePainter painter_;
    gfx::Picture picture_;
};

}  // namespace app
