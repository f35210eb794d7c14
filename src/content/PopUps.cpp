/*
 * Builds the pop-ups and curtains that lie over the pages, and wires them to the components that
 * run them. Each builder makes a separate canvas with its own sorting order, fills it with a
 * dimmer or curtain and any boxes, then stores pointers to the parts in the controlling component.
 * The two pop-up builders create their own root object and return the component on it, while the
 * curtain builders hang their canvas under an object that already exists. Button presses go back
 * to the components through click handlers.
 */
#include "content/PopUps.h"

#include <string>

#include "content/ArtKit.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "content/TypeScale.h"
#include "interface/IncentivePopUp.h"
#include "interface/Navigation.h"
#include "interface/PopUp.h"
#include "interface/UI.h"
#include "interface/UIButton.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::ui::RectTransform;

namespace {

// The canvas is a child of `root`, so it goes when that object is destroyed. It has its own
// raycaster because its buttons must receive presses independently of the page canvas.
GameObject& OverlayCanvas(engine::Scene& scene, GameObject& root, const std::string& name, int order) {
    GameObject& canvasObject = scene.CreateObject(name, &root.transform());
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<engine::ui::Canvas>().sortingOrder = order;
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
    return canvasObject;
}

// Keeps the red, green and blue and drops only the alpha, so a later fade needs to change opacity
// alone and starts from the right tint.
engine::Color Clear(engine::Color c) {
    c.a = 0;
    return c;
}

}  // namespace

// Children are created from back to front: the dimmer, the question box, then the revive box.
// Moving the dimmer after a box would draw it over that box. The PopUp component sits on the root,
// outside the canvas it controls, so switching the canvas object off would not disable it.
PopUp& PopUps::BuildPopUp(engine::Scene& scene) {
    GameObject& root = scene.CreateObject("PopUpRoot");
    auto& popUp = root.AddComponent<PopUp>();
    GameObject& canvas = OverlayCanvas(scene, root, "PopUp", kPopUpOrder);
    ArtKit::Piece dim = ArtKit::Backdrop(canvas, "PopUpBackdrop");
    // Starts fully transparent; the component receives this image as its panel, and the page shows
    // undimmed until the alpha is raised.
    dim.image.color = engine::Color{Palette::kBackdrop.r, Palette::kBackdrop.g, Palette::kBackdrop.b, 0};
    popUp.panel = &dim.image;
    popUp.canvas = canvas.GetComponent<engine::ui::Canvas>();

    ArtKit::Piece box = ArtKit::Panel(canvas, "PopUpBox", {880, 620});
    ArtKit::LabelParts details = ArtKit::Label(box.object, "PopUpDetails", "", {780, 320}, TypeScale::kHeading - 12,
                                               Palette::kInk);
    details.text.wrap = true;
    ArtKit::Place(details.rect, {0.5f, 1}, {0, -200});
    // The buttons share a centred row: a one-button notice has its button in the middle.
    GameObject& row = scene.CreateObject("PopUpButtons", &box.object.transform());
    auto& rowRect = row.AddComponent<RectTransform>();
    // Two 400 wide buttons and the 30 gap take 830 of the 840 units. Widen a button or the spacing
    // and the pair no longer fits the row.
    rowRect.sizeDelta = {840, 140};
    ArtKit::Place(rowRect, {0.5f, 0}, {0, 120});
    auto& layout = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout.spacing = 30;
    layout.childAlignment = engine::ui::TextAlign::MiddleCenter;
    // Without this the layout would share out the spare width, and a lone button would not stay
    // centred at its own size.
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    ArtKit::ButtonParts cancel = ArtKit::Button(row, "PopUpCancel", "NO", "", ArtKit::ButtonStyle::Danger, {400, 140});
    ArtKit::ButtonParts submit = ArtKit::Button(row, "PopUpSubmit", "YES", "", ArtKit::ButtonStyle::Primary, {400, 140});
    for (engine::ui::Text* caption : {cancel.label, submit.label}) {
        if (caption) caption->fontSize = TypeScale::kButton - 12;   // "SHARE ANYWAY" fits
    }
    // The lambda captures the component itself, not the local reference, so it stays valid after
    // this function returns. It must not outlive the component, which is also passed as the
    // listener's owner.
    submit.button.onClick.Add(&popUp, [&popUp] { popUp.Submit(); });
    cancel.button.onClick.Add(&popUp, [&popUp] { popUp.Cancel(); });

    // The revive box: opened without animation by whoever needs it; nothing in the game does now.
    ArtKit::Piece revive = ArtKit::Panel(canvas, "PopUpReviveBox", {800, 600});
    ArtKit::Piece slice = ArtKit::Panel(revive.object, "PopUpReviveSlice", {600, 300}, ArtKit::PanelStyle::Sunken);
    revive.object.SetActive(false);

    popUp.popUpBox = &box.object;
    popUp.revivePopUp = &revive.object;
    popUp.reviveSliceImage = &slice.image;
    popUp.submit = &submit.object;
    popUp.cancel = &cancel.object;
    popUp.submitTextValue = submit.label;
    popUp.cancelTextValue = cancel.label;
    popUp.details = &details.text;
    return popUp;
}

