/*
 * Holds the GLSL for drawing instanced solids, capsules faked as eye-facing quads, flat or
 * font-textured triangles, and a sky with a sea. Solids and capsules read the same six texels per
 * instance: with uFirst 10 and 36 vertices per copy, vertex 80 belongs to instance 12 and starts
 * at texel 72. Their light formula is written twice, in kSolidFragment and kLimbVertex, so both
 * must change together. The version line has to stay the very first text of a source, because
 * shaderForThisGl matches it exactly before adapting a shader for the browser, where texelFetch
 * must keep its two-argument form.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace app::gfx::shaders {

// Instanced primitives: lit by one sun and the sky, with a procedural pattern and distance fog.
inline constexpr const char* kSolidVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// The mesh is stored as many copies one after another; each copy draws the instance whose
// six texels (three transform rows, colour, tiling.xy + offset.xy, pattern + glow) it finds here.
// Software rasterisers pay per instance of an instanced draw, so this keeps one draw one pass.
uniform samplerBuffer uInstances;
uniform int uFirst;
uniform int uVertsPerCopy;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vPatternGlow;
void main() {
    int base = (uFirst + gl_VertexID / uVertsPerCopy) * 6;
    vec4 iRow0 = texelFetch(uInstances, base);
    vec4 iRow1 = texelFetch(uInstances, base + 1);
    vec4 iRow2 = texelFetch(uInstances, base + 2);
    vec4 iColor = texelFetch(uInstances, base + 3);
    vec4 iTiling = texelFetch(uInstances, base + 4);
    vec2 iLook = texelFetch(uInstances, base + 5).xy;
    vec4 p = vec4(aPos, 1.0);
    vec3 w = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    // Columns of the linear part; their cross products transform normals under any scale.
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    vNormal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal;
    vWorld = w;
    vUv = aUv * iTiling.xy + iTiling.zw;
    vColor = iColor;
    vPatternGlow = iLook;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// The pattern kind arrives as a float and is compared at half steps, so small errors cannot select
// a neighbour: 0 plain, 1 checks, 2 stripes, 3 grid lines, 4 dots, above that waves. For checks,
// uv (2.3, 1.6) lies in cell (2, 1), whose odd sum gives 0.8. The normal comes unnormalised from
// cross products, so it is normalised before lighting. A face pointing straight up with a sun term
// of 0.8 gets 0.30 + 0.25 + 0.496 = 1.046. Glow replaces the light but not the fog, and fog leaves
// alpha alone. The wave's 0.1, 1.15 and 0.97 recur in kSkyFragment, which keeps both water
// surfaces alike.
inline constexpr const char* kSolidFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
flat in vec2 vPatternGlow;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
float patternShade(vec2 uv, float kind) {
    vec2 cell = floor(uv);
    vec2 f = fract(uv);
    if (kind < 0.5) return 1.0;
    if (kind < 1.5) return mod(cell.x + cell.y, 2.0) < 0.5 ? 1.0 : 0.8;
    if (kind < 2.5) return f.y < 0.5 ? 1.0 : 0.78;
    if (kind < 3.5) {
        vec2 e = min(f, 1.0 - f);
        return min(e.x, e.y) < 0.04 ? 0.7 : 1.0;
    }
    if (kind < 4.5) return length(f - 0.5) < 0.25 ? 0.75 : 1.0;
    return f.y < 0.1 ? 1.15 : 0.97;  // waves: a thin bright crest per repeat
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb * patternShade(vUv, vPatternGlow.x);
    float sun = max(dot(n, uSunDir), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = base * (0.30 + 0.25 * sky + 0.62 * sun);
    vec3 c = mix(lit, base, vPatternGlow.y);
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uEye));
    fragColor = vec4(mix(c, uFogColor, fog), vColor.a);
}
)";

// Capsules (the figures' limbs among them): drawn as quads turned to the eye, shaded as if round. Same instance texels.
inline constexpr const char* kLimbVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;  // corner: across, which end (-1, 1), how far beyond the end (radii)
uniform samplerBuffer uInstances;
uniform int uFirst;
uniform int uVertsPerCopy;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec2 vLocal;
// The light's terms against the quad's three axes (across, along, towards the eye), scaled and
// faded here once, so that each pixel only adds them up.
flat out vec4 vSunHalf;  // xyz: the sun's share; w: half the core's length, in radii
flat out vec4 vUpBase;   // xyz: the sky's share by the world's up; w: the light every side gets
flat out vec4 vColor;    // rgb already faded by the fog
flat out vec3 vFogAdd;   // what the fog adds
void main() {
    int base = (uFirst + gl_VertexID / uVertsPerCopy) * 6;
    vec4 r0 = texelFetch(uInstances, base);
    vec4 r1 = texelFetch(uInstances, base + 1);
    vec4 r2 = texelFetch(uInstances, base + 2);
    vec4 color = texelFetch(uInstances, base + 3);
    float glow = texelFetch(uInstances, base + 5).y;
    vec3 centre = vec3(r0.w, r1.w, r2.w);
    vec3 ax = vec3(r0.x, r1.x, r2.x), ay = vec3(r0.y, r1.y, r2.y), az = vec3(r0.z, r1.z, r2.z);
    float radius = 0.25 * (length(ax) + length(az));
    float halfLength = 0.5 * length(ay);
    vec3 along = halfLength > 1e-6 ? ay * (0.5 / halfLength) : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(uEye - centre);
    // The core segment between the caps' centres, seen flat from the eye.
    vec3 seg = along * max(halfLength - radius, 0.0);
    seg -= toEye * dot(seg, toEye);
    float segLength = length(seg);
    vec3 up = segLength > 1e-5 ? seg / segLength
            : normalize(cross(toEye, abs(toEye.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 side = cross(toEye, up);
    float lengthwise = aPos.y * (segLength + aPos.z * radius);
    vec3 w = centre + up * lengthwise + side * aPos.x * radius + toEye * radius;
    vLocal = vec2(aPos.x, lengthwise / radius);
    // Lit: 0.30 + 0.25 * sky + 0.62 * sun, with sky = 0.5 + 0.5 * up; glowing: 1.
    float lit = 1.0 - glow;
    vSunHalf = vec4(vec3(dot(side, uSunDir), dot(up, uSunDir), dot(toEye, uSunDir)) * (0.62 * lit), segLength / radius);
    vUpBase = vec4(vec3(side.y, up.y, toEye.y) * (0.125 * lit), 0.425 * lit + glow);
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(centre, uEye));  // small: one fog for all of it
    vColor = vec4(color.rgb * (1.0 - fog), color.a);
    vFogAdd = uFogColor * fog;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Per pixel only the point on the round surface is found; the light was prepared per vertex.
inline constexpr const char* kLimbFragment = R"(#version 330 core
in vec2 vLocal;
flat in vec4 vSunHalf;
flat in vec4 vUpBase;
flat in vec4 vColor;
flat in vec3 vFogAdd;
out vec4 fragColor;
void main() {
    float y = max(abs(vLocal.y) - vSunHalf.w, 0.0);
    float rr = vLocal.x * vLocal.x + y * y;
    if (rr > 1.0) discard;
    vec3 q = vec3(vLocal.x, sign(vLocal.y) * y, sqrt(1.0 - rr));  // the unit normal in the quad's axes
    float light = vUpBase.w + dot(q, vUpBase.xyz) + max(dot(q, vSunHalf.xyz), 0.0);
    fragColor = vec4(vColor.rgb * light + vFogAdd, vColor.a);
}
)";

// Coloured and font-atlas triangles: labels, ribbons and the screen layer.
inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aUvMode;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec3 vUvMode;
out vec4 vColor;
void main() {
    vUvMode = aUvMode;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// One program serves text and plain shapes, so both can share a draw in their given order. A third
// component of vUvMode above 0.5 reads the atlas's red channel as glyph coverage; otherwise
// coverage is 1 and the uv has no effect. Coverage scales only alpha: a colour with alpha 0.5 at a
// glyph edge of 0.5 comes out at 0.25. The rgb is not premultiplied, so soft edges and fading
// depend on blending by source alpha. No light or fog is applied here, so labels and ribbons keep
// their full colour at a distance.
inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec3 vUvMode;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float a = vUvMode.z > 0.5 ? texture(uFont, vUvMode.xy).r : 1.0;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The sky: one triangle over the screen, coloured by the height of the view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz - uEye * far.w;  // linear across the screen, unlike the divided point
    gl_Position = vec4(ndc, 0.9999, 1.0);
}
)";

// Below the horizon, with uWater.w = 1: the sea at height uWater.x, lit as the solids' tops
// are (factor uWaterLight), crested every uWater.y units of z, fogged as they are.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uEye;
uniform vec4 uWater;       // level, wave length, unused, shown
uniform vec3 uWaterColor;  // already lit
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    float h = ray.y;
    vec3 c = h > 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.55, h)) : mix(uHorizon, uHorizon * 0.8, smoothstep(0.0, -0.3, h));
    if (uWater.w > 0.5 && h < 0.0 && uEye.y > uWater.x) {
        float along = (uWater.x - uEye.y) / h;
        vec3 p = uEye + ray * along;
        float crest = fract(p.z / uWater.y) < 0.1 ? 1.15 : 0.97;
        c = mix(uWaterColor * crest, uHorizon, smoothstep(uFogRange.x, uFogRange.y, along));
    }
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace app::gfx::shaders
