/*
 * Opens an SDL window with a current OpenGL context, and provides a framebuffer that can be drawn
 * into and read back without showing anything. The offscreen driver has to be chosen before the
 * first open, because SDL reads SDL_VIDEODRIVER when its video subsystem starts. An offscreen
 * target issues GL calls in both its constructor and its destructor, so it must be made after the
 * window and destroyed before it.
 */
#include "app/desktop/gl_window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace app::gfx {

bool displayAvailable() {
    // Only the environment is looked at, no connection is tried; a variable set to an empty string
    // counts as no display.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void preferOffscreenVideoWhenHeadless() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((chosen && *chosen) || displayAvailable()) return;
    // The last argument overwrites: the variable may exist but be empty, which the check above
    // takes as no choice made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

std::unique_ptr<GlWindow> GlWindow::open(const Options& o, std::string& error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video device: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN) : SDL_WINDOW_HIDDEN;
    // Owned from here on, so each early return below also releases whatever was already created.
    std::unique_ptr<GlWindow> w(new GlWindow);
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // epoxy reports major * 10 + minor for the current context, so 3.3 gives 33; asking needs the
    // context made current first.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    // A visible window waits for vertical sync on each swap; a hidden one has no display to pace
    // it and swaps at once.
    SDL_GL_SetSwapInterval(o.visible ? 1 : 0);
    return w;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was created for; either is null when open failed
    // partway.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlWindow::present() { SDL_GL_SwapWindow(window_); }

bool GlWindow::setFullscreen(bool on) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

std::string GlWindow::rendererName() const {
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "unknown";
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status is read while this framebuffer is still bound, and it stays bound after
    // construction.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &fbo_);
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

// GL returns the bottom row first, so rows are copied in reverse: with a height of 4, output row 0
// comes from GL row 3. The target is left bound afterwards.
std::vector<unsigned char> OffscreenTarget::readPixels() const {
    const std::size_t row = std::size_t(width_) * 4;
    std::vector<unsigned char> bottomUp(row * std::size_t(height_)), topDown(bottomUp.size());
    bind();
    // Rows are packed without padding whatever alignment was set earlier, so the data fits row *
    // height bytes exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[std::size_t(y) * row], &bottomUp[std::size_t(height_ - 1 - y) * row], row);
    return topDown;
}

}  // namespace app::gfx