// Two boxes share one canvas and dimmer: the reward box, and the coin box offered when more coins
// are needed. The coin box starts switched off, so the two do not overlap at first. The root also
// carries a UIButton, used only for its video action.
IncentivePopUp& PopUps::BuildIncentivePopUp(engine::Scene& scene) {
    GameObject& root = scene.CreateObject("IncentivePopUpRoot");
    auto& popUp = root.AddComponent<IncentivePopUp>();
    auto& actions = root.AddComponent<UIButton>();
    GameObject& canvas = OverlayCanvas(scene, root, "IncentivePopUp", kIncentiveOrder);
    auto& drawn = *canvas.GetComponent<engine::ui::Canvas>();
    // Unlike the other canvases built here, this one is drawn through a camera, on a plane 5 units
    // in front of it.
    drawn.renderMode = engine::ui::Canvas::RenderMode::ScreenSpaceCamera;
    drawn.planeDistance = 5;
    popUp.canvas = &drawn;
    ArtKit::Piece dim = ArtKit::Backdrop(canvas, "IncentiveBackdrop");
    dim.image.color = Clear(Palette::kBackdrop);
    popUp.panel = &dim.image;

    // ---- the reward box ----
    ArtKit::Piece box = ArtKit::Panel(canvas, "IncentiveBox", {820, 640});
    ArtKit::Piece coin = ArtKit::Coin(box.object, "IncentiveCoin", 170);
    ArtKit::Place(coin.rect, {0.5f, 1}, {0, -150});
    ArtKit::LabelParts details = ArtKit::Label(box.object, "IncentiveDetails", "50 COINS!", {740, 140},
                                               TypeScale::kHeading, Palette::kInk);
    ArtKit::Place(details.rect, {0.5f, 0.5f}, {0, -20});
    GameObject& holder = scene.CreateObject("IncentiveCharacterHolder", &box.object.transform());
    holder.AddComponent<RectTransform>().sizeDelta = {400, 300};
    // The holder and the picture below both start hidden, leaving the coin and the text as the
    // box's initial content.
    holder.SetActive(false);
    ArtKit::Piece picture = ArtKit::Panel(box.object, "IncentiveCharacterImage", {260, 260}, ArtKit::PanelStyle::Sunken);
    picture.object.SetActive(false);
    ArtKit::ButtonParts ok = ArtKit::Button(box.object, "IncentiveButton", "OK", Icons::kCheck, ArtKit::ButtonStyle::Primary,
                                            {420, 140});
    ArtKit::Place(ok.rect, {0.5f, 0}, {0, 110});
    ok.button.onClick.Add(&popUp, [&popUp] { popUp.ButtonAction(); });

    // ---- the coin box ----
    ArtKit::Piece coins = ArtKit::Panel(canvas, "CoinBox", {820, 700});
    ArtKit::LabelParts heading = ArtKit::Label(coins.object, "CoinBoxTitle", "NEED MORE COINS?", {740, 100},
                                               TypeScale::kHeading - 10, Palette::kInk);
    ArtKit::Place(heading.rect, {0.5f, 1}, {0, -90});
    ArtKit::Piece bigCoin = ArtKit::Coin(coins.object, "CoinBoxCoin", 180);
    ArtKit::Place(bigCoin.rect, {0.5f, 1}, {0, -270});
    ArtKit::LabelParts hint = ArtKit::Label(coins.object, "CoinBoxText", "Watch a short video for 50 coins,\nor win them in matches.",
                                            {740, 130}, TypeScale::kCaption + 4, Palette::kInkSoft);
    ArtKit::Place(hint.rect, {0.5f, 0.5f}, {0, -60});
    ArtKit::ButtonParts watch = ArtKit::Button(coins.object, "CoinBoxWatchAd", "+50", Icons::kVideo, ArtKit::ButtonStyle::Warning,
                                               {420, 140});
    ArtKit::Place(watch.rect, {0.5f, 0}, {0, 110});
    // This press goes to the UIButton on the root, whereas OK and close call the pop-up directly.
    watch.button.onClick.Add(&actions, [&actions] { actions.WatchAd(); });
    ArtKit::LabelParts noVideo = ArtKit::Label(coins.object, "CoinBoxNoVideo", "NO VIDEO AVAILABLE NOW", {740, 140},
                                               TypeScale::kCaption + 8, Palette::kInkSoft);
    // Takes exactly the same spot as the watch button, so only one of the two should be active at
    // a time. The button starts shown and this notice hidden; the pop-up holds both objects in
    // order to swap them.
    ArtKit::Place(noVideo.rect, {0.5f, 0}, {0, 110});
    noVideo.object.SetActive(false);
    ArtKit::ButtonParts close = ArtKit::IconButton(coins.object, "CoinBoxClose", Icons::kClose, ArtKit::ButtonStyle::Danger, true, 96);
    ArtKit::Place(close.rect, {1, 1}, {-30, -30});
    close.button.onClick.Add(&popUp, [&popUp] { popUp.Cancel(true); });
    coins.object.SetActive(false);

    popUp.popUpBox = &box.object;
    popUp.coinPopUpBox = &coins.object;
    popUp.buttonTextValue = ok.label;
    popUp.characterHolder = &holder;
    popUp.watchAd = &watch.object;
    popUp.noVideo = &noVideo.object;
    popUp.details = &details.text;
    popUp.characterImage = &picture.image;
    return popUp;
}

