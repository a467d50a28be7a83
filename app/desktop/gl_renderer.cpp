/*
 * Turns a Picture into GL draw calls, in an order that depth and blending rely on: opaque solids,
 * figures, sky, see-through solids, ribbons with labels, then the screen layer. Solids and figure
 * parts travel as records in instance textures, and the meshes are stored many times over in one
 * buffer so that a plain indexed draw covers many instances. Ribbons, text and screen shapes all
 * become quads in flatVertices_ and go through one small program. init() must succeed before
 * drawing; startFrame() may run early to clear, otherwise draw() does it.
 */
#include "app/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/desktop/figure_poser.h"
#include "app/desktop/meshes.h"
#include "app/desktop/shader_sources.h"

namespace app::gfx {
namespace {

// Thin until well past the middle of the visible track, so gates and saws at its far end keep
// their colours; thick at the far plane, where the water meets the sky's horizon.
constexpr float kFogStart = 150, kFogEnd = 400;
// Opaque characters go in up to this many draw calls of at least this many figures each.
constexpr std::size_t kFigureChunks = 8, kFigureChunkMin = 256, kPartsPerFigure = 6;
// Offsets into the instance textures are counted in texels, so an instance has to fill a whole
// number of them or later records would be read from the wrong place.
constexpr std::size_t kTexelsPerInstance = sizeof(SolidInstance) / InstanceTexture::kTexelBytes;
// Must stay above kTopLight, which reads its y: constants in one source file that need run-time
// initialisation get it from top to bottom.
const pf::Vec3 kSunDir = pf::normalized(pf::Vec3{-0.35f, 0.85f, -0.4f});
// What the solids' shading gives a face turned straight up: 0.30 + 0.25 * sky + 0.62 * sun.
const float kTopLight = 0.30f + 0.25f + 0.62f * kSunDir.y;

// Decides which pass an instance joins: the opaque one that writes depth, or the blended one after
// the sky. The margin below 1 keeps an alpha that is off by rounding among the opaque ones.
bool seeThrough(const SolidInstance& s) { return s.color[3] < 0.999f; }

// Leaves `buffer` bound and grows `capacity` at least twofold when it is too small: with 1000
// bytes held, a need for 1200 makes it 2000, and a need for 5000 makes it 5000. It never shrinks,
// so a steady scene soon settles on one size.
void uploadStream(GLuint buffer, const void* data, std::size_t bytes, std::size_t& capacity) {
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max<std::size_t>(bytes, capacity * 2);
    // Respecifying (orphaning) lets the driver hand out fresh storage while the last frame still reads the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Also works after an init() that stopped half way, since GL ignores the name 0 in these calls.
// The context must still be current; the programs delete themselves as members.
GlRenderer::~GlRenderer() {
    for (auto& m : meshes_) {
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &flatBuffer_);
    glDeleteVertexArrays(1, &flatVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteTextures(1, &fontTexture_);
}

// Stops at the first failure with that step's text in `error`. The font is loaded before the
// texture is made, because its pixels are uploaded below.
bool GlRenderer::init(const std::string& fontFile, std::string& error) {
    if (!solid_.build(shaders::kSolidVertex, shaders::kSolidFragment, error)) return false;
    if (!limb_.build(shaders::kLimbVertex, shaders::kLimbFragment, error)) return false;
    if (!flat_.build(shaders::kFlatVertex, shaders::kFlatFragment, error)) return false;
    if (!sky_.build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!font_.load(fontFile, error)) return false;
    buildMeshes();

    glGenVertexArrays(1, &flatVao_);
    glGenBuffers(1, &flatBuffer_);
    glBindVertexArray(flatVao_);
    // The attribute pointers remember the buffer bound at this moment. Drawing can later give
    // flatBuffer_ new storage without setting them again, as the buffer's name stays the same.
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), (void*)offsetof(FlatVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), (void*)offsetof(FlatVertex, uvMode));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), (void*)offsetof(FlatVertex, color));
    glGenVertexArrays(1, &skyVao_);

    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font_.pixels().data());
    // The chosen minifying filter reads mipmaps; without them the texture would be incomplete and
    // the text would not show properly. They also keep small or distant text from flickering.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindVertexArray(0);
    return true;
}

