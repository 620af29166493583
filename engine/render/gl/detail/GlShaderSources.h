#pragma once
#include <string>

// The shader texts, without their version line (GlShaderProgram::Source adds the dialect's).
// Written in the subset GLSL 3.30 core and GLSL ES 3.00 share: explicit attribute locations,
// `in`/`out`, one declared fragment output, no implicit int-to-float conversions.

namespace engine::glsl {

// Shared by the lit and particle fragment shaders: fog by distance from the camera.
// uFogMode: 0 off, 1 linear, 2 exponential, 3 exponential squared.
#define ENGINE_GLSL_FOG                                                                   \
    "uniform int uFogMode;\n"                                                               \
    "uniform vec3 uFogColor;\n"                                                             \
    "uniform vec3 uFogParams;\n" /* density, start, end */                                  \
    "vec3 applyFog(vec3 c, float dist) {\n"                                                 \
    "    float f = 1.0;\n"                                                                  \
    "    if (uFogMode == 1) f = clamp((uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);\n" \
    "    else if (uFogMode == 2) f = exp(-uFogParams.x * dist);\n"                          \
    "    else if (uFogMode == 3) { float d = uFogParams.x * dist; f = exp(-d * d); }\n"     \
    "    return mix(uFogColor, c, clamp(f, 0.0, 1.0));\n"                                   \
    "}\n"

// Meshes and sprites, drawn instanced: the rows of the model matrix, colour and (textured)
// texture scale/offset per instance. On a software renderer the vertex stage runs on one thread
// and every attribute fetched, every loop and every value handed on to the rasteriser costs per
// vertex, so the program is built in variants (LitVariant) that fetch and pass only what they
// use, with their number of lights fixed (loops a software renderer would otherwise run with
// masks for every vertex). The light is worked out per vertex (the meshes are low poly) and
// folded into the colour; with no lights it is the ambient alone (white for sprites). Fog,
// where on, stays per pixel (exact distance), so large floors fade right.
inline constexpr const char* kLitVertex = R"(
uniform vec3 uAmbient;
#if LIT_DIRECTIONAL > 0
uniform vec3 uDirectionalDir[LIT_DIRECTIONAL];  // the way the light travels
uniform vec3 uDirectionalColor[LIT_DIRECTIONAL];
#endif
#if LIT_POINT > 0
uniform vec4 uPointPosition[LIT_POINT];  // xyz, range
uniform vec3 uPointColor[LIT_POINT];
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iColor;
layout(location = 13) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uNormalSign;  // -1 for mirrored models
out vec4 vShade;  // colour times light, alpha
#ifdef LIT_TEXTURED
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 iUvST;
out vec2 vUv;
#endif
#ifdef LIT_FOG
out vec3 vWorld;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iModel0, p), dot(iModel1, p), dot(iModel2, p));
    vec4 color = iColor * aColor;
    vec3 lit = uAmbient;
#if LIT_DIRECTIONAL > 0 || LIT_POINT > 0
    // The normal through the cofactors of the model's 3 x 3 (its inverse transpose up to the
    // determinant, whose sign uNormalSign carries): right under non-uniform scale.
    vec3 r0 = iModel0.xyz, r1 = iModel1.xyz, r2 = iModel2.xyz;
    vec3 m = vec3(dot(cross(r1, r2), aNormal), dot(cross(r2, r0), aNormal), dot(cross(r0, r1), aNormal));
    vec3 n = m * (uNormalSign * inversesqrt(max(dot(m, m), 1e-30)));
#endif
#if LIT_DIRECTIONAL > 0
    for (int i = 0; i < LIT_DIRECTIONAL; ++i) lit += uDirectionalColor[i] * max(dot(n, -uDirectionalDir[i]), 0.0);
#endif
#if LIT_POINT > 0
    for (int i = 0; i < LIT_POINT; ++i) {
        vec3 toLight = uPointPosition[i].xyz - world;
        float d = length(toLight);
        float fall = clamp(1.0 - d / max(uPointPosition[i].w, 1e-4), 0.0, 1.0);
        lit += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fall * fall;
    }
#endif
    vShade = vec4(color.rgb * lit, color.a);
#ifdef LIT_TEXTURED
    vUv = aUv * iUvST.xy + iUvST.zw;
#endif
#ifdef LIT_FOG
    vWorld = world;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kLitFragment =
    "#ifdef LIT_FOG\n"
    "uniform vec3 uCameraPosition;\n"
    ENGINE_GLSL_FOG
    "#endif\n"
    R"(
in vec4 vShade;
#ifdef LIT_TEXTURED
uniform sampler2D uMainTex;
in vec2 vUv;
#endif
#ifdef LIT_FOG
in vec3 vWorld;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vShade;
#ifdef LIT_TEXTURED
    c *= texture(uMainTex, vUv);
#endif
#ifdef LIT_FOG
    c.rgb = applyFog(c.rgb, length(vWorld - uCameraPosition));
#endif
    fragColor = c;
}
)";

// The most lights of each kind the lit program takes.
inline constexpr int kMaxLights = 4;

// A variant of a lit program text: with a texture lookup or not, with fog or not, lit by
// `directional` directional and `point` point lights (0 … kMaxLights each).
inline std::string LitVariant(const char* body, bool textured, bool fog, int directional, int point) {
    std::string s = "#define LIT_DIRECTIONAL " + std::to_string(directional) + "\n#define LIT_POINT " +
                    std::to_string(point) + "\n";
    if (textured) s += "#define LIT_TEXTURED\n";
    if (fog) s += "#define LIT_FOG\n";
    return s + body;
}

// The sky: one triangle over the whole view at the far plane, coloured by how far the view ray
// points up and how high on the view it is. Drawn after the opaque pass, so only the pixels nothing covers are shaded.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
out float vScreenY;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vScreenY = p.y;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
in vec3 vRay;
in float vScreenY;
layout(location = 0) out vec4 fragColor;
void main() {
    float up = normalize(vRay).y;
    vec3 c = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(up, 0.6)) : mix(uSkyHorizon, uSkyBottom, min(-up * 4.0, 1.0));
    // A camera looking down sees little above the horizon: the view's own height leans the
    // colour towards the top one as well, so the sky reads as a gradient from any angle.
    float high = clamp(vScreenY * 0.5 + 0.5, 0.0, 1.0);
    c = mix(c, uSkyTop, 0.6 * high * high);
    fragColor = vec4(c, 1.0);
}
)";

// Particles: camera-facing discs, one instance each (centre and size, colour).
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentreSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = iCentreSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iCentreSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment =
    "uniform vec3 uCameraPosition;\n"
    ENGINE_GLSL_FOG
    R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    if (r > 1.0) discard;
    fragColor = vec4(applyFog(vColor.rgb, length(vWorld - uCameraPosition)), vColor.a * (1.0 - r * r));
}
)";

// World texts: glyph quads placed by the client, facing the camera.
inline constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The glyph's coverage in its colour, ringed by a dark outline taken from the coverage nearby.
inline constexpr const char* kTextFragment = R"(
uniform sampler2D uAtlas;
uniform vec2 uTexel;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    float fill = texture(uAtlas, vUv).r;
    float ring = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        ring = max(ring, texture(uAtlas, vUv + vec2(cos(a), sin(a)) * uTexel * 2.5).r);
    }
    float alpha = max(fill, ring) * vColor.a;
    if (alpha < 0.02) discard;
    fragColor = vec4(mix(vec3(0.08), vColor.rgb, fill), alpha);
}
)";

#undef ENGINE_GLSL_FOG

}  // namespace engine::glsl
