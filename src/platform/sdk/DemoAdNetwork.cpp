/*
 * Simulates an advertising network inside the game's own scene, with delayed answers, a banner
 * strip and full-screen overlays built from UI objects. Adverts hand work to the network as
 * closures, through After for an answer and EachFrame for a running video, and Tick runs them.
 * Adverts and network refer to each other weakly, so work left for a dropped advert does nothing.
 * A single overlay claim lets one advert at a time cover the screen. The network must be owned by
 * a shared_ptr, because its tick and its adverts reach it through weak_from_this.
 */
#include "platform/sdk/DemoAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ServiceTicks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Above every page and pop-up of the game (which stay in the low hundreds).
constexpr int kBannerOrder = 900;
// Higher than kBannerOrder, so a full-screen advert also covers a visible banner.
constexpr int kOverlayOrder = 1000;
constexpr float kBannerHeight = 150;   // reference units: a phone banner's 50 points at 1080 wide

const char* const kNoFill = "no fill";
const char* const kNoUnit = "no advert unit id";

// Channels come in as 0..255 and are scaled to 0..1 (51 becomes 0.2), while alpha is already given
// as 0..1.
Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent.transform());
}

ui::Text& Label(GameObject& o, const std::string& text, int size) {
    auto& label = o.AddComponent<ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.bold = true;
    // The text must not take presses itself: the "X" label lies over the close button and would
    // otherwise get in the way of its clicks.
    label.raycastTarget = false;
    return label;
}

// Returns null when there is no current scene, and callers have to handle that. The root is kept
// across scene loads, so it stays until its advert removes it.
GameObject* CanvasRoot(const std::string& name, int order, bool catchesPresses) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    GameObject& root = scene->CreateObject(name);
    root.MarkDontDestroyOnLoad();
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().sortingOrder = order;
    if (catchesPresses) root.AddComponent<ui::GraphicRaycaster>();
    return &root;
}

// The scene carries out its destroys at the end of the frame, so an overlay can be removed from
// inside its own close button's click. Resetting the reference makes a second call do nothing.
void DestroyObject(Ref<GameObject>& object) {
    if (object) object->scene().Destroy(*object);
    object.Reset();
}

/// The full-screen overlay: a backdrop that takes every press, a title, a line of text and the
/// close button. `onClose` runs when the button is clicked.
struct Overlay {
    Ref<GameObject> root;
    Ref<ui::Text> body;

    // Returns false, with nothing created, when there is no scene to build in. The caller has
    // already claimed the screen by then and must give the claim back.
    bool Build(const std::string& title, const std::string& text, std::function<void()> onClose) {
        GameObject* canvas = CanvasRoot("AdOverlay", kOverlayOrder, true);
        if (!canvas) return false;
        root = canvas;
        GameObject& backdrop = Child(*canvas, "AdBackdrop");
        backdrop.AddComponent<ui::RectTransform>().Stretch();
        backdrop.AddComponent<ui::Image>().color = Rgb(18, 22, 34, 0.96f);

        GameObject& heading = Child(*canvas, "AdTitle");
        auto& headingRect = heading.AddComponent<ui::RectTransform>();
        headingRect.anchoredPosition = {0, 160};
        headingRect.sizeDelta = {1000, 140};
        Label(heading, title, 96).color = Rgb(255, 214, 90);

        GameObject& line = Child(*canvas, "AdText");
        auto& lineRect = line.AddComponent<ui::RectTransform>();
        lineRect.anchoredPosition = {0, -40};
        lineRect.sizeDelta = {1000, 200};
        auto& lineText = Label(line, text, 52);
        lineText.wrap = true;
        // Kept so that a rewarded video can rewrite this line while it counts down.
        body = &lineText;

        GameObject& close = Child(*canvas, "AdClose");
        auto& closeRect = close.AddComponent<ui::RectTransform>();
        closeRect.anchorMin = closeRect.anchorMax = {1, 1};
        closeRect.anchoredPosition = {-110, -110};
        closeRect.sizeDelta = {150, 150};
        close.AddComponent<ui::Image>().color = Rgb(235, 238, 245);
        close.AddComponent<ui::Button>().onClick.Add(std::move(onClose));
        GameObject& cross = Child(close, "AdCloseLabel");
        cross.AddComponent<ui::RectTransform>().Stretch();
        Label(cross, "X", 80).color = Rgb(18, 22, 34);
        return true;
    }
    void Remove() {
        DestroyObject(root);
        body.Reset();
    }
};

}  // namespace

// ---- banner ----

