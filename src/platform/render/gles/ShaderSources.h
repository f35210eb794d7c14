/*
 * Supplies the GPU code that turns meshes, procedural sprites, world text and interface quads into
 * pixels, as string constants holding matching vertex and fragment stages. In each pair the vertex
 * stage places a corner from its per-vertex or per-instance data and hands the fragment stage
 * values under the same v-prefixed names, so a rename or type change has to be made on both sides.
 * The outlines of sprites, interface shapes and letters come from distances computed or sampled
 * per pixel, not from geometry. Meshes and sprites apply fog and can premultiply their colour;
 * text and interface write straight alpha without fog.
 */
#pragma once
// The GLSL ES 3.00 programs of the GLES renderer. Private to it.
//
// Shared conventions: per-instance model matrix at attribute locations 3–6 and colour at 7 (and
// sprite parameters at 8); lighting and fog uniforms named alike in every program. Fog is linear
// in the distance from the eye: uFog = (start, 1 / (end − start)), (1e9, 0) when off.

namespace engine::gles::shaders {

// Has to come first in the source given to the compiler for either stage: GLSL ES accepts #version
// only on the first line, and the stage strings below hold no version of their own and open with a
// line break. The float precision is needed because fragment shaders in GLSL ES have no default
// for float and would not compile without one. High precision also suits the values handled here,
// such as world positions, distances to the eye and window pixel coordinates, which lose visible
// accuracy at medium precision on phones.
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

// Interpolation and scaling leave vNormal at any length, so it is normalised here before lighting;
// uSunToward is used as it comes and must be unit length for the dot product to be a cosine. The
// sky factor runs from 0.76 for a face turned down to 1.0 for one turned up. With uLit at 0 the
// normal is not read and the colour passes unshaded. Fog from 20 to 70 gives uFog = (20, 0.02), so
// a point 45 away is mixed by 25 × 0.02 = 0.5. Premultiplying comes after the fog, so that the fog
// colour is scaled by alpha too.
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

// The derivative px is taken before the branches, since GLSL ES leaves derivatives undefined
// inside non-uniform control flow. The ring covers radii 0.40 to 0.50; atan starts at −π on the
// left side and grows counter-clockwise, so with _Angle 1.0 a pixel at 0.5 is bright and one at
// 2.0 is dimmed. sdTriangle keeps the smallest squared distance and the smallest side test
// together, and s makes either winding work. The arrow's shaft ends at y = 0.02, overlapping the
// head so no seam shows. Fog thins a blob shadow instead of tinting it, which would leave a
// fog-coloured patch on the ground.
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
        alpha = 1.0 - smoothstep(0.22, 0.5, r);   // a solid core, then a soft rim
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
layout(location = 3) in float aEdge;   // the distance value of the letter's edge: lower is heavier
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vEdge;
void main() {
    vUv = aUv;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The atlas value d rises towards the inside of a letter, and w, taken from its screen derivative,
// keeps the edge about a pixel soft at any size; its floor keeps the two smoothstep limits apart,
// as equal limits are undefined. With vEdge 0.5, uOutline 0.2, w 0.05 and an opaque outline, d =
// 0.6 gives the letter's colour, 0.4 the outline's, and 0.2 is discarded. The letter is laid over
// the outline, and fill / a recovers the unpremultiplied colour; a is tested first to avoid
// dividing by zero. The vertex alpha scales both, so letter and outline fade together.
inline constexpr const char* kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vEdge;
uniform sampler2D uAtlas;
uniform float uOutline;        // outline width in distance-field units (0 none)
uniform vec4 uOutlineColor;
out vec4 oColor;
void main() {
    float d = texture(uAtlas, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(vEdge - w, vEdge + w, d);
    float edge = uOutline > 0.0 ? smoothstep(vEdge - uOutline - w, vEdge - uOutline + w, d) * uOutlineColor.a : 0.0;
    float a = fill + (1.0 - fill) * edge;
    if (a * vColor.a < 0.004) discard;
    vec3 rgb = mix(uOutlineColor.rgb, vColor.rgb, a > 0.0 ? fill / a : 1.0);
    oColor = vec4(rgb, a * vColor.a);
}
)";

// ---- interface: one program for every quad of the canvases (UiDrawList::Shape numbers) ----
// Instances carry their screen rectangle, so the vertex shader only places a unit corner (grown to
// hold a drop shadow). Shapes are signed distances in pixels, which keeps edges one pixel soft at
// any size; glyphs read the font atlas on unit 0, pictures the bound texture on unit 1.
//   iShape:  kind, then Rounded radius | Ring/Pad band | Glyph edge, outline, shadow
//   iFill:   0 none; 1 linear (direction x, y, length) or 2 radial (start, signed sweep)
//   iFillAt: the fill's origin (linear) or centre (radial), pixels from the quad's centre
//   iClip:   the visible box (min x, min y, max x, max y), window pixels
//   iEffect: shapes' drop shadow offset (x, y up), its blur, and the inner outline's width, pixels
//   iShadowColor, iOutlineColor: straight alpha, 0 alpha for none
//   iColorBottom: shapes' colour at the bottom edge (iColor is the top's)
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iRect;
layout(location = 2) in vec4 iUv;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iShape;
layout(location = 5) in vec4 iFill;
layout(location = 6) in vec4 iFillAt;
layout(location = 7) in vec4 iClip;
layout(location = 8) in vec4 iEffect;
layout(location = 9) in vec4 iShadowColor;
layout(location = 10) in vec4 iOutlineColor;
layout(location = 11) in vec4 iColorBottom;
uniform vec2 uScreen;
out vec4 vLocalUv;            // xy: pixels from the shape's centre; zw: texture coordinates
flat out vec4 vHalfAt;        // xy: the shape's half size; zw: the fill's origin
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vClip;
flat out vec4 vEffect;
flat out vec4 vShadowColor;
flat out vec4 vOutlineColor;
flat out vec4 vColorBottom;
void main() {
    // The drawn quad covers the shape and, when there is one, its shadow: offset and blur on each side.
    vec2 lo = vec2(0.0), hi = vec2(0.0);
    if (iShadowColor.a > 0.0) {
        float reach = iEffect.z + 1.0;
        lo = min(vec2(0.0), iEffect.xy - reach);
        hi = max(vec2(0.0), iEffect.xy + reach);
    }
    vec2 size = iRect.zw + hi - lo;
    vec2 p = iRect.xy + lo + aCorner * size;
    vLocalUv.xy = p - (iRect.xy + 0.5 * iRect.zw);
    vec2 t = (p - iRect.xy) / max(iRect.zw, vec2(1e-6));   // 0…1 over the shape: glyphs and pictures are never grown
    vLocalUv.zw = mix(iUv.xy, iUv.zw, t);
    vHalfAt = vec4(0.5 * iRect.zw, iFillAt.xy);
    vColor = iColor;
    vShape = iShape;
    vFill = iFill;
    vClip = iClip;
    vEffect = iEffect;
    vShadowColor = iShadowColor;
    vOutlineColor = iOutlineColor;
    vColorBottom = iColorBottom;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Positions are pixels from the quad's centre with y up, and the clip box is tested against the
// window position, so it holds even for a quad grown for its shadow. A ring's band lies inside the
// edge: with width 4, distances 0 and −4 are its borders and −2 its middle. An inner outline of 2
// shrinks the body by that much and shows the outline colour beneath, so distance −1 is outline
// and −3 is body. The shadow evaluates shape and fill at p minus the offset, so a partly filled
// shape casts a partly filled shadow. A negative radial sweep runs clockwise.
inline constexpr const char* kUiFragment = R"(
in vec4 vLocalUv;
flat in vec4 vHalfAt;
flat in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vClip;
flat in vec4 vEffect;
flat in vec4 vShadowColor;
flat in vec4 vOutlineColor;
flat in vec4 vColorBottom;
uniform sampler2D uAtlas;
uniform sampler2D uTexture;
uniform float uTextureTopFirst;   // 1: the bound texture's first row is the picture's top
out vec4 oColor;

const float kTau = 6.28318531;
const vec3 kShade = vec3(0.04, 0.06, 0.12);   // text outline and shadow

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float Cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }
float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
// An ellipse filling the quad, close enough to exact for edges a pixel soft; a circle when square.
float Oval(vec2 p, vec2 h) { return (length(p / h) - 1.0) * min(h.x, h.y); }

float FillCover(vec2 p) {
    int mode = int(vFill.x + 0.5);
    if (mode == 1) return Cover(dot(p - vHalfAt.zw, vFill.yz) - vFill.w);
    if (mode == 2) {
        vec2 q = p - vHalfAt.zw;
        float sweep = abs(vFill.z);
        float a = atan(q.y, q.x) - vFill.y;
        if (vFill.z < 0.0) a = -a;
        a = mod(a, kTau);   // 0 … 2π from the start, in the direction of the sweep
        // Distance to the nearer edge of the wedge, as an arc at this radius (pixels).
        float r = length(q);
        float d = a <= sweep ? -min(a, sweep - a) : min(a - sweep, kTau - a);
        return Cover(min(d, 1.5708) * r);
    }
    return 1.0;
}

// The signed distance of shape `kind` (0…5) at p, pixels, negative inside.
float ShapeDistance(int kind, vec2 p, vec2 h) {
    if (kind == 0) return RoundBox(p, h, 0.0);
    if (kind == 1) return RoundBox(p, h, vShape.y);
    if (kind == 3) {
        float d = Oval(p, h);
        return abs(d + 0.5 * vShape.y) - 0.5 * vShape.y;
    }
    return Oval(p, h);   // circle, knob, pad
}

// `top` drawn over `under`, straight alpha.
vec4 Over(vec4 top, vec4 under) {
    float a = top.a + under.a * (1.0 - top.a);
    if (a <= 0.0) return vec4(0.0);
    return vec4((top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / a, a);
}

vec4 Shape(int kind, vec2 p, vec2 h) {
    float d = ShapeDistance(kind, p, h);
    vec4 body = mix(vColorBottom, vColor, clamp(p.y / h.y * 0.5 + 0.5, 0.0, 1.0));
    if (vEffect.w > 0.0) body = Over(vec4(body.rgb, body.a * Cover(d + vEffect.w)), vOutlineColor);
    float cover;
    if (kind == 4) {                                   // knob: a disc with a soft rim, lit from above
        cover = 1.0 - smoothstep(0.72, 1.0, length(p / h));
        body.rgb *= 0.9 + 0.16 * clamp(p.y / h.y * 0.5 + 0.5, 0.0, 1.0);
    } else if (kind == 5) {                            // pad: a translucent disc with a rim
        float disc = Oval(p, h);
        cover = max(Cover(abs(disc + 0.5 * vShape.y) - 0.5 * vShape.y), Cover(disc) * 0.35);
    } else {
        cover = Cover(d);
    }
    body.a *= cover * FillCover(p);
    if (vShadowColor.a > 0.0) {
        // The same shape moved by the offset, its edge faded over the blur each way.
        vec2 q = p - vEffect.xy;
        float blur = max(vEffect.z, 0.5);
        float s = 1.0 - smoothstep(-blur, blur, ShapeDistance(kind, q, h));
        body = Over(body, vec4(vShadowColor.rgb, vShadowColor.a * s * FillCover(q)));
    }
    return body;
}

void main() {
    vec2 fc = gl_FragCoord.xy;
    if (fc.x < vClip.x || fc.y < vClip.y || fc.x > vClip.z || fc.y > vClip.w) discard;
    vec2 p = vLocalUv.xy;
    vec2 uv = vLocalUv.zw;
    vec2 h = vHalfAt.xy;
    int kind = int(vShape.x + 0.5);
    vec4 c;
    if (kind <= 5) {                                   // the procedural shapes
        c = Shape(kind, p, h);
    } else if (kind == 6) {                            // glyph: distance field, outline and shadow
        float dist = texture(uAtlas, uv).r;
        float w = max(fwidth(dist) * 0.7, 1e-4);
        float edge = vShape.y;
        float fill = smoothstep(edge - w, edge + w, dist);
        float shade = 0.0;
        if (vShape.z > 0.0) shade = smoothstep(edge - vShape.z - w, edge - vShape.z + w, dist) * 0.7;
        if (vShape.w > 0.0) {
            // The letter seen from a few pixels up and left, blurred: its shadow falls down-right.
            vec2 from = uv + dFdy(uv) * vShape.w - dFdx(uv) * vShape.w * 0.4;
            float s = texture(uAtlas, from).r;
            shade = max(shade, smoothstep(edge - vShape.z - 0.18, edge, s) * 0.45);
        }
        float alpha = fill + (1.0 - fill) * shade;
        c = vec4(mix(kShade, vColor.rgb, alpha > 0.0 ? fill / alpha : 1.0), alpha * vColor.a * FillCover(p));
    } else {                                           // picture
        vec4 t = texture(uTexture, vec2(uv.x, uTextureTopFirst > 0.5 ? 1.0 - uv.y : uv.y));
        c = vec4(vColor.rgb * t.rgb, t.a * vColor.a * FillCover(p));
    }
    if (c.a < 0.002) discard;
    oColor = c;
}
)";

}  // namespace engine::gles::shaders
