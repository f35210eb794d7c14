#pragma once
// UiDrawList: what the interface shows this frame, as a flat list of screen rectangles in draw
// order, filled into the renderer's plain UiDrawData. The window builds one each frame and hands it
// to the UiRenderer; tests build one from a headless scene and read it.
//
// What is drawn, and in which order:
//   canvases    every active, enabled Canvas (as listed in UiContext::canvases, not searched
//               for among the scene's behaviours), by sortingOrder (higher on top), equal orders in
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
//   Text        one quad per glyph from the font atlas in the text's drawnFace(), fontSize
//               reference units a line, laid out in the rectangle by alignment, wrapped at its
//               width when `wrap`, lines cut with "…" at its width when `overflowEllipsis`; light
//               text gets a dark outline and drop shadow so it reads over the bright city
//   RectMask2D  everything below one is clipped to its rectangle (quads wholly outside dropped)
// Quads are cut into batches at texture changes only: shapes and glyphs ride along with any
// texture, so a page without pictures is one batch.
//
// What each object of a canvas's tree holds — a canvas of its own, a mask, its graphics of each
// kind and their rectangles — is looked up once and kept until a component is added to it or
// released from it (or the object goes), and a label's wrapped or cut text until the text or its
// box changes; the lists keep their storage. So a frame like the last one builds without searching
// components and without allocating.
//
//   engine::UiDrawList list;
//   list.Build(scene, engine::FontAtlas::Default());
//   for (const engine::UiDrawList::Quad& q : list.quads()) ...   // screen pixels, bottom-left origin

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/FontAtlas.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Rect.h"
#include "platform/render/UiDrawData.h"

namespace engine {

class Behaviour;
class GameObject;
class Scene;

namespace ui {
class Canvas;
class Graphic;
class Image;
class RawImage;
class RectMask2D;
class RectTransform;
class Text;
}  // namespace ui

class UiDrawList {
public:
    using Shape = UiShape;
    using Fill = UiFill;
    using Quad = UiQuad;
    using Batch = UiBatch;

    static constexpr float kPanelRadius = 24;         ///< "rounded" corner radius, reference units
    static constexpr float kRingWidth = 0.12f;        ///< "ring" band, a fraction of the smaller side
    static constexpr float kPadRimWidth = 0.035f;     ///< "pad" rim, a fraction of the smaller side
    static constexpr float kBoldEdge = 0.5f;          ///< glyph edge of bold text and icons: the font's own weight
    static constexpr float kRegularEdge = 0.56f;      ///< glyph edge of regular text: a little thinner
    /// Glyph edge of the display face: heavier than the face's own bold, so titles and numbers
    /// read as chunky as a poster's under the dark outline.
    static constexpr float kDisplayEdge = 0.38f;
    static constexpr float kOutline = 0.14f;          ///< light text's outline, distance-field units
    static constexpr float kShadowDrop = 0.05f;       ///< light text's shadow offset, line heights

    using TextureQuery = UiTextureQuery;

    /// Replaces the list with the interface of `scene` for the current Screen size. Lays text
    /// out with `atlas` (which may bake new glyphs, and grow: upload it before drawing). An empty
    /// `hasTexture` knows every name.
    void Build(Scene& scene, FontAtlas& atlas, const TextureQuery& hasTexture = {});

    /// The quads of the last Build, bottom first.
    const std::vector<Quad>& quads() const { return data_.quads; }
    /// The runs of the last Build, in draw order; together they cover quads() exactly.
    const std::vector<Batch>& batches() const { return data_.batches; }
    /// The last Build as the renderer takes it.
    const UiDrawData& data() const { return data_; }
    /// Builds the current scene's interface with the default atlas (nothing without a scene): the
    /// window's interface renderer asks for this once a frame.
    const UiDrawData& BuildCurrent(const TextureQuery& hasTexture);

    /// `text` with line breaks put in so that no line is wider than `width` (same unit as
    /// `lineHeight`): breaks go at spaces (which are dropped there), a word wider than a whole
    /// line is broken between characters, existing '\n' are kept. Malformed UTF-8 is kept as is.
    static std::string Wrap(FontAtlas& atlas, std::string_view text, float lineHeight, float width,
                            FontAtlas::Face face = FontAtlas::Face::Body);
    /// `text` with every line wider than `width` cut after its last whole letter that leaves room
    /// for "…", and the "…" put there; lines that fit are kept. In no width the text is kept.
    static std::string Ellipsize(FontAtlas& atlas, std::string_view text, float lineHeight, float width,
                                 FontAtlas::Face face = FontAtlas::Face::Body);

private:
    struct Target {                      // the one graphic being turned into quads
        const ui::Graphic* graphic;
        ui::Rect rect;                   // its screen rectangle
        Vec2 scale;                      // screen pixels per reference unit, x and y
        bool clipped;
        ui::Rect clip;
    };
    // A label's text as last fitted to its box (wrapped or cut), kept while nothing it depends on changes.
    struct Fitted {
        std::string source, text;
        float lineHeight = 0, width = 0;
        int face = 0;
        bool wrap = false;
    };
    // A graphic of an object, with its kind and the rectangle it is drawn in.
    struct Part {
        const ui::Graphic* graphic;
        const ui::Image* image;        // at most one of these three is set
        const ui::RawImage* raw;
        const ui::Text* text;
        const ui::RectTransform* rect;
        Fitted fitted;
    };
    // What an object holds for drawing, looked up once.
    struct Parts {
        Ref<GameObject> object;        // empty once the object is gone: an entry never serves another at its address
        size_t behaviours = 0;         // its count of behaviours and the last of them when looked up:
        Ref<Behaviour> last;           // a component added or released changes one of them
        const ui::Canvas* canvas = nullptr;
        const ui::RectMask2D* mask = nullptr;
        const ui::RectTransform* rect = nullptr;
        std::vector<Part> graphics;
    };
    /// The parts of `o`, looked up again when its components changed.
    Parts& PartsOf(GameObject& o);
    void AddCanvas(ui::Canvas& canvas, FontAtlas& atlas, const TextureQuery& hasTexture);
    /// The graphics of `o` and below it, for the canvas on `root`.
    void AddTree(GameObject& o, GameObject& root, FontAtlas& atlas, const TextureQuery& hasTexture);
    void AddImage(const ui::Image& image, const Target& t);
    /// The image's gradient, outline and shadow, in pixels, onto `q`.
    static void SetTouches(const ui::Image& image, const Target& t, Quad& q);
    void AddRawImage(const ui::RawImage& raw, const Target& t, const TextureQuery& hasTexture);
    void AddText(const ui::Text& text, const Target& t, FontAtlas& atlas, Fitted& fitted);
    /// Appends `q` (clipped and screen-culled) to the run of `texture`, starting a run when needed.
    void Push(Quad q, const Target& t, const std::string& texture = {});
    void WarnOnce(const std::string& what);

    UiDrawData data_;
    std::vector<ui::Canvas*> canvases_;     // scratch: this frame's canvases in draw order
    std::vector<ui::Rect> masks_;           // scratch: the enabled masks' rectangles above the walk
    std::vector<FontAtlas::Quad> glyphs_;   // scratch for text layout
    std::unordered_map<const GameObject*, Parts> parts_;
    long long builds_ = 0;
    std::set<std::string> warned_;
};

}  // namespace engine
