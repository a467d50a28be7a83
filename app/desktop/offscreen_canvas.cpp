/*
 * Joins a hidden window, a renderer and a framebuffer in one object; they are created in that
 * order because the later two need the window's context, and the members are destroyed in reverse.
 */
#include "app/desktop/offscreen_canvas.h"

#include <epoxy/gl.h>

namespace app::gfx {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height, std::string& error) {
    preferOffscreenVideoWhenHeadless();
    std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas);
    // The window's 64 x 64 size does not limit the picture, since draw() binds the target first.
    c->window_ = GlWindow::open({64, 64, false, "Retinue shot"}, error);
    if (!c->window_) return nullptr;
    c->renderer_ = std::make_unique<GlRenderer>();
    if (!c->renderer_->init(RETINUE_FONT_FILE, error)) return nullptr;
    c->target_ = std::make_unique<OffscreenTarget>(width, height);
    if (!c->target_->complete()) {
        error = "cannot make an offscreen framebuffer of that size";
        return nullptr;
    }
    return c;
}

void OffscreenCanvas::draw(Picture& picture) {
    target_->bind();
    renderer_->draw(picture, target_->width(), target_->height());
}

void OffscreenCanvas::finish() { glFinish(); }

}  // namespace app::gfx
