#pragma once
// The page's canvas with a WebGL 2 context, current from opening on: the browser's side of
// what gfx::GlWindow is on the desktop. Its drawing buffer follows the canvas's size on the
// page times the screen's pixel ratio (at most 2: sharper costs fill rate for little).
#include <memory>
#include <string>

namespace app::web {

class WebCanvas {
public:
    // nullptr with `error` set when the browser gives no WebGL 2 context.
    static std::unique_ptr<WebCanvas> open(const char* selector, std::string& error);

    // Sizes the drawing buffer to the canvas as the page lays it out now.
    void fit();
    int width() const { return width_; }
    int height() const { return height_; }
    // Drawing-buffer pixels per CSS pixel, the unit of the page's pointer events.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

private:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
    std::string selector_;
    int width_ = 0, height_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace app::web
