#pragma once
// Everything needed to draw pictures without a visible window: a hidden GL window, the
// renderer and a framebuffer of the requested size. Used by `retinue shot`, its tests and the
// render benchmark.
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/gl_renderer.h"
#include "app/desktop/gl_window.h"

namespace app::gfx {

class OffscreenCanvas {
public:
    // nullptr with `error` set when no GL 3.3 context can be made here.
    static std::unique_ptr<OffscreenCanvas> create(int width, int height, std::string& error);

    void draw(Picture& picture);
    void finish();  // waits for the GPU (the software rasteriser's threads) to complete the frame
    std::vector<unsigned char> readPixels() const { return target_->readPixels(); }
    GlRenderer& renderer() { return *renderer_; }
    int width() const { return target_->width(); }
    int height() const { return target_->height(); }
    std::string rendererName() const { return window_->rendererName(); }

private:
    OffscreenCanvas() = default;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace app::gfx
