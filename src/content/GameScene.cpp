#include "content/GameScene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "content/BotRoster.h"
#include "content/Characters.h"
#include "content/CityBlock.h"
#include "content/Difficulty.h"
#include "content/DifficultyTracker.h"
#include "content/EconomyRig.h"
#include "content/FieldObjects.h"
#include "content/GameOverPage.h"
#include "content/MenuPage.h"
#include "content/PlayPage.h"
#include "content/PopUps.h"
#include "content/PurchasePage.h"
#include "content/ServicesRig.h"
#include "content/SoundRig.h"
#include "content/Surroundings.h"
#include "interface/Navigation.h"
#include "interface/UI.h"
#include "common/util/Colors.h"
#include "common/util/DontDestroy.h"
#include "common/util/FPSHandler.h"
#include "common/util/ObjectPool.h"
#include "match/AIPlayerMove.h"
#include "match/ChallengeGhost.h"
#include "match/ChallengeRecorder.h"
#include "match/ChallengeSession.h"
#include "match/CameraController.h"
#include "match/Controller.h"
#include "match/EatenNotice.h"
#include "match/FeedbackBanner.h"
#include "match/FirstMatchHint.h"
#include "match/GameManager.h"
#include "match/GameplayController.h"
#include "match/GenerateRandomUserName.h"
#include "match/GrowthEffects.h"
#include "match/ItemController.h"
#include "match/LAYERS.h"
#include "match/GlobalData.h"
#include "match/LeaderboardView.h"
#include "match/OccluderFade.h"
#include "match/OwnCraftFeedback.h"
#include "match/PlayField.h"
#include "match/PlayerController.h"
#include "match/PlayerMovement.h"
#include "match/PlayerScoreInfoView.h"
#include "match/PlayerView.h"
#include "match/PopUpPointView.h"
#include "match/RespawnableItem.h"
#include "match/ScoreManager.h"
#include "match/SuckItemView.h"
#include "match/SwallowBursts.h"
#include "match/ThreatMarks.h"
#include "match/ViewShake.h"
#include "platform/audio/AudioSource.h"
#include "services/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layering.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

/// The sky behind everything and the fog that fades the far world into it: one colour, so the
/// horizon has no seam.
Color SkyColor() { return Colors::RGB(140, 205, 250); }

// ---- the crafts' shared look ----

struct CraftLook {
    std::shared_ptr<engine::Mesh> hull;
    std::shared_ptr<engine::Mesh> dome;
    std::shared_ptr<engine::Material> glass;
    std::shared_ptr<engine::Material> ring;   // each craft's PlayerView clones it on first use
};

const CraftLook& Look() {
    static const CraftLook look = [] {
        CraftLook l;
        const float r = FieldObjects::kCraftRadius;
        engine::Mesh hull;
        // A saucer as wide as the footprint: a shallow underside, the rim, a lighter top.
        hull.Append(engine::Mesh::Cylinder(0.45f * r, 1.0f * r, 0.16f, 20, Colors::RGB(150, 158, 175)),
                    glm::translate(engine::Mat4(1), Vec3(0, -0.16f, 0)));
        hull.Append(engine::Mesh::Cylinder(1.0f * r, 0.78f * r, 0.14f, 20, Colors::RGB(215, 220, 232)));
        for (int i = 0; i < 8; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 8;
            hull.Append(engine::Mesh::Sphere(0.06f, 0, Colors::RGB(255, 230, 120)),
                        glm::translate(engine::Mat4(1), Vec3(std::sin(a) * 0.9f * r, 0.02f, std::cos(a) * 0.9f * r)));
        }
        hull.name = "Saucer";
        l.hull = std::make_shared<engine::Mesh>(std::move(hull));
        l.dome = std::make_shared<engine::Mesh>(engine::Mesh::Sphere(0.5f, 1, Color::White()));
        l.dome->name = "Dome";
        l.glass = std::make_shared<engine::Material>("Unlit/Transparent");
        l.glass->SetColor({0.75f, 0.9f, 1.0f, 0.35f});
        l.glass->EnableKeyword("_ALPHABLEND_ON");
        l.glass->SetInt("_SrcBlend", 5);
        l.glass->SetInt("_DstBlend", 10);
        l.glass->SetInt("_ZWrite", 0);
        l.glass->renderQueue = 3000;
        l.ring = std::make_shared<engine::Material>("Ring");
        l.ring->SetFloat("_Angle", -3.14f);
        return l;
    }();
    return look;
}

