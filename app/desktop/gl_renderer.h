#pragma once
// Draws a Picture with OpenGL 3.3 core: primitives in batches (one draw call per shape and
// batch of up to a few thousand instances, opaque ones first, see-through ones after the
// sky), ribbons, labels and the screen layer. Needs a current GL context for its whole life.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/figure_detail.h"
#include "app/desktop/font_atlas.h"
#include "app/desktop/gl_program.h"
#include "app/desktop/instance_texture.h"
#include "app/desktop/picture.h"

namespace app::gfx {

struct DrawStats {
    int drawCalls = 0;
    int solidDrawCalls = 0;   // instanced primitives, figures included
    int figureDrawCalls = 0;  // the opaque characters' share of those
    std::size_t instances = 0;
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False with `error` set when a program does not build or the font is missing.
    bool init(const std::string& fontFile, std::string& error);
    // Clears the bound framebuffer and hands that to the driver at once, so that a software
    // rasteriser clears while the caller reads the scene. Optional: draw() clears otherwise.
    void startFrame(int width, int height);
    // Draws into the bound framebuffer of `width` x `height` pixels. Reorders the instances of
    // `picture` (see-through ones last).
    void draw(Picture& picture, int width, int height);
    const DrawStats& stats() const { return stats_; }
    FigureDetail& figureDetail() { return figureDetail_; }
    const FontAtlas& font() const { return font_; }

private:
    struct ShapeMesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indicesPerCopy = 0, verticesPerCopy = 0;
        std::size_t copies = 0;  // instances one draw call can take
    };
    struct FlatVertex {
        float pos[3];
        float uvMode[3];
        float color[4];
    };

    void buildMeshes();
    void drawBatches(Shape shape, std::size_t first, std::size_t count);
    void setSolidUniforms(const Picture& picture, const Mat4& viewProj);
    void drawFigures(const std::vector<FigureLook>& figures);
    void drawSolids(Picture& picture, const Mat4& viewProj, int width, int height);
    void drawSky(const Picture& picture, const Mat4& viewProj);
    void drawFlat(const Mat4& matrix, bool depthTest);
    void addRibbon(const Ribbon& r, pf::Vec3 eye);
    void addLabel(const WorldLabel& label, pf::Vec3 right, pf::Vec3 up, pf::Vec3 eye);
    void addScreenItem(const ScreenItem& item);
    void addQuad(const pf::Vec3 corners[4], const float uv[4], bool textured, pf::Color c);
    void addText(std::string_view text, float pixels, pf::Vec3 origin, pf::Vec3 right, pf::Vec3 down,
                 pf::Color c);

    GlProgram solid_, limb_, flat_, sky_;
    std::array<ShapeMesh, kShapeCount> meshes_{};
    GLuint flatVao_ = 0, flatBuffer_ = 0, skyVao_ = 0, fontTexture_ = 0;
    InstanceTexture instances_, figureTexture_;
    std::size_t flatCapacity_ = 0;
    std::vector<SolidInstance> ordered_;  // this frame's instances: shapes' opaque, then see-through
    std::vector<SolidInstance> figureParts_;  // the chunk of figures being posed
    bool frameStarted_ = false;
    FigureDetail figureDetail_;
    FontAtlas font_;
    std::vector<FlatVertex> flatVertices_;
    std::vector<GlyphQuad> glyphs_;
    DrawStats stats_;
};

// Inverse of a general 4x4 matrix (the view-projection, for the sky's rays).
Mat4 inverse(const Mat4& m);

}  // namespace app::gfx
