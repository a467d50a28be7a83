#pragma once
// Per-instance data the vertex shaders read texel by texel (RGBA32F), refilled every frame.
// On the desktop a buffer texture. OpenGL ES 3.0 (WebGL 2) has none: there it is a 2D texture
// kWidth texels wide, filled row by row, which the shaders' dialect addresses by column and row.
#include <cstddef>

#include "app/desktop/gl_api.h"

namespace app::gfx {

class InstanceTexture {
public:
    static constexpr std::size_t kWidth = 1024;  // the browser layout's row length (see shader_dialect.h)
    static constexpr std::size_t kTexelBytes = 4 * sizeof(float);

    InstanceTexture() = default;
    ~InstanceTexture();
    InstanceTexture(const InstanceTexture&) = delete;
    InstanceTexture& operator=(const InstanceTexture&) = delete;

    void create();  // needs a current context
    // Fresh storage for at least `texels` texels: whatever the last frame's draws still read is
    // left to them, and the contents are undefined until written.
    void reserve(std::size_t texels);
    void write(std::size_t firstTexel, const void* texels, std::size_t count);
    // Binds it to texture unit `unit` for the shaders' `uInstances`; nothing when never reserved.
    void bind(unsigned unit) const;

private:
    GLuint buffer_ = 0, texture_ = 0;
    std::size_t capacity_ = 0;  // texels
};

}  // namespace app::gfx