struct CraftDesc {
    std::string name;
    Vec3 position{0, 0, 0};
    float heading = 0;   // degrees about the up axis
    float speed = 4;
    Color color = Color::White();
    bool isPlayer = false;
};

/// A sprite lying flat on the ground under `craft`, `at` its local position, `size` across.
engine::SpriteRenderer& GroundMark(GameObject& craft, const std::string& name, const std::string& sprite, Vec3 at,
                                   float size) {
    GameObject& mark = craft.scene().CreateObject(name, &craft.transform());
    mark.transform().SetLocalPosition(at);
    mark.transform().SetLocalEulerAngles({90, 0, 0});
    mark.transform().SetLocalScale(Vec3(size));
    auto& renderer = mark.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    // Ground marks go first among see-through things: every ring and arrow then shares one draw
    // instead of interleaving with the light cones above them by distance.
    renderer.sortingOrder = -1;
    return renderer;
}

PlayerView& BuildCraft(engine::Scene& scene, const CraftDesc& d) {
    GameObject& root = scene.CreateObject(d.name);
    root.layer = LAYERS::PLATFORM_LAYER;
    root.transform().SetPosition(d.position);
    root.transform().SetEulerAngles({0, d.heading, 0});

    GameObject& head = scene.CreateObject("Head", &root.transform());
    head.transform().SetLocalPosition({0, Characters::kHeadHeight, 0});
    GameObject& saucer = scene.CreateObject("Saucer", &root.transform());
    saucer.transform().SetLocalPosition({0, Characters::kHeadHeight, 0});
    saucer.AddComponent<engine::MeshRenderer>().mesh = Look().hull;
    GameObject& dome = scene.CreateObject("Dome", &root.transform());
    dome.transform().SetLocalPosition({0, Characters::kHeadHeight + 0.12f, 0});
    dome.transform().SetLocalScale({1.1f, 0.95f, 1.1f});
    auto& glass = dome.AddComponent<engine::MeshRenderer>();
    glass.mesh = Look().dome;
    glass.material = Look().glass;
    glass.castShadow = false;

    // The ring lies flat on the ground around the footprint; the arrow just ahead of it.
    engine::SpriteRenderer& ringSprite =
        GroundMark(root, "Ring", "ring", {0, 0.05f, 0}, 2.3f * FieldObjects::kCraftRadius);
    ringSprite.material = Look().ring;
    engine::SpriteRenderer& arrowSprite =
        GroundMark(root, "Arrow", "arrow", {0, 0.06f, 1.55f * FieldObjects::kCraftRadius}, 0.8f);
    GameObject& label = scene.CreateObject("Name", &root.transform());
    label.transform().SetLocalPosition({0, Characters::kHeadHeight + 1.4f, 0});
    auto& nameText = label.AddComponent<engine::TextMesh>();
    nameText.color = d.color;
    nameText.characterSize = 0.7f;

    auto& view = root.AddComponent<PlayerView>();
    view.isToShowPopUp = d.isPlayer;
    view.speed = d.speed;
    view.circleColor = d.color;
    view.head = &head;
    view.playerName = &label;
    view.circleHpRing = &ringSprite;
    view.dirArrow = &arrowSprite;
    auto& worth = root.AddComponent<SuckItemView>();
    worth.suckPoint = GameScene::kCraftPoints;
    auto& footprint = root.AddComponent<engine::SphereCollider>();
    footprint.radius = FieldObjects::kCraftRadius;
    footprint.isTrigger = true;
    view.sphereCollider = &footprint;
    auto& body = root.AddComponent<engine::Rigidbody>();   // moved by its transform, never pushed
    body.isKinematic = true;
    body.useGravity = false;

    if (d.isPlayer) {
        root.AddComponent<PlayerMovement>().pv = &view;
        label.SetActive(false);   // shown when play is pressed
    } else {
        // What the rival is to the own craft, round its footprint (ThreatMarks shows and tints it).
        GroundMark(root, "ThreatRing", "ring", {0, 0.04f, 0}, 2.75f * FieldObjects::kCraftRadius).SetEnabled(false);
        root.AddComponent<AIPlayerMove>().pv = &view;
        root.AddComponent<GenerateRandomUserName>().nameLabel = &nameText;
        root.AddComponent<RespawnableItem>().respawnAfter = GameScene::kBotReturnSeconds;
    }
    return view;
}

