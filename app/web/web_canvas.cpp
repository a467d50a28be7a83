/*
 * Creates the WebGL 2 context on the page's canvas and matches the drawing buffer to the laid-out
 * size. open calls fit once the context is current, so a returned canvas already has its size and
 * scales; later layout changes need another fit.
 */
#include "app/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace app::web {
namespace {

constexpr double kHighestPixelRatio = 2;

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::open(const char* selector, std::string& error) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;  // a software rasteriser pays for every sample
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &a);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector));
    canvas->fit();
    return canvas;
}

void WebCanvas::fit() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(selector_.c_str(), &cssW, &cssH);
    // 400 CSS pixels at ratio 3 give a buffer 800 wide.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kHighestPixelRatio);
    const int w = std::max(1, int(std::lround(cssW * ratio))), h = std::max(1, int(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it, even to the same size.
    if (w != width_ || h != height_) emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    width_ = w;
    height_ = h;
    // Taken from the rounded size; the floor of 1 avoids dividing by zero when the canvas has no
    // size.
    scaleX_ = float(w / std::max(cssW, 1.0));
    scaleY_ = float(h / std::max(cssH, 1.0));
}

}  // namespace app::web