// Covers the screen from the first frame, since the image is opaque and its object active.
// Navigation gets both the canvas and the image, and must fade or hide them before the scene can
// be seen. The canvas lives as long as Navigation's object does.
void PopUps::BuildReloadCurtain(engine::Scene& scene, Navigation& navigation) {
    GameObject& canvas = OverlayCanvas(scene, navigation.gameObject(), "LoadingCanvas", kCurtainOrder);
    GameObject& curtain = scene.CreateObject("LoadingCurtain", &canvas.transform());
    curtain.AddComponent<RectTransform>().Stretch();
    auto& image = curtain.AddComponent<engine::ui::Image>();
    image.color = Palette::kSkyTop;   // down at start: the scene fades in from the sky's colour
    navigation.canvas = canvas.GetComponent<engine::ui::Canvas>();
    navigation.panel = &image;
}

void PopUps::BuildPageCurtain(engine::Scene& scene, UI& ui) {
    // Its own canvas above the pages: pages are built under the page canvas after it, and would
    // otherwise be drawn over it.
    GameObject& canvas = OverlayCanvas(scene, ui.gameObject(), "PageCurtainCanvas", kPageCurtainOrder);
    GameObject& curtain = scene.CreateObject("PageCurtain", &canvas.transform());
    curtain.AddComponent<RectTransform>().Stretch();
    auto& image = curtain.AddComponent<engine::ui::Image>();
    image.color = Clear(Palette::kSkyTop);
    // Switched off as well as transparent, because an active full-screen image could still catch
    // presses meant for the page. Whoever fades it must activate the object first, then raise the
    // alpha.
    curtain.SetActive(false);
    ui.iLoadingPanel = &image;
}