// ---- interface ----

// A live ranking row, reference units: wide enough for a place, four digits and a long name.
constexpr float kRankRowWidth = 380, kRankRowHeight = 56;

engine::ui::RectTransform& Rect(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = o.AddComponent<engine::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

engine::ui::Text& Label(GameObject& o, const std::string& text, int fontSize, Color color = Color::White()) {
    auto& label = o.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

/// A picture that takes no presses (the ranking's backing and marks lie over the field, not on it).
engine::ui::Image& Backing(GameObject& o, Color color) {
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = "rounded";
    image.color = color;
    image.raycastTarget = false;
    return image;
}

/// One row of the live ranking: the place, then "points name"; the player's row on a tinted strip.
engine::Template RankRow() {
    return engine::Template("RankRow", [](GameObject& row) {
        Rect(row, {0.5f, 0.5f}, {0, 0}, {kRankRowWidth, kRankRowHeight});
        auto& info = row.AddComponent<PlayerScoreInfoView>();
        engine::Scene& scene = row.scene();
        GameObject& mark = scene.CreateObject("Mark", &row.transform());
        mark.AddComponent<engine::ui::RectTransform>().Stretch();
        Color tint = BotRoster::PlayerColor();
        tint.a = 0.45f;
        Backing(mark, tint).cornerRadius = kRankRowHeight * 0.5f;
        mark.AddComponent<engine::ui::Layering>();   // the place and the text lie over it
        mark.SetActive(false);
        info.mark = &mark;
        // A race's ghost: a pale, see-through strip.
        GameObject& ghostMark = scene.CreateObject("GhostMark", &row.transform());
        ghostMark.AddComponent<engine::ui::RectTransform>().Stretch();
        engine::ui::Image& ghostTint = Backing(ghostMark, Colors::RGBA(210, 200, 255, 90));
        ghostTint.cornerRadius = kRankRowHeight * 0.5f;
        ghostTint.outlineWidth = 3;
        ghostTint.outlineColor = Colors::RGBA(235, 230, 255, 200);
        ghostMark.AddComponent<engine::ui::Layering>();
        ghostMark.SetActive(false);
        info.ghostMark = &ghostMark;
        GameObject& place = scene.CreateObject("Place", &row.transform());
        Rect(place, {0, 0.5f}, {40, 0}, {64, kRankRowHeight});
        info.place = &Label(place, "", 38);
        GameObject& text = scene.CreateObject("Score", &row.transform());
        auto& textRect = text.AddComponent<engine::ui::RectTransform>();
        textRect.Stretch();
        textRect.SetOffsetMin({80, 0});
        textRect.SetOffsetMax({-16, 0});
        info.score = &Label(text, "", 34);
        info.score->alignment = engine::ui::TextAlign::MiddleLeft;
        info.score->overflowEllipsis = true;   // a long name ends in "…" inside its row
    });
}

/// The floating "+points" label the own craft's gains show.
engine::Template PointPopUp() {
    return engine::Template("PointPopUp", [](GameObject& popUp) {
        Rect(popUp, {0.5f, 0.5f}, {0, 0}, {320, 84});   // a line of its text
        auto& view = popUp.AddComponent<PopUpPointView>();
        view.text = &Label(popUp, "+0", 72, Colors::RGB(255, 230, 90));
        // Reference units. The column's reach (kPointsY + riseHeight + maxLines × spacing, where a
        // label pushed out fades, and half a label) stays under the kill call-outs' lane.
        view.riseHeight = 80;
        view.spacing = 60;       // a line of the 72-unit text: quick gains stack as a list
        view.maxLines = 2;
        auto& pop = popUp.AddComponent<engine::AudioSource>();
        pop.clip = "pop";
        view.sound = &pop;
    });
}

GameObject& Child(GameObject& parent, const std::string& name) { return parent.scene().CreateObject(name, &parent.transform()); }

// ---- the scene's sections, in the order Build makes them ----
//
// The order is part of the contract: behaviours wake, start and update in creation order, so each
// section is called where its objects used to be made, and none of them moves a creation past another.

/// The fog, the event system (first, so pointer events are out before the crafts read them) and the sun.
void BuildLightAndEvents(engine::Scene& scene) {
    // Far enough that a fully grown craft's camera (some 300 m from the ground it looks at) still
    // sees its part of the field clearly; the skyline beyond the harbour fades, and the land past
    // it is sky-coloured long before it ends. The fog is the sky's colour, so there is no seam.
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.fogColor = SkyColor();
    look.fogStartDistance = 300;
    look.fogEndDistance = 900;

    scene.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
    GameObject& sun = scene.CreateObject("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().SetEulerAngles({50, -30, 0});
}

/// The match controllers on one "Controller" object, as the later sections wire them.
struct MatchParts {
    PlayerController& players;
    ItemController& items;
    GameplayController& gameplay;
};

/// "Controller" with the four controllers wired to one another, and "GameManager" with the score.
MatchParts BuildMatchParts(engine::Scene& scene) {
    GameObject& hub = scene.CreateObject("Controller");
    auto& controller = hub.AddComponent<Controller>();
    auto& players = hub.AddComponent<PlayerController>();
    auto& items = hub.AddComponent<ItemController>();
    auto& gameplay = hub.AddComponent<GameplayController>();
    controller.playerController = &players;
    controller.itemController = &items;
    controller.gameplayController = &gameplay;

    GameObject& manager = scene.CreateObject("GameManager");
    manager.AddComponent<GameManager>();
    manager.AddComponent<ScoreManager>();
    return {players, items, gameplay};
}

/// The page manager with the page templates, its curtains, the scene loader and the pop-ups.
UI& BuildPages(engine::Scene& scene) {
    auto& ui = scene.CreateObject("UI").AddComponent<UI>();
    ui.menuTemplate = MenuPage::MakeTemplate();
    ui.gamePlayTemplate = PlayPage::MakeTemplate();
    ui.gameOverTemplate = GameOverPage::MakeTemplate();
    ui.purchaseTemplate = PurchasePage::MakeTemplate();
    PopUps::BuildPageCurtain(scene, ui);
    auto& navigation = scene.CreateObject("Navigation").AddComponent<Navigation>();
    PopUps::BuildReloadCurtain(scene, navigation);
    PopUps::BuildPopUp(scene);
    PopUps::BuildIncentivePopUp(scene);
    return ui;
}

/// The city of `blocks` blocks (its things listed in `items`) laid out as the seed draws it, with
/// the start's crowd of `level`, the play field fitted to it, and the harbour and shore around it.
void BuildPlayField(engine::Scene& scene, ItemController& items, int blocks, const Difficulty::Level& level) {
    CityBlock::Layout layout = CityBlock::DrawLayout(blocks);
    layout.startCrowd = level.startCrowd;
    CityBlock::Build(scene, items, blocks, layout);
    Vec3 low, high;
    CityBlock::Extent(blocks, low, high);
    PlayField::Set({(low.x + high.x) / 2, (low.z + high.z) / 2}, {(high.x - low.x) / 2, (high.z - low.z) / 2});
    Surroundings::Build(scene, low, high);
}

/// The own craft, then the roster's bots as the seed draws them for a field of `blocks` blocks under
/// `level`'s rules, listed with the player controller and the item controller; returns every
/// craft, the own one first, for the live ranking.
std::vector<engine::Ref<PlayerView>> BuildCrafts(engine::Scene& scene, PlayerController& players, ItemController& items,
                                                 int blocks, const Difficulty::Level& level) {
    PlayerView& self = BuildCraft(scene, {"Player", BotRoster::kPlayerStart, 0, BotRoster::kPlayerSpeed,
                                          BotRoster::PlayerColor(), true});
    players.selfPlayer = &self;
    players.playerNameText = self.playerName->GetComponent<engine::TextMesh>();
    std::vector<engine::Ref<PlayerView>> everyone{&self};
    int n = 0;
    for (const BotRoster::Bot& b : BotRoster::Draw(blocks, level.bots)) {
        PlayerView& bot = BuildCraft(scene, {"Bot" + std::to_string(++n), b.position, b.heading, b.speed, b.color, false});
        players.playerViews.emplace_back(&bot);
        everyone.emplace_back(&bot);
        items.respawnableItems.emplace_back(bot.GetComponent<RespawnableItem>());
    }
    return everyone;
}

/// A rig on the own craft `self`, the camera up and behind it looking down at 55°, and what fades the
/// buildings in its way.
void BuildCamera(engine::Scene& scene, PlayerView& self) {
    GameObject& rig = scene.CreateObject("CameraRig");
    rig.transform().SetPosition(BotRoster::kPlayerStart);
    GameObject& eye = Child(rig, "Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetLocalPosition({0, 15, -10.5f});
    eye.transform().SetLocalEulerAngles({55, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.backgroundColor = SkyColor();
    camera.farClipPlane = 1200;   // past the fog's end: what it cuts off is already sky
    auto& follow = rig.AddComponent<CameraController>();
    follow.target = &self.gameObject();
    follow.cameraParent = &rig;
    auto& clearView = rig.AddComponent<OccluderFade>();   // after the controller: the eye has moved
    clearView.target = &self.gameObject();
    clearView.headHeight = Characters::kHeadHeight;
    clearView.clearance = FieldObjects::kCraftRadius;   // the saucer's and the beam's foot's radius
    rig.AddComponent<FPSHandler>();   // the window's frame cap: 60 frames a second where vsync does not hold it
}

/// The interface canvas, handed to the page manager.
GameObject& BuildCanvas(engine::Scene& scene, UI& ui) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::ui::RectTransform>();
    ui.UICanvas = &canvasObject.AddComponent<engine::ui::Canvas>();
    canvasObject.AddComponent<engine::ui::GraphicRaycaster>();
    return canvasObject;
}

/// The live ranking of `everyone` (the player's craft `self` among them) at the top left under the
/// kills badge, on a glass backing for the first three places; hidden until the match runs.
void BuildRanking(GameObject& canvas, const std::vector<engine::Ref<PlayerView>>& everyone, PlayerView& self,
                  GameplayController& gameplay) {
    GameObject& board = Child(canvas, "Leaderboard");
    board.AddComponent<engine::ui::RectTransform>().Stretch();
    GameObject& rows = Child(board, "Rows");
    // The first row's centre; the rows go down from there.
    constexpr float kLeft = 30, kTop = 160, kPad = 10;
    Rect(rows, {0, 1}, {kLeft + kRankRowWidth / 2, -(kTop + kPad + kRankRowHeight / 2)}, {0, 0});
    // Made before the rows, so drawn under them.
    GameObject& backing = Child(rows, "RankingBacking");
    const float top3 = LeaderboardView::kVisibleRows * kRankRowHeight;
    Rect(backing, {0.5f, 0.5f}, {0, -(top3 - kRankRowHeight) / 2}, {kRankRowWidth + 2 * kPad, top3 + 2 * kPad});
    Backing(backing, Colors::RGBA(24, 36, 78, 170)).cornerRadius = 28;
    backing.AddComponent<engine::ui::Layering>();   // the rows lie over it
    auto& ranking = board.AddComponent<LeaderboardView>();
    ranking.playerViews = everyone;
    ranking.player = &self;
    ranking.playerScoreInfoTemplate = RankRow();
    ranking.root = &rows;
    ranking.offset = kRankRowHeight;
    ranking.playerGap = 2 * kPad;   // the player's own slot sits clear of the backing
    ranking.textColors = {Colors::RGB(255, 215, 60), Colors::RGB(220, 225, 235), Colors::RGB(230, 150, 80)};
    rows.SetActive(false);   // shown at the first refresh
    board.SetActive(false);  // shown when the match runs
    gameplay.lv = &ranking;
}

/// The big count of the last seconds, hidden until they come: at the top centre under the clock,
/// between the ranking and the score, where it covers neither the own craft nor the pad.
void BuildTimeWarning(GameObject& canvas, GameplayController& gameplay) {
    GameObject& warning = Child(canvas, "TimeRemaining");
    Rect(warning, {0.5f, 1}, {0, -265}, {240, 170});
    GameObject& warningText = Child(warning, "RemainingText");
    warningText.AddComponent<engine::ui::RectTransform>().Stretch();
    gameplay.remainingText = &Label(warningText, "30", 150, Colors::RGB(255, 90, 90));
    gameplay.timeRemaining = &warning;
    warning.SetActive(false);
}

/// The root and pool of the "+points" pop-ups.
void BuildPointPopUps(GameObject& canvas, GameplayController& gameplay) {
    GameObject& popUps = Child(canvas, "PopUpRoot");
    Rect(popUps, {0.5f, 0.5f}, {0, GameScene::kPointsY}, {0, 0});
    auto& pool = popUps.AddComponent<ObjectPool>();
    pool.templates = {PointPopUp()};
    pool.noOfPreloadObjects = 4;
    gameplay.rootCoinPopUp = &popUps;
    gameplay.coinPopUpPool = &pool;
}

/// The first-kill banner, hidden until the first craft is swallowed.
void BuildFirstBloodBanner(GameObject& canvas, PlayerController& players) {
    GameObject& banner = Child(canvas, "FirstBlood");
    Rect(banner, {0.5f, 0.5f}, {0, GameScene::kKillLaneY}, {900, 154});
    Label(banner, "FIRST BLOOD!", 110, Colors::RGB(255, 70, 70));
    banner.SetActive(false);
    players.firstBlood = &banner;
}

// ---- growth and kill feedback (look only: it listens to the crafts and the kills) ----

constexpr int kSwallowBursts = 12;   // enough that a system is not taken again while its sparks fly

/// A call-out on the canvas at `y` (reference units above the centre), hidden until shown.
FeedbackBanner& Banner(GameObject& canvas, const std::string& name, const std::string& text, float y, int fontSize,
                       Color color) {
    GameObject& banner = Child(canvas, name);
    Rect(banner, {0.5f, 0.5f}, {0, y}, {900, 1.4f * static_cast<float>(fontSize)});
    auto& view = banner.AddComponent<FeedbackBanner>();
    view.text = &Label(banner, text, fontSize, color);
    banner.SetActive(false);
    return view;
}

/// Each craft's growth pop and ring flash, the swallows' sparks, and the own craft's "SIZE UP!"
/// (with its sound) and "+1 KILL" (with a shake of the view).
void BuildFeedback(engine::Scene& scene, GameObject& canvas, PlayerController& players,
                   const std::vector<engine::Ref<PlayerView>>& everyone) {
    for (const engine::Ref<PlayerView>& craft : everyone) {
        GameObject& root = craft->gameObject();
        auto& growth = root.AddComponent<GrowthEffects>();
        growth.craft = craft;
        growth.parts.emplace_back(craft->head);
        for (const char* part : {"Saucer", "Dome"}) {
            if (engine::Transform* t = root.transform().Find(part)) growth.parts.emplace_back(&t->gameObject());
        }
    }

    GameObject& effects = scene.CreateObject("Feedback");
    auto& bursts = effects.AddComponent<SwallowBursts>();
    bursts.crafts = everyone;
    for (int i = 0; i < kSwallowBursts; ++i) {
        auto& ps = Child(effects, "Burst").AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.duration = 0.05f;
        ps.burstCount = 14;
        ps.startLifetime = 0.45f;
        ps.startSize = 0.32f;
        ps.gravityModifier = 0.5f;
        bursts.bursts.emplace_back(&ps);
    }

    FeedbackBanner& sizeUp = Banner(canvas, "SizeUp", "SIZE UP!", -190, 110, Colors::RGB(120, 255, 170));
    auto& sizeUpSound = sizeUp.gameObject().AddComponent<engine::AudioSource>();
    sizeUpSound.clip = "sizeUp";
    sizeUp.sound = &sizeUpSound;
    FeedbackBanner& kill = Banner(canvas, "KillPop", "+1 KILL", GameScene::kKillLaneY, 96, Colors::RGB(255, 110, 80));
    kill.holdSeconds = 0.45f;
    FeedbackBanner& canEat = Banner(canvas, "CanEatRivals", "YOU CAN EAT RIVALS NOW", GameScene::kHintY, 56, Colors::RGB(120, 255, 140));
    canEat.holdSeconds = 1.6f;

    engine::Camera* camera = scene.FindObjectOfType<engine::Camera>();
    auto& feedback = effects.AddComponent<OwnCraftFeedback>();
    feedback.players = &players;
    feedback.sizeUp = &sizeUp;
    feedback.kill = &kill;

    auto& marks = effects.AddComponent<ThreatMarks>();
    marks.players = &players;
    marks.canEat = &canEat;
    for (const engine::Ref<PlayerView>& craft : everyone) {
        if (craft == players.selfPlayer) continue;
        engine::Transform* ring = craft->transform().Find("ThreatRing");
        marks.marks.push_back({craft, craft->playerName ? craft->playerName->GetComponent<engine::TextMesh>() : nullptr,
                               ring ? ring->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr});
    }

    // Swallowed: who did it, and the wait until the craft is back, where the craft was.
    GameObject& eaten = Child(canvas, "EatenBy");
    Rect(eaten, {0.5f, 0.5f}, {0, -40}, {900, 130});   // under the points' column, over "SIZE UP!"
    GameObject& eatenText = Child(eaten, "EatenByText");
    Rect(eatenText, {0.5f, 1}, {0, -45}, {900, 90});
    GameObject& eatenBar = Child(eaten, "EatenByBar");
    Rect(eatenBar, {0.5f, 0}, {0, 12}, {420, 18});
    auto& bar = Backing(eatenBar, Colors::RGB(255, 90, 90));
    bar.cornerRadius = 9;
    bar.type = engine::ui::Image::Type::Filled;
    bar.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    auto& notice = effects.AddComponent<EatenNotice>();
    notice.players = &players;
    notice.panel = &eaten;
    notice.text = &Label(eatenText, "EATEN BY", 72, Colors::RGB(255, 110, 100));
    notice.bar = &bar;
    eaten.SetActive(false);

    // A newcomer's first match: how to steer over the pad, then what can be swallowed.
    auto& hint = effects.AddComponent<FirstMatchHint>();
    hint.players = &players;
    for (auto [name, text, slot] : {std::tuple{"SteerHint", "HOLD AND DRAG TO STEER", &hint.steer},
                                    std::tuple{"SwallowHint", "SWALLOW WHAT FITS UNDER YOU", &hint.swallow}}) {
        GameObject& o = Child(canvas, name);
        Rect(o, {0.5f, 0.5f}, {0, GameScene::kHintY}, {1000, 80});
        Label(o, text, 58, Colors::RGB(255, 240, 150));
        o.SetActive(false);
        *slot = &o;
        marks.laneMates.emplace_back(&o);   // the announcement waits until the hint has gone
    }
    if (camera) {
        auto& shake = camera->gameObject().AddComponent<ViewShake>();
        shake.camera = camera;
        feedback.shake = &shake;
    }
}

/// The sender's craft of the race `code`, replayed as a see-through ghost: the hull, the sender's
/// skin, a pale ring and the name, with no collider, body or PlayerView (it touches nothing).
void BuildGhost(engine::Scene& scene, const ChallengeCode& code) {
    GameObject& root = scene.CreateObject("ChallengeGhost");
    root.transform().SetPosition(BotRoster::kPlayerStart);
    GameObject& body = Child(root, "GhostBody");
    GameObject& head = Child(body, "Head");
    head.transform().SetLocalPosition({0, Characters::kHeadHeight, 0});
    const std::string skin = "Characters/" + code.skin;
    if (engine::Resources::Exists(skin)) {
        GameObject& rider = engine::Resources::Load(skin).Instantiate(&head.transform());
        rider.SetActive(true);
    }
    GameObject& saucer = Child(body, "Saucer");
    saucer.transform().SetLocalPosition({0, Characters::kHeadHeight, 0});
    auto& hull = saucer.AddComponent<engine::MeshRenderer>();
    hull.mesh = Look().hull;
    hull.castShadow = false;
    GroundMark(body, "Ring", "ring", {0, 0.05f, 0}, 2.3f * FieldObjects::kCraftRadius).color = Colors::RGBA(225, 215, 255, 200);
    GameObject& label = Child(body, "Name");
    label.transform().SetLocalPosition({0, Characters::kHeadHeight + 1.4f, 0});
    auto& name = label.AddComponent<engine::TextMesh>();
    name.text = code.SenderName();
    name.color = Colors::RGB(235, 228, 255);
    name.characterSize = 0.7f;
    body.SetActive(false);   // shown once the race runs
    auto& ghost = root.AddComponent<ChallengeGhost>();
    ghost.body = &body;
    ghost.nameText = &name;
    ghost.groundY = BotRoster::kPlayerStart.y;
}

/// The seed of a new match: a pending challenge's, the run's for its first match, a fresh draw for
/// every later one. Each match is drawn from a seed of its own so that its code names it; a
/// revived start goes on with the stream of the match it continues.
uint64_t NextMatchSeed() {
    static engine::PerRun<bool> drawnOnce{false};
    const bool first = !drawnOnce;
    drawnOnce = true;
    if (const ChallengeCode* pending = ChallengeSession::Pending()) return pending->seed;
    return first ? engine::Random::seed() : engine::Random::NextBits();
}

}  // namespace

void GameScene::Build(engine::Scene& scene, int blocks, int matchSeconds) {
    if (!GlobalData::isReviveTaken) {
        matchSeed = NextMatchSeed();
        engine::Random::Seed(matchSeed);
    }
    // A race is played at its challenge's level (and leaves the stored level where it is).
    const ChallengeCode* challenge = ChallengeSession::Pending() ? ChallengeSession::Pending() : ChallengeSession::Racing();
    BuildLightAndEvents(scene);
    const MatchParts match = BuildMatchParts(scene);
    match.gameplay.seconds = static_cast<float>(matchSeconds);
    UI& ui = BuildPages(scene);
    SoundRig::Build(scene);
    EconomyRig::Build(scene);
    ServicesRig::Build(scene);

    Difficulty::played = challenge ? std::clamp(challenge->difficulty, 0, Difficulty::kTop) : Difficulty::Current();
    const Difficulty::Level level = Difficulty::At(Difficulty::played);
    BuildPlayField(scene, match.items, blocks, level);
    const std::vector<engine::Ref<PlayerView>> everyone = BuildCrafts(scene, match.players, match.items, blocks, level);
    BuildCamera(scene, *match.players.selfPlayer);

    GameObject& canvas = BuildCanvas(scene, ui);
    BuildRanking(canvas, everyone, *match.players.selfPlayer, match.gameplay);
    BuildTimeWarning(canvas, match.gameplay);
    BuildPointPopUps(canvas, match.gameplay);
    BuildFirstBloodBanner(canvas, match.players);
    BuildFeedback(scene, canvas, match.players, everyone);
    // The own craft's points show once, in the play page's score: no "score : " label is built.
    // The menu page is on the canvas when the scene starts; the page manager swaps it for the
    // play page when a match starts.
    ui.currentActivePage = &MenuPage::Build(canvas, &match.players);
    // Last, so that it reads the match's end after everything else has seen it.
    scene.CreateObject("Difficulty").AddComponent<DifficultyTracker>();

    // The challenge code of this match, and a race's ghost: after everything the match plays with,
    // so that nothing of the match moves for them.
    auto& recorder = scene.CreateObject("ChallengeRecorder").AddComponent<ChallengeRecorder>();
    recorder.craft = match.players.selfPlayer;
    recorder.seed = matchSeed;
    recorder.difficulty = Difficulty::played;
    if (challenge) {
        BuildGhost(scene, *challenge);
        if (LeaderboardView* ranking = match.gameplay.lv.Get()) {
            ranking->ghostName = challenge->SenderName();
            ranking->ghostPoints = &ChallengeGhost::Points;
        }
    }
}
