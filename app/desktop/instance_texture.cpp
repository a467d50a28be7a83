#include "app/desktop/instance_texture.h"

#include <algorithm>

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
    capacity_ = (wanted + kWidth - 1) / kWidth * kWidth;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, GLsizei(kWidth), GLsizei(capacity_ / kWidth), 0, GL_RGBA, GL_FLOAT,
                 nullptr);
    // Float textures cannot be filtered; texelFetch ignores filters but the texture must be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// At most three uploads: the rest of the first row, the whole rows, the start of the last row.
void InstanceTexture::write(std::size_t firstTexel, const void* texels, std::size_t count) {
    if (count == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    const auto* bytes = static_cast<const unsigned char*>(texels);
    auto upload = [&](std::size_t at, std::size_t width, std::size_t rows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(at % kWidth), GLint(at / kWidth), GLsizei(width), GLsizei(rows),
                        GL_RGBA, GL_FLOAT, bytes);
        bytes += width * rows * kTexelBytes;
    };
    std::size_t at = firstTexel, left = count;
    if (const std::size_t head = std::min(left, (kWidth - at % kWidth) % kWidth); head > 0) {
        upload(at, head, 1);
        at += head;
        left -= head;
    }
    if (const std::size_t rows = left / kWidth; rows > 0) {
        upload(at, kWidth, rows);
        at += rows * kWidth;
        left -= rows * kWidth;
    }
    if (left > 0) upload(at, left, 1);
}

void InstanceTexture::bind(unsigned unit) const {
    if (capacity_ == 0) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

#endif

}  // namespace app::gfx