class DemoBanner final : public BannerView, public std::enable_shared_from_this<DemoBanner> {
public:
    DemoBanner(std::weak_ptr<DemoAdNetwork> network, std::string unit) : network_(std::move(network)), unit_(std::move(unit)) {}
    ~DemoBanner() override { DestroyObject(strip_); }

    void LoadAd(const AdRequest&) override {
        auto network = network_.lock();
        if (!network || destroyed_) return;
        // A new load takes the current banner off the screen until the new answer arrives; wanted_
        // is kept, so the banner returns by itself if it was showing.
        loaded_ = false;
        Refresh();
        // Each answer carries the number of its load. After two calls in a row load_ is 2, so the
        // first answer, holding 1, is ignored and only the second raises an event.
        const int load = ++load_;
        std::weak_ptr<DemoBanner> self = weak_from_this();
        const bool fill = network->options().fill && !unit_.empty();
        const std::string reason = unit_.empty() ? kNoUnit : kNoFill;
        // An empty unit id fails without the loading delay, but still through the timer, so the
        // event is raised from a tick and not inside LoadAd.
        network->After(unit_.empty() ? 0 : network->options().loadSeconds, [self, load, fill, reason] {
            auto banner = self.lock();
            if (!banner || banner->destroyed_ || banner->load_ != load) return;   // released or loaded again
            if (!fill) {
                banner->OnAdFailedToLoad.Invoke(reason);
                return;
            }
            banner->loaded_ = true;
            // The strip is brought up to date before the event, so a handler that calls Hide or
            // Destroy has the last word.
            banner->Refresh();
            banner->OnAdLoaded.Invoke();
        });
    }
    void Show() override {
        // Only the wish is recorded when nothing has loaded yet; the load's answer calls Refresh
        // again and the strip appears then.
        wanted_ = true;
        Refresh();
    }
    void Hide() override {
        wanted_ = false;
        Refresh();
    }
    void Destroy() override {
        destroyed_ = true;
        DestroyObject(strip_);
    }

private:
    // The one place that decides visibility, from all three flags. The strip is built the first
    // time it is needed and afterwards only switched on and off. If there was no scene to build
    // in, strip_ stays empty and the next Refresh tries again.
    void Refresh() {
        const bool visible = loaded_ && wanted_ && !destroyed_;
        if (visible && !strip_) Build();
        if (strip_) strip_->SetActive(visible);
    }
    void Build() {
        GameObject* canvas = CanvasRoot("AdBanner", kBannerOrder, false);
        if (!canvas) return;
        strip_ = canvas;
        GameObject& strip = Child(*canvas, "AdBannerStrip");
        auto& rect = strip.AddComponent<ui::RectTransform>();
        // The anchors span the parent's whole width, so a width of 0 in sizeDelta adds nothing to
        // it and only the height is a real size.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        rect.pivot = {0.5f, 0};
        rect.sizeDelta = {0, kBannerHeight};
        auto& image = strip.AddComponent<ui::Image>();
        image.color = Rgb(40, 70, 140);
        // Together with the canvas having no raycaster, this lets presses go through the banner to
        // the game.
        image.raycastTarget = false;
        GameObject& text = Child(strip, "AdBannerText");
        text.AddComponent<ui::RectTransform>().Stretch();
        Label(text, "DEMO BANNER ADVERT", 46);
    }

    std::weak_ptr<DemoAdNetwork> network_;
    std::string unit_;
    Ref<GameObject> strip_;
    int load_ = 0;
    bool loaded_ = false, wanted_ = false, destroyed_ = false;
};

// ---- the adverts that cover the screen ----

/// What the full-screen advert and the rewarded video share: a load that answers after the
/// network's delay (a later load supersedes an earlier one), the overlay they cover the screen
/// with, and its close. Each adds its own Show.
template <class Interface, class Self>
class DemoCoveringAd : public Interface, public std::enable_shared_from_this<Self> {
public:
    DemoCoveringAd(std::weak_ptr<DemoAdNetwork> network, std::string unit)
        : network_(std::move(network)), unit_(std::move(unit)) {}
    ~DemoCoveringAd() override { overlay_.Remove(); }