// Stores each shape's mesh `copies` times in a row, so that drawing n instances means drawing the
// first n copies in one call. The vertices of the copies are identical; only the vertex number
// tells them apart.
void GlRenderer::buildMeshes() {
    // About this many vertices per shape's buffer; small meshes get more copies per draw call.
    constexpr std::size_t kVertexBudget = 300000, kMaxCopies = 16384;
    for (int i = 0; i < kShapeCount; ++i) {
        MeshData data = buildMesh(static_cast<Shape>(i));
        ShapeMesh& m = meshes_[i];
        const std::size_t nv = data.vertices.size(), ni = data.indices.size();
        // A mesh of 24 vertices gets 300000 / 24 = 12500 copies, one of 10 is capped at 16384, and
        // one of 10000 is raised from 30 to 64. The division needs every shape to have vertices.
        m.copies = std::clamp<std::size_t>(kVertexBudget / nv, 64, kMaxCopies);
        m.verticesPerCopy = GLsizei(nv);
        m.indicesPerCopy = GLsizei(ni);
        std::vector<std::uint32_t> indices(ni * m.copies);
        // Each copy's indices are shifted past the vertices of those before it: with 24 vertices,
        // index 5 in copy 2 becomes 53. The totals can pass 65535, hence 32-bit indices.
        for (std::size_t c = 0; c < m.copies; ++c)
            for (std::size_t k = 0; k < ni; ++k) indices[c * ni + k] = std::uint32_t(c * nv + data.indices[k]);
        std::vector<MeshVertex> vertices;
        vertices.reserve(nv * m.copies);
        for (std::size_t c = 0; c < m.copies; ++c) vertices.insert(vertices.end(), data.vertices.begin(), data.vertices.end());

        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
        glGenBuffers(1, &m.indexBuffer);
        // The element buffer binding belongs to the bound vertex array, so this has to happen
        // while m.vao is bound; drawBatches() then binds only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    instances_.create();
    figureTexture_.create();
}

// Draws `count` instances that start at record `first` of the instance texture bound to unit 1;
// the shared uniforms must already be set. With 12500 copies, 30000 instances take three calls of
// 12500, 12500 and 5000, with uFirst moving on by 12500 each time.
void GlRenderer::drawBatches(Shape shape, std::size_t first, std::size_t count) {
    if (count == 0) return;
    const ShapeMesh& m = meshes_[static_cast<int>(shape)];
    const GlProgram& program = shape == Shape::Capsule ? limb_ : solid_;
    glUseProgram(program.id());
    glBindVertexArray(m.vao);
    const GLint firstLoc = program.uniform("uFirst");
    glUniform1i(program.uniform("uVertsPerCopy"), m.verticesPerCopy);
    for (std::size_t done = 0; done < count; done += m.copies) {
        const std::size_t n = std::min(m.copies, count - done);
        glUniform1i(firstLoc, GLint(first + done));
        glDrawElements(GL_TRIANGLES, GLsizei(n) * m.indicesPerCopy, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        ++stats_.solidDrawCalls;
    }
}

void GlRenderer::startFrame(int width, int height) {
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes switched off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glFlush();
    frameStarted_ = true;
}

void GlRenderer::draw(Picture& picture, int width, int height) {
    if (!frameStarted_) startFrame(width, height);
    // Spent by this draw, so a next frame without startFrame() clears for itself.
    frameStarted_ = false;
    stats_ = {};
    stats_.instances = picture.solidCount();  // the figures' parts are added as they are posed
    // Set afresh because the last frame's screen layer leaves the depth test off and blending on,
    // and the caller may have changed GL state as well.
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    const CameraView& cam = picture.camera;
    // A window of height 0 would otherwise divide by zero.
    float aspect = height > 0 ? float(width) / float(height) : 1.f;
    Mat4 view = Mat4::lookAt(cam.eye, cam.target, cam.up);
    Mat4 viewProj = Mat4::perspective(cam.fovY, aspect, cam.nearZ, cam.farZ) * view;

    drawSolids(picture, viewProj, width, height);  // opaque ones, then (after the sky) the see-through ones
    // The first two rows of the view matrix are the camera's right and up axes in world space;
    // labels are laid out along them and so face the viewer.
    pf::Vec3 right{view.at(0, 0), view.at(0, 1), view.at(0, 2)};
    pf::Vec3 up{view.at(1, 0), view.at(1, 1), view.at(1, 2)};

    // Ribbons and labels share one draw. They are tested against the scene's depth but write none,
    // so labels, added last, lie over ribbons whichever is nearer.
    flatVertices_.clear();
    for (const Ribbon& r : picture.ribbons) addRibbon(r, cam.eye);
    for (const WorldLabel& l : picture.labels) addLabel(l, right, up, cam.eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawFlat(viewProj, true);

    flatVertices_.clear();
    // No depth test here, so items cover each other purely in list order.
    for (const ScreenItem& item : picture.screen) addScreenItem(item);
    drawFlat(Mat4::screenPixels(float(width), float(height)), false);
    glBindVertexArray(0);
}

void GlRenderer::setSolidUniforms(const Picture& picture, const Mat4& viewProj) {
    // Uniform values belong to the program in use, so both programs that draw solids need their
    // own set. Fog takes the sky's horizon colour so that far solids fade into it.
    for (const GlProgram* p : {&solid_, &limb_}) {
        glUseProgram(p->id());
        glUniform1i(p->uniform("uInstances"), 1);
        glUniformMatrix4fv(p->uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniform3f(p->uniform("uSunDir"), kSunDir.x, kSunDir.y, kSunDir.z);
        glUniform3f(p->uniform("uEye"), picture.camera.eye.x, picture.camera.eye.y, picture.camera.eye.z);
        glUniform3f(p->uniform("uFogColor"), picture.skyHorizon.r, picture.skyHorizon.g, picture.skyHorizon.b);
        glUniform2f(p->uniform("uFogRange"), kFogStart, kFogEnd);
    }
}

// Nearest first, after the opaque solids and before the sky. The track under a crowd is shaded
// for nothing, but that costs a software rasteriser less than waiting idle for the first figures.
// In a few chunks, each posed, handed over and flushed in turn: the rasteriser shades one chunk
// while the next is posed and set up.
void GlRenderer::drawFigures(const std::vector<FigureLook>& figures) {
    if (figures.empty()) return;
    const ShapeMesh& m = meshes_[static_cast<int>(Shape::Capsule)];
    // An eighth of the figures, rounded up: 3000 give chunks of 375, while 300 give one of 256 and
    // one of 44. The upper bound keeps six parts per figure within the mesh copies that one draw
    // call has.
    const std::size_t chunk = std::clamp((figures.size() + kFigureChunks - 1) / kFigureChunks, kFigureChunkMin,
                                         m.copies / kPartsPerFigure);
    // Fresh storage each frame: the chunks fill it in turn and none waits for the last frame's reads.
    figureTexture_.reserve(figures.size() * kPartsPerFigure * kTexelsPerInstance);
    figureTexture_.bind(1);
    glUseProgram(limb_.id());
    glBindVertexArray(m.vao);
    glUniform1i(limb_.uniform("uVertsPerCopy"), m.verticesPerCopy);
    const GLint firstLoc = limb_.uniform("uFirst");
    std::size_t first = 0;  // parts so far: far figures have fewer
    for (std::size_t start = 0; start < figures.size(); start += chunk) {
        const std::size_t end = std::min(figures.size(), start + chunk);
        figureParts_.clear();
        for (std::size_t i = start; i < end; ++i) {
            const float farness = figureDetail_.farness(figures[i]);
            // A negative farness leaves the figure out altogether, so a chunk can end up with
            // fewer parts or none.
            if (farness >= 0) poseFigure(figures[i], figureParts_, farness);
        }
        if (figureParts_.empty()) continue;
        // Written behind the parts of earlier chunks, which the driver may still be reading. If 56
        // of the first 256 figures are left out and the rest have six parts, the next chunk starts
        // at part 1200.
        figureTexture_.write(first * kTexelsPerInstance, figureParts_.data(), figureParts_.size() * kTexelsPerInstance);
        glUniform1i(firstLoc, GLint(first));
        glDrawElements(GL_TRIANGLES, GLsizei(figureParts_.size()) * m.indicesPerCopy, GL_UNSIGNED_INT, nullptr);
        glFlush();
        first += figureParts_.size();
        stats_.instances += figureParts_.size();
        ++stats_.drawCalls;
        ++stats_.solidDrawCalls;
        ++stats_.figureDrawCalls;
    }
}

void GlRenderer::drawSolids(Picture& picture, const Mat4& viewProj, int width, int height) {
    setSolidUniforms(picture, viewProj);
    // Meshes are wound counter-clockwise seen from outside; the limbs' quads always face the eye.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    // One buffer for the rest: every shape's opaque instances, then every shape's see-through ones.
    std::array<std::size_t, kShapeCount> opaqueAt{}, opaqueCount{}, clearAt{};
    // With two shapes of 3 and 4 opaque and 2 and 1 see-through instances, the opaque runs start
    // at 0 and 3 and the see-through ones at 7 and 9, of 10 in all. A see-through run ends where
    // the next begins, so no count is kept for it.
    ordered_.clear();
    for (int i = 0; i < kShapeCount; ++i) {
        opaqueAt[i] = ordered_.size();
        for (const SolidInstance& s : picture.solids[i])
            if (!seeThrough(s)) ordered_.push_back(s);
        opaqueCount[i] = ordered_.size() - opaqueAt[i];
    }
    for (int i = 0; i < kShapeCount; ++i) {
        clearAt[i] = ordered_.size();
        for (const SolidInstance& s : picture.solids[i])
            if (seeThrough(s)) ordered_.push_back(s);
    }
    instances_.reserve(ordered_.size() * kTexelsPerInstance);
    instances_.write(0, ordered_.data(), ordered_.size() * kTexelsPerInstance);
    instances_.bind(1);
    for (int i = 0; i < kShapeCount; ++i) drawBatches(static_cast<Shape>(i), opaqueAt[i], opaqueCount[i]);
    // Handed over at once: a software rasteriser shades the track while the figures are posed.
    glFlush();
    const pf::Vec3 ahead = pf::normalized(picture.camera.target - picture.camera.eye);
    // Must precede drawFigures(), which asks figureDetail_ for the farness of these same figures.
    figureDetail_.startFrame(picture.figures, viewProj, picture.camera.eye, ahead, width, height);
    drawFigures(picture.figures);
    // drawFigures() put its own texture on unit 1; the see-through batches below read from
    // instances_ again.
    instances_.bind(1);
    glDisable(GL_CULL_FACE);

    // Has to come before the see-through solids: they write no depth, so a later sky would paint
    // over them.
    drawSky(picture, viewProj);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through solids are still hidden by opaque ones but do not hide each other, as they are
    // drawn shape by shape and not by distance.
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kShapeCount; ++i) {
        std::size_t end = i + 1 < kShapeCount ? clearAt[i + 1] : ordered_.size();
        drawBatches(static_cast<Shape>(i), clearAt[i], end - clearAt[i]);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// After the opaque solids, so that it only fills what they left uncovered.
void GlRenderer::drawSky(const Picture& picture, const Mat4& viewProj) {
    glUseProgram(sky_.id());
    Mat4 inv = inverse(viewProj);
    glUniformMatrix4fv(sky_.uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    glUniform3f(sky_.uniform("uEye"), picture.camera.eye.x, picture.camera.eye.y, picture.camera.eye.z);
    glUniform3f(sky_.uniform("uTop"), picture.skyTop.r, picture.skyTop.g, picture.skyTop.b);
    glUniform3f(sky_.uniform("uHorizon"), picture.skyHorizon.r, picture.skyHorizon.g, picture.skyHorizon.b);
    const Water& water = picture.water;
    glUniform4f(sky_.uniform("uWater"), water.level, water.waveLength, 0.f, water.shown ? 1.f : 0.f);
    const float lit = kTopLight;
    // Gives the water the brightness of a solid's upward face. kTopLight comes to about 1.08, so a
    // channel of 0.5 is sent as 0.54.
    glUniform3f(sky_.uniform("uWaterColor"), water.color.r * lit, water.color.g * lit, water.color.b * lit);
    glUniform2f(sky_.uniform("uFogRange"), kFogStart, kFogEnd);
    // Holds no attributes, but the core profile refuses to draw without a vertex array bound.
    glBindVertexArray(skyVao_);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void GlRenderer::drawFlat(const Mat4& matrix, bool depthTest) {
    if (flatVertices_.empty()) return;
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(flat_.id());
    glUniformMatrix4fv(flat_.uniform("uMatrix"), 1, GL_FALSE, matrix.m);
    // The solids' textures use unit 1, so unit 0 is selected before the font is bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glUniform1i(flat_.uniform("uFont"), 0);
    glBindVertexArray(flatVao_);
    uploadStream(flatBuffer_, flatVertices_.data(), flatVertices_.size() * sizeof(FlatVertex), flatCapacity_);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(flatVertices_.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Corners go round the edge, and uv holds u0, v0, u1, v1 for corners 0 and 2. The quad is split
// along that diagonal. The third uvMode value is 1 for glyphs and 0 for plain colour, which lets
// both share a draw call.
void GlRenderer::addQuad(const pf::Vec3 c[4], const float uv[4], bool textured, pf::Color col) {
    const float m = textured ? 1.f : 0.f;
    const FlatVertex v[4] = {
        {{c[0].x, c[0].y, c[0].z}, {uv[0], uv[1], m}, {col.r, col.g, col.b, col.a}},
        {{c[1].x, c[1].y, c[1].z}, {uv[2], uv[1], m}, {col.r, col.g, col.b, col.a}},
        {{c[2].x, c[2].y, c[2].z}, {uv[2], uv[3], m}, {col.r, col.g, col.b, col.a}},
        {{c[3].x, c[3].y, c[3].z}, {uv[0], uv[3], m}, {col.r, col.g, col.b, col.a}},
    };
    flatVertices_.insert(flatVertices_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

// Glyphs along `right`, lines growing along `down`, from the baseline start at `origin`
// (in units of one pixel of the font size).
void GlRenderer::addText(std::string_view text, float pixels, pf::Vec3 origin, pf::Vec3 right, pf::Vec3 down,
                         pf::Color c) {
    glyphs_.clear();
    font_.layout(text, pixels, glyphs_);
    for (const GlyphQuad& g : glyphs_) {
        const pf::Vec3 corners[4] = {origin + right * g.x0 + down * g.y0, origin + right * g.x1 + down * g.y0,
                                     origin + right * g.x1 + down * g.y1, origin + right * g.x0 + down * g.y1};
        const float uv[4] = {g.u0, g.v0, g.u1, g.v1};
        addQuad(corners, uv, true, c);
    }
}

void GlRenderer::addLabel(const WorldLabel& label, pf::Vec3 right, pf::Vec3 up, pf::Vec3 eye) {
    constexpr float kPixels = 64;
    float unit = label.height / kPixels;  // world units per font pixel
    float w = font_.width(label.text, kPixels) * unit;
    // Descent is negative, so this is the height of the text's middle above its baseline. For a
    // label 3.2 high, unit is 0.05; ascent 48 and descent -12 then give 18 pixels, or 0.9 world
    // units.
    float midline = (font_.ascent(kPixels) + font_.descent(kPixels)) * 0.5f * unit;
    // Nudged towards the eye so that a label on a wall face does not fight it for depth.
    pf::Vec3 centre = label.position + pf::normalized(eye - label.position) * 0.05f;
    pf::Vec3 origin = centre - right * (w * 0.5f) - up * midline;
    addText(label.text, kPixels, origin, right * unit, -up * unit, label.color);
}

void GlRenderer::addRibbon(const Ribbon& r, pf::Vec3 eye) {
    const std::size_t n = r.points.size();
    if (n < 2) return;
    const float none[4] = {0, 0, 0, 0};
    // Half the ribbon's width at point i, at right angles to both the path and the line to the
    // eye, so the strip turns to the viewer. The direction spans both neighbours, or one at the
    // ends. For width 2 and five points it shrinks from 1 through 0.65 to 0.3.
    auto side = [&](std::size_t i) {
        pf::Vec3 along = r.points[std::min(i + 1, n - 1)] - r.points[i > 0 ? i - 1 : 0];
        pf::Vec3 s = pf::normalized(pf::cross(along, eye - r.points[i]));
        float taper = 1.f - float(i) / float(n - 1);
        return s * (r.width * 0.5f * (0.3f + 0.7f * taper));
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        pf::Vec3 a = side(i), b = side(i + 1);
        pf::Color c = r.color;
        // Alpha falls per segment: five points give four segments at 1, 0.75, 0.5 and 0.25 of the
        // colour's own.
        c.a *= 1.f - float(i) / float(n - 1);
        const pf::Vec3 corners[4] = {r.points[i] - a, r.points[i] + a, r.points[i + 1] + b, r.points[i + 1] - b};
        addQuad(corners, none, false, c);
    }
}

void GlRenderer::addScreenItem(const ScreenItem& item) {
    const float none[4] = {0, 0, 0, 0};
    const float cx = item.x + item.w * 0.5f, cy = item.y + item.h * 0.5f;
    switch (item.kind) {
        case ScreenItem::Kind::Text: {
            float w = font_.width(item.text, item.fontPixels);
            float midline = (font_.ascent(item.fontPixels) + font_.descent(item.fontPixels)) * 0.5f;
            // item.y is the middle of the line and alignX the share of the width left of item.x:
            // text 80 wide at x 200 with alignX 0.5 starts at 160.
            pf::Vec3 origin{item.x - w * item.alignX, item.y + midline, 0};
            addText(item.text, item.fontPixels, origin, {1, 0, 0}, {0, 1, 0}, item.color);
            return;
        }
        case ScreenItem::Kind::Rect: {
            const pf::Vec3 c[4] = {{item.x, item.y, 0}, {item.x + item.w, item.y, 0},
                                   {item.x + item.w, item.y + item.h, 0}, {item.x, item.y + item.h, 0}};
            addQuad(c, none, false, item.color);
            return;
        }
        case ScreenItem::Kind::Diamond: {
            const pf::Vec3 c[4] = {{cx, item.y, 0}, {item.x + item.w, cy, 0}, {cx, item.y + item.h, 0}, {item.x, cy, 0}};
            addQuad(c, none, false, item.color);
            return;
        }
        case ScreenItem::Kind::Circle: {
            constexpr int kSides = 32;
            // Steps by two, so kSides must be even. The last quad uses rim(32), the same point as
            // rim(0), which closes the circle; unequal w and h give an ellipse.
            for (int i = 0; i < kSides; i += 2) {
                // Each quad covers two slices of the fan: centre, then three points on the rim.
                auto rim = [&](int k) {
                    float a = 2 * pf::kPi * float(k) / kSides;
                    return pf::Vec3{cx + std::cos(a) * item.w * 0.5f, cy + std::sin(a) * item.h * 0.5f, 0};
                };
                const pf::Vec3 c[4] = {{cx, cy, 0}, rim(i), rim(i + 1), rim(i + 2)};
                addQuad(c, none, false, item.color);
            }
            return;
        }
    }
}

Mat4 inverse(const Mat4& a) {
    // Gauss-Jordan on a copy; the view-projection is always invertible for a sane camera.
    float m[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            m[r][c] = a.at(r, c);
            m[r][c + 4] = r == c ? 1.f : 0.f;
        }
    for (int col = 0; col < 4; ++col) {
        // The largest remaining entry in the column becomes the pivot, which avoids dividing by
        // zero or by a tiny number while a better row exists.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(m[col][c], m[pivot][c]);
        float p = m[col][col];
        // No usable pivot means the matrix has no inverse; a default Mat4 is returned and the
        // caller is not told.
        if (std::abs(p) < 1e-20f) return Mat4{};
        for (int c = 0; c < 8; ++c) m[col][c] /= p;
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                // Copied first, because the loop below overwrites m[r][col] on its way along the
                // row.
                float f = m[r][col];
                for (int c = 0; c < 8; ++c) m[r][c] -= f * m[col][c];
            }
    }
    // The left half is now the identity, and the same row steps have turned the right half into
    // the inverse.
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = m[r][c + 4];
    return out;
}

}  // namespace app::gfx
