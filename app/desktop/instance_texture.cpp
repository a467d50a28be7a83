/*
 * Keeps per-instance texels on the GPU, in a buffer texture on the desktop and in a 2D float
 * texture under Emscripten. After create, a fill calls reserve first and then write, since write
 * needs storage to exist and the desktop reserve discards the old contents. capacity_ counts
 * texels in both variants and never shrinks; while it is zero, bind does nothing.
 */
#include "app/desktop/instance_texture.h"

#include <algorithm>

#include "app/desktop/texel_rows.h"

namespace app::gfx {

InstanceTexture::~InstanceTexture() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

#ifndef __EMSCRIPTEN__

void InstanceTexture::create() {
    glGenBuffers(1, &buffer_);
    glGenTextures(1, &texture_);
}

void InstanceTexture::reserve(std::size_t texels) {
    if (texels == 0) return;
    // At least doubles when it grows: from 100, a request for 120 gives 200 and one for 250 gives
    // 250.
    if (texels > capacity_) capacity_ = std::max(texels, capacity_ * 2);
    glBindBuffer(GL_TEXTURE_BUFFER, buffer_);
    // Respecifying (orphaning) lets the driver hand out fresh storage while the last frame still reads the old.
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(capacity_ * kTexelBytes), nullptr, GL_STREAM_DRAW);
}

void InstanceTexture::write(std::size_t firstTexel, const void* texels, std::size_t count) {
    if (count == 0) return;
    glBindBuffer(GL_TEXTURE_BUFFER, buffer_);
    glBufferSubData(GL_TEXTURE_BUFFER, GLintptr(firstTexel * kTexelBytes), GLsizeiptr(count * kTexelBytes), texels);
}

void InstanceTexture::bind(unsigned unit) const {
    if (capacity_ == 0) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_BUFFER, texture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, buffer_);
}

#else

void InstanceTexture::create() { glGenTextures(1, &texture_); }

void InstanceTexture::reserve(std::size_t texels) {
    if (texels <= capacity_) return;  // sub-image writes are ordered after the draws that read before them
    const std::size_t wanted = std::max(texels, capacity_ * 2);
    // Rounded up to whole rows, as a texture has no partial ones: 1500 texels become 2048, which
    // is two rows of 1024.
    capacity_ = (wanted + kWidth - 1) / kWidth * kWidth;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(kWidth), GLsizei(capacity_ / kWidth), 0, GL_RGBA, GL_FLOAT,
                 nullptr);
    // Float textures cannot be filtered; texelFetch ignores filters but the texture must be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void InstanceTexture::write(std::size_t firstTexel, const void* texels, std::size_t count) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    const auto* bytes = static_cast<const unsigned char*>(texels);
    // A run that crosses a row end is not one rectangle: 100 texels from texel 1000 fill the last
    // 24 of row 0 and the first 76 of row 1.
    for (const TexelRect& r : texelRows(firstTexel, count, kWidth)) {
        if (r.width == 0) break;
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.rows), GL_RGBA, GL_FLOAT,
                        bytes);
        // The source is tightly packed, so the next rectangle's data starts right after this
        // one's.
        bytes += r.width * r.rows * kTexelBytes;
    }
}

void InstanceTexture::bind(unsigned unit) const {
    if (capacity_ == 0) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

#endif

}  // namespace app::gfx