    void LoadAd(const AdRequest&) override {
        auto network = network_.lock();
        // shown_ is never cleared, so an advert object covers the screen at most once. A load
        // after that returns without any event, and the game needs a new object.
        if (!network || destroyed_ || shown_) return;
        const int load = ++load_;
        std::weak_ptr<Self> self = this->weak_from_this();
        const bool fill = network->options().fill && !unit_.empty();
        const std::string reason = unit_.empty() ? kNoUnit : kNoFill;
        network->After(unit_.empty() ? 0 : network->options().loadSeconds, [self, load, fill, reason] {
            auto ad = self.lock();
            if (!ad || ad->destroyed_ || ad->load_ != load) return;
            if (!fill) {
                ad->OnAdFailedToLoad.Invoke(reason);
                return;
            }
            ad->loaded_ = true;
            ad->OnAdLoaded.Invoke();
        });
    }
    bool IsLoaded() const override { return loaded_ && !shown_ && !destroyed_; }
    void Destroy() override {
        destroyed_ = true;
        overlay_.Remove();
        // Harmless for an advert that never covered the screen: the network compares owners and
        // leaves another advert's claim alone.
        if (auto network = network_.lock()) network->ReleaseOverlay(owner());
    }

protected:
    /// The overlay's close button.
    void Close() {
        // Both the button and the back key end here; once the overlay is gone a second call
        // returns, so OnAdClosed is raised once. The overlay and the claim are given up before the
        // event, which lets a handler show the next advert straight away.
        if (!overlay_.root || destroyed_) return;
        overlay_.Remove();
        if (auto network = network_.lock()) network->ReleaseOverlay(owner());
        this->OnAdClosed.Invoke();
    }
    /// The key the network holds the overlay under (the advert object itself).
    const void* owner() const { return static_cast<const Self*>(this); }

    std::weak_ptr<DemoAdNetwork> network_;
    std::string unit_;
    Overlay overlay_;
    int load_ = 0;
    bool loaded_ = false, shown_ = false, destroyed_ = false;
};

// ---- full-screen advert ----

class DemoInterstitial final : public DemoCoveringAd<InterstitialAd, DemoInterstitial> {
public:
    using DemoCoveringAd::DemoCoveringAd;

    void Show() override {
        auto network = network_.lock();
        // An advert that is not loaded, was already shown or was destroyed returns here without
        // raising OnAdFailedToShow.
        if (!network || !IsLoaded()) return;
        std::weak_ptr<DemoInterstitial> self = weak_from_this();
        // One closure serves both the close button and the back key. It holds the advert weakly,
        // so neither the UI nor the network keeps it alive, and the lock keeps it in existence
        // while Close runs.
        const auto close = [self] {
            if (auto ad = self.lock()) ad->Close();
        };
        if (!network->ClaimOverlay(shared_from_this(), close)) {
            Log::Warning("demo adverts: a full-screen advert was asked for while another covers the screen");
            OnAdFailedToShow.Invoke("another advert covers the screen");
            return;
        }
        if (!overlay_.Build("DEMO ADVERT", "A full-screen advert of the demo network.", close)) {
            // The claim is returned before the event, so the screen is free for whatever the
            // handler does. shown_ is still false, so this advert can be shown again later.
            network->ReleaseOverlay(owner());
            OnAdFailedToShow.Invoke("no scene to show it in");
            return;
        }
        shown_ = true;
    }
};

// ---- rewarded video ----

class DemoRewarded final : public DemoCoveringAd<RewardedAd, DemoRewarded> {
public:
    using DemoCoveringAd::DemoCoveringAd;

    void Show() override {
        auto network = network_.lock();
        if (!network || !IsLoaded()) return;
        std::weak_ptr<DemoRewarded> self = weak_from_this();
        const auto close = [self] {
            if (auto ad = self.lock()) ad->Close();
        };
        if (!network->ClaimOverlay(shared_from_this(), close)) {
            Log::Warning("demo adverts: a rewarded video was asked for while another advert covers the screen");
            OnAdFailedToShow.Invoke("another advert covers the screen");
            return;
        }
        // Set before Build, because Countdown reads it for the first text on the overlay.
        remaining_ = std::max(0.0f, network->options().rewardSeconds);
        if (!overlay_.Build("DEMO VIDEO", Countdown(), close)) {
            network->ReleaseOverlay(owner());
            OnAdFailedToShow.Invoke("no scene to show it in");
            return;
        }
        shown_ = true;
        // The step returns false once the advert is gone or Play has finished, and the network
        // then drops it.
        network->EachFrame([self](float seconds) {
            auto ad = self.lock();
            return ad && ad->Play(seconds);
        });
    }

private:
    /// One frame of the video; false once it has ended (earned, closed or released).
    bool Play(float seconds) {
        // Closing the video early empties overlay_.root, so the countdown stops here and no reward
        // is raised.
        if (destroyed_ || earned_ || !overlay_.root) return false;
        remaining_ -= seconds;
        if (remaining_ > 0) {
            if (overlay_.body) overlay_.body->text = Countdown();
            return true;
        }
        // Marked before the event, so the reward is raised once. The overlay stays up until the
        // player closes it.
        earned_ = true;
        if (overlay_.body) overlay_.body->text = "REWARD EARNED - CLOSE THE VIDEO";
        OnUserEarnedReward.Invoke();
        return false;
    }
    std::string Countdown() const {
        // Rounded up, so the text never reaches 0 while time is left: 4.2 seconds reads as 5 and
        // 0.1 as 1.
        return "REWARD IN " + std::to_string(static_cast<int>(std::ceil(remaining_))) + " S";
    }

