#pragma once
// UiDrawList: what the interface shows this frame, as a flat list of screen rectangles in draw
// order — the GL-free half of the interface renderer. UiRenderer builds one each frame and draws
// it; tests build one from a headless scene and read it.
//
// What is drawn, and in which order:
//   canvases    every active, enabled Canvas, by sortingOrder (higher on top), equal orders in
//               creation order (the later on top) — the order the EventSystem hit-tests in
//   graphics    within a canvas, every active, enabled Graphic below it in depth-first child
//               order (a parent under its children, later siblings on top); a graphic belongs
//               to its nearest Canvas, so nested canvases draw their own; one without a
//               RectTransform, with an empty area or a colour of zero alpha draws nothing
//   Image       its sprite: "" or "square" a plain rectangle; "rounded" a panel with corners of
//               kPanelRadius reference units; "circle"; "ring"; "knob" a soft disc; "pad" a
//               translucent disc with a rim; any other name a rectangle (logged once). Filled
//               images are cut by their fill (Horizontal, Vertical, Radial90/180/360). Its
//               touches ride on the same quad: corner radius, inner outline, drop shadow (the
//               quad's rect stays the element's; DrawnRect() adds the shadow) and a vertical
//               gradient (`color` at the top, `colorBottom` at the bottom)
//   RawImage    its texture, through uvRect; no texture name: a plain rectangle; a name the
//               renderer does not know (yet): nothing
//   Text        one quad per glyph from the font atlas, fontSize reference units a line, laid out
//               in the rectangle by alignment, wrapped at its width when `wrap`; light text gets
//               a dark outline and drop shadow so it reads over the bright city
//   RectMask2D  everything below one is clipped to its rectangle (quads wholly outside dropped)
// Quads are cut into batches at texture changes only: shapes and glyphs ride along with any
// texture, so a page without pictures is one batch.
//
//   engine::UiDrawList list;
//   list.Build(scene, engine::FontAtlas::Default());
//   for (const engine::UiDrawList::Quad& q : list.quads()) ...   // screen pixels, bottom-left origin

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/scene/Math.h"
#include "platform/ui/Rect.h"

namespace engine {

class Scene;

namespace ui {
class Canvas;
class Graphic;
class Image;
class RawImage;
class Text;
}  // namespace ui

class UiDrawList {
public:
    /// The picture a quad draws. The values are the interface shader's shape numbers.
    enum class Shape { Rect = 0, Rounded = 1, Circle = 2, Ring = 3, Knob = 4, Pad = 5, Glyph = 6, Texture = 7 };
    /// How a filled image is cut: along a line, or by an angle about a point.
    enum class Fill { None = 0, Linear = 1, Radial = 2 };

    static constexpr float kPanelRadius = 24;         ///< "rounded" corner radius, reference units
    static constexpr float kRingWidth = 0.12f;        ///< "ring" band, a fraction of the smaller side
    static constexpr float kPadRimWidth = 0.035f;     ///< "pad" rim, a fraction of the smaller side
    static constexpr float kBoldEdge = 0.5f;          ///< glyph edge of bold text: the font's own weight
    static constexpr float kRegularEdge = 0.56f;      ///< glyph edge of regular text: a little thinner
    static constexpr float kOutline = 0.14f;          ///< light text's outline, distance-field units
    static constexpr float kShadowDrop = 0.05f;       ///< light text's shadow offset, line heights

    struct Quad {
        const ui::Graphic* graphic = nullptr;   ///< the element drawn; valid in the frame the list was built
        Shape shape = Shape::Rect;
        ui::Rect rect;                   ///< screen pixels, origin bottom-left, positive size
        /// Texture coordinates at the rectangle's bottom-left and top-right corners. Glyph: the
        /// atlas (v = 0 its first row); Texture: the RawImage's uvRect (fractions, y up).
        Vec2 uvMin{0, 0}, uvMax{1, 1};
        Color color;                     ///< the graphic's colour (straight alpha); for images its gradient's top
        float radius = 0;                ///< Rounded: corner radius, pixels
        float thickness = 0;             ///< Ring: band width; Pad: rim width; pixels
        float edge = kBoldEdge;          ///< Glyph: the distance value drawn as the letter's outline
        float outline = 0;               ///< Glyph: dark outline width, distance-field units (0 none)
        float shadow = 0;                ///< Glyph: drop shadow offset down, pixels (0 none)

