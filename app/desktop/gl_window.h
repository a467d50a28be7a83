#pragma once
// An SDL2 window with an OpenGL 3.3 core context. Visible for play; hidden (SDL's offscreen
// driver through EGL when there is no display) for shots and benchmarks, which draw into an
// offscreen framebuffer of their own size.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace app::gfx {

class GlWindow {
public:
    struct Options {
        int width = 540, height = 960;
        bool visible = true;
        std::string title = "Retinue";
    };
    // nullptr with `error` set when no window or no GL 3.3 context can be made.
    static std::unique_ptr<GlWindow> open(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    void drawableSize(int& w, int& h) const;
    void present();
    // Full screen on the desktop's own resolution, or back to the window; false if refused.
    bool setFullscreen(bool on);
    std::string rendererName() const;

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// True when a windowing system is reachable from here (X11 or Wayland).
bool displayAvailable();
// For hidden windows: picks SDL's offscreen driver when there is no display, unless the caller
// chose a driver already.
void preferOffscreenVideoWhenHeadless();

// A colour + depth framebuffer object to draw a shot into, read back top row first as RGBA.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool complete() const { return complete_; }
    void bind() const;
    std::vector<unsigned char> readPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace app::gfx