    float remaining_ = 0;
    bool earned_ = false;
};

// ---- the network ----

DemoAdNetwork::DemoAdNetwork() : DemoAdNetwork(Options{}) {}

DemoAdNetwork::DemoAdNetwork(Options options) : options_(options) {}

// Removes the tick if After ever registered one; 0 means that it did not.
DemoAdNetwork::~DemoAdNetwork() {
    if (tickId_) ServiceTicks::Remove(tickId_);
}

void DemoAdNetwork::Initialize(std::function<void()> onComplete) {
    After(options_.startSeconds, [done = std::move(onComplete)] {
        if (done) done();
    });
}

std::shared_ptr<BannerView> DemoAdNetwork::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
    return MakeAdvert<DemoBanner>(weak_from_this(), unitId);
}

std::shared_ptr<InterstitialAd> DemoAdNetwork::CreateInterstitial(const std::string& unitId) {
    return MakeAdvert<DemoInterstitial>(weak_from_this(), unitId);
}

std::shared_ptr<RewardedAd> DemoAdNetwork::CreateRewarded(const std::string& unitId) {
    return MakeAdvert<DemoRewarded>(weak_from_this(), unitId);
}

// The claim is held weakly, so it ends through ReleaseOverlay or as soon as the last handle to the
// advert is dropped, even though the advert itself is destroyed only at the end of the frame.
bool DemoAdNetwork::IsShowingOverlay() const { return !overlayOwner_.expired(); }

void DemoAdNetwork::After(float seconds, std::function<void()> fire) {
    timers_.push_back({std::max(0.0f, seconds), std::move(fire)});
    // One tick serves all timers and steps. It is registered on first use and stays for the
    // network's lifetime.
    if (tickId_) return;
    std::weak_ptr<DemoAdNetwork> self = weak_from_this();
    tickId_ = ServiceTicks::Add([self](float dt) {
        // The lock keeps the network alive for the whole Tick, even if a handler installs another
        // network in the meantime.
        if (auto network = self.lock()) network->Tick(dt);
    });
}

void DemoAdNetwork::EachFrame(std::function<bool(float)> step) {
    steppers_.push_back(std::move(step));
    After(0, [] {});   // makes sure the network's tick runs
}

// Runs one frame in a fixed order: timers are counted down, the back key is handled, videos
// advance, and then the due answers fire. A timer of 0.5 with frames of 0.2 fires on the third.
// One added by an answer waits for a later tick, since the due list is already collected.
void DemoAdNetwork::Tick(float seconds) {
    // Answers fire after the frame's bookkeeping, over moved-out lists: an answer may ask for more.
    std::vector<std::function<void()>> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        it->remaining -= seconds;
        if (it->remaining <= 0) {
            due.push_back(std::move(it->fire));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    // The back key belongs to the advert that covers the screen: its close button is always shown,
    // so the key closes it (the frame loop keeps the key from the game beneath).
    if (IsShowingOverlay() && overlayBack_ && Input::GetKeyDown(Key::Escape)) {
        // A copy is called because closing the advert clears overlayBack_ while the closure is
        // still running. The key comes before the steps, so a video closed in this frame cannot
        // earn its reward in it.
        auto back = overlayBack_;
        back();
    }
    // Steps run from a separate list, since a reward handler may release this video and start
    // another, which adds to steppers_ during the loop.
    auto steps = std::move(steppers_);
    steppers_.clear();
    for (auto& step : steps) {
        if (step(seconds)) steppers_.push_back(std::move(step));
    }
    for (auto& fire : due) fire();
}

// Refuses while another living advert holds the screen. On success onBack becomes the action for
// the back key until the claim is released.
bool DemoAdNetwork::ClaimOverlay(const std::shared_ptr<void>& owner, std::function<void()> onBack) {
    if (!overlayOwner_.expired()) return false;
    overlayOwner_ = owner;
    overlayBack_ = std::move(onBack);
    return true;
}

void DemoAdNetwork::ReleaseOverlay(const void* owner) {
    // Only the holder can release the claim. The addresses match because owner() casts to the
    // complete advert type, the same pointer that shared_from_this gave to ClaimOverlay.
    if (auto held = overlayOwner_.lock(); held && held.get() == owner) {
        overlayOwner_.reset();
        overlayBack_ = {};
    }
}

}  // namespace engine