        // Shapes (Rect … Pad) only; glyphs and pictures keep the defaults.
        Color colorBottom;               ///< the colour at the bottom edge, blended up to `color` at the top
        float outlineWidth = 0;          ///< band just inside the edge, pixels (0 none)
        Color outlineColor{0, 0, 0, 0};  ///< the band's colour, the graphic's alpha applied
        Color shadowColor{0, 0, 0, 0};   ///< drop shadow; alpha 0: none (the graphic's alpha applied)
        Vec2 shadowOffset{0, 0};         ///< where the shadow falls from the shape, pixels, y up
        float shadowBlur = 0;            ///< the shadow edge's fade each way, pixels

        Fill fill = Fill::None;
        /// Linear: the middle of the edge the fill grows from; Radial: the centre of the sweep.
        /// Pixels from the rectangle's centre.
        Vec2 fillOrigin{0, 0};
        Vec2 fillDirection{1, 0};        ///< Linear: unit vector the fill grows along
        float fillLength = 0;            ///< Linear: pixels filled, from the origin edge
        float fillStart = 0;             ///< Radial: angle the fill starts at, radians counter-clockwise from +x
        float fillSweep = 0;             ///< Radial: radians filled from the start, negative clockwise (never a full turn)

        bool clipped = false;            ///< drawn only inside `clip`
        ui::Rect clip;                   ///< screen pixels; the overlap of the RectMask2Ds above the graphic

        /// The pixels the quad may colour: `rect`, grown to hold the drop shadow when it has one.
        ui::Rect DrawnRect() const;
    };

    /// A run of quads drawn together: quads()[first, first + count) with one texture bound.
    struct Batch {
        std::string texture;             ///< the RawImage texture name of the run; empty: none needed
        int first = 0;
        int count = 0;
    };

    /// Whether the renderer has a texture of that name (RawImages naming others are skipped).
    using TextureQuery = std::function<bool(const std::string& name)>;

    /// Replaces the list with the interface of `scene` for the current Screen size. Lays text
    /// out with `atlas` (which may bake new glyphs: upload it before drawing). An empty
    /// `hasTexture` knows every name.
    void Build(Scene& scene, FontAtlas& atlas, const TextureQuery& hasTexture = {});

    /// The quads of the last Build, bottom first.
    const std::vector<Quad>& quads() const { return quads_; }
    /// The runs of the last Build, in draw order; together they cover quads() exactly.
    const std::vector<Batch>& batches() const { return batches_; }

    /// `text` with line breaks put in so that no line is wider than `width` (same unit as
    /// `lineHeight`): breaks go at spaces (which are dropped there), a word wider than a whole
    /// line is broken between characters, existing '\n' are kept. Malformed UTF-8 is kept as is.
    static std::string Wrap(FontAtlas& atlas, std::string_view text, float lineHeight, float width);

private:
    struct Target {                      // the one graphic being turned into quads
        const ui::Graphic* graphic;
        ui::Rect rect;                   // its screen rectangle
        Vec2 scale;                      // screen pixels per reference unit, x and y
        bool clipped;
        ui::Rect clip;
    };
    void AddCanvas(ui::Canvas& canvas, FontAtlas& atlas, const TextureQuery& hasTexture);
    void AddImage(const ui::Image& image, const Target& t);
    /// The image's gradient, outline and shadow, in pixels, onto `q`.
    static void SetTouches(const ui::Image& image, const Target& t, Quad& q);
    void AddRawImage(const ui::RawImage& raw, const Target& t, const TextureQuery& hasTexture);
    void AddText(const ui::Text& text, const Target& t, FontAtlas& atlas);
    /// Appends `q` (clipped and screen-culled) to the run of `texture`, starting a run when needed.
    void Push(Quad q, const Target& t, const std::string& texture = {});
    void WarnOnce(const std::string& what);

    std::vector<Quad> quads_;
    std::vector<Batch> batches_;
    std::vector<FontAtlas::Quad> glyphs_;   // scratch for text layout
    std::set<std::string> warned_;
};

}  // namespace engine
