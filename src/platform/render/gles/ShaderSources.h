#pragma once
// The GLSL ES 3.00 programs of the GLES renderer. Private to it.
//
// Shared conventions: per-instance model matrix at attribute locations 3–6 and colour at 7 (and
// sprite parameters at 8); lighting and fog uniforms named alike in every program. Fog is linear
// in the distance from the eye: uFog = (start, 1 / (end − start)), (1e9, 0) when off.

namespace engine::gles::shaders {

inline constexpr const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// ---- meshes: flat-shaded, vertex colours × the material's colour, one sun + ambient + fog ----
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of rotation × scale, without an inverse per vertex: divide by the
    // squared axis lengths, then rotate-and-scale with the model matrix.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
    vWorld = world.xyz;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uPremultiply;
out vec4 oColor;
void main() {
    vec3 light = vec3(1.0);
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        float sun = max(dot(n, uSunToward), 0.0);
        float sky = 0.88 + 0.12 * n.y;   // faces turned up catch a little more of the sky
        light = uAmbient * sky + uSunColor * sun;
    }
    vec3 c = vColor.rgb * light;
    float f = clamp((distance(vWorld, uCamera) - uFog.x) * uFog.y, 0.0, 1.0);
    c = mix(c, uFogColor, f);
    float a = vColor.a;
    oColor = vec4(uPremultiply > 0.5 ? c * a : c, a);
}
)";

// ---- sprites, particles and blob shadows: procedural pictures on a unit square ----
// iParams.x is the shape (SpriteShape::Kind, 5 = blob shadow), iParams.y the ring's _Angle.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec3 vWorld;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aCorner, 0.0, 1.0);
    vUv = aCorner;
    vWorld = world.xyz;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec3 vWorld;
in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uPremultiply;
out vec4 oColor;

float sdBox(vec2 p, vec2 b) {
    vec2 d = abs(p) - b;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 q0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 q1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 q2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                     vec2(dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

void main() {
    vec2 p = vUv;                 // -0.5 .. 0.5 across the picture
    float r = length(p);
    float px = max(length(fwidth(p)), 1e-5);   // picture units per screen pixel, for smooth edges
    int shape = int(vParams.x + 0.5);
    vec3 rgb = vColor.rgb;
    float alpha = 1.0;
    if (shape == 1) {                                   // circle
        alpha = clamp(0.5 - (r - 0.5) / px, 0.0, 1.0);
    } else if (shape == 2) {                            // ring, filled up to _Angle
        alpha = clamp(0.5 - (abs(r - 0.45) - 0.05) / px, 0.0, 1.0);
        float angle = vParams.y;
        float theta = atan(p.y, p.x);
        bool filled = angle >= 3.14 || (angle > -3.14 && theta <= angle);
        if (!filled) {
            rgb *= 0.55;
            alpha *= 0.35;
        }
    } else if (shape == 3) {                            // arrow pointing along +y
        float head = sdTriangle(p, vec2(0.0, 0.5), vec2(-0.4, 0.0), vec2(0.4, 0.0));
        float shaft = sdBox(p - vec2(0.0, -0.22), vec2(0.13, 0.24));
        alpha = clamp(0.5 - min(head, shaft) / px, 0.0, 1.0);
    } else if (shape == 4) {                            // glow
        float g = clamp(1.0 - r * 2.0, 0.0, 1.0);
        alpha = g * g;
    } else if (shape == 5) {                            // blob shadow
        alpha = 1.0 - smoothstep(0.12, 0.5, r);
    }
    float a = vColor.a * alpha;
    if (a < 0.004) discard;
    float f = clamp((distance(vWorld, uCamera) - uFog.x) * uFog.y, 0.0, 1.0);
    if (shape != 5) rgb = mix(rgb, uFogColor, f);
    else a *= 1.0 - f;
    oColor = vec4(uPremultiply > 0.5 ? rgb * a : rgb, a);
}
)";

// ---- world text: signed-distance glyphs from the font atlas, with a soft dark outline ----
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

inline constexpr const char* kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform float uOutline;        // outline width in distance-field units (0 none)
uniform vec4 uOutlineColor;
out vec4 oColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = uOutline > 0.0 ? smoothstep(0.5 - uOutline - w, 0.5 - uOutline + w, d) * uOutlineColor.a : 0.0;
    float a = fill + (1.0 - fill) * edge;
    if (a * vColor.a < 0.004) discard;
    vec3 rgb = mix(uOutlineColor.rgb, vColor.rgb, a > 0.0 ? fill / a : 1.0);
    oColor = vec4(rgb, a * vColor.a);
}
)";

}  // namespace engine::gles::shaders
