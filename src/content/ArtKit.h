#pragma once
// ArtKit: the pieces the game's pages are built from — card and glass panels, big rounded buttons
// with a darker lip, a soft shadow and a lighter top, round icon buttons, pill badges, the coin
// counter, titles and labels, the dimming backdrop of pop-ups and the radial countdown. Each
// factory builds an object tree under `parent` (an object with a RectTransform, or a canvas) and
// returns the parts a page drives.
//
// Every piece's root object gets exactly the name passed (scripts tap and check by name); its
// parts are named after it ("PlayButtonLabel", "CoinsAmount"). A piece starts centred on its
// parent (anchors and pivot at the middle); move it through `rect` or Place. Lengths are
// reference units on the canvas (1080 wide; 1920 tall at 9:16 and taller at longer phone shapes, so
// anchor pieces to the edge they belong to). Only a piece's root takes pointer hits: its face,
// labels and icons let presses through to it. A button's root is an invisible hit area holding the
// Button; its picture ("<name>Body", with PressScale) gives under a press while the area stays.
//
//   GameObject& page = …;                                      // a page filling the canvas
//   auto play = ArtKit::Button(page, "PlayButton", "PLAY", Icons::kPlay, ArtKit::ButtonStyle::Primary);
//   ArtKit::Place(play.rect, {0.5f, 0}, {0, 420});              // bottom centre, 420 units up
//   play.button.onClick.Add(this, [this] { DoPlay(); });
//   ArtKit::CoinCounter(page, "Coins").amount.text = "1,250";
//
// Game code (no GL): the pieces are plain Images, Texts and Buttons; their look is the Image's
// shape touches (corner radius, outline, shadow, gradient) and the Palette.

#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class ArtKit {
public:
    ArtKit() = delete;

    /// The colour of a button: green, blue, orange, red or white (with dark ink).
    enum class ButtonStyle { Primary, Secondary, Warning, Danger, Neutral };
    /// Card: a white pop-up or page card; Glass: a dark see-through plate over the city; Sunken: a
    /// pale slot for rows inside a card.
    enum class PanelStyle { Card, Glass, Sunken };

    static constexpr engine::Vec2 kButtonSize{600, 168};   ///< the big buttons' default size
    static constexpr float kIconButtonSize = 148;            ///< round buttons' default diameter
    static constexpr float kBadgeHeight = 64;
    static constexpr float kCounterHeight = 96;
    static constexpr float kCountdownSize = 280;

    // ---- what the factories hand back (references valid while the objects live) ----
    struct Piece {
        engine::GameObject& object;
        engine::ui::RectTransform& rect;
        engine::ui::Image& image;        ///< the root's picture (what is hit)
    };
    struct ButtonParts {
        engine::GameObject& object;
        engine::ui::RectTransform& rect;
        engine::ui::Button& button;      ///< onClick, interactable
        engine::ui::Image& face;         ///< the coloured top, over the darker lip of the root
        engine::ui::Text* label;         ///< the words; nullptr on icon buttons
        engine::ui::Text* icon;          ///< the icon glyph; nullptr when none was given
    };
    struct LabelParts {
        engine::GameObject& object;
        engine::ui::RectTransform& rect;
        engine::ui::Text& text;
    };
    struct BadgeParts {
        engine::GameObject& object;
        engine::ui::RectTransform& rect;
        engine::ui::Image& image;
        engine::ui::Text& text;
    };
    struct CounterParts {
        engine::GameObject& object;
        engine::ui::RectTransform& rect;
        engine::ui::Image& coin;         ///< the gold disc
        engine::ui::Text& amount;        ///< the number; the caller writes it
    };
    struct CountdownParts {
        engine::GameObject& object;
        engine::ui::RectTransform& rect;
        engine::ui::Image& ring;         ///< radially filled from the top, clockwise: set fillAmount 1 → 0
        engine::ui::Text& number;        ///< the seconds left; the caller writes it
    };

    // ---- surfaces ----
    /// An empty container over the whole of `parent`: a group of pieces shown, hidden, slid or
    /// faded together.
    static engine::GameObject& Group(engine::GameObject& parent, const std::string& name);
    /// A rounded panel of `size` units. Cards cast a soft shadow; rows go on Sunken panels.
    static Piece Panel(engine::GameObject& parent, const std::string& name, engine::Vec2 size, PanelStyle style = PanelStyle::Card);
    /// A dim over the whole of `parent` that also takes the presses meant for what lies under it.
    static Piece Backdrop(engine::GameObject& parent, const std::string& name);

    // ---- buttons (each with a Button and the pressed give of PressScale) ----
    /// A big rounded button: `icon` (an Icons string, or "") at its left, `label` centred in the rest.
    static ButtonParts Button(engine::GameObject& parent, const std::string& name, const std::string& label, const std::string& icon,
                              ButtonStyle style = ButtonStyle::Primary, engine::Vec2 size = kButtonSize);
    /// A button showing only an icon: a disc when `round`, else a rounded square; `size` units across.
    static ButtonParts IconButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                                  ButtonStyle style = ButtonStyle::Neutral, bool round = true, float size = kIconButtonSize);

    // ---- small pieces ----
    /// A pill of `colour` with bold white `text`, as wide as the text needs (at least round).
    static BadgeParts Badge(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Color colour,
                       float height = kBadgeHeight);
    /// A gold coin disc `size` units across with the coin mark on it; a picture only (presses pass).
    static Piece Coin(engine::GameObject& parent, const std::string& name, float size);
    /// The coin balance: an opaque dark pill with a coin at its left end and the amount ("0") beside it.
    static CounterParts CoinCounter(engine::GameObject& parent, const std::string& name, float width = 320, float height = kCounterHeight);
    /// The revive countdown: a glass disc, a ring filling down, the seconds in the middle ("5").
    static CountdownParts RadialCountdown(engine::GameObject& parent, const std::string& name, float size = kCountdownSize);

    // ---- text ----
    /// A page title: big bold white letters with the dark outline, one line of up to 1000 units.
    /// `fontSize` 0: TypeScale::kTitle.
    static LabelParts Title(engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize = 0);
    /// A bold label of `fontSize` units in a box of `size` (it never takes presses). `fontSize` 0:
    /// TypeScale::kBody.
    static LabelParts Label(engine::GameObject& parent, const std::string& name, const std::string& text, engine::Vec2 size,
                      int fontSize = 0, engine::Color colour = engine::Color::White());

    // ---- layout ----
    /// Anchors `rect` at `anchor`, a fraction of its parent (0, 0 bottom-left; 1, 1 top-right), and
    /// puts its pivot (the centre, for every piece) `position` units from there, y up.
    static void Place(engine::ui::RectTransform& rect, engine::Vec2 anchor, engine::Vec2 position);
    /// The face and lip colours of a style.
    static engine::Color FaceColor(ButtonStyle style);
    static engine::Color LipColor(ButtonStyle style);
};
