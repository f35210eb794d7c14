#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/ui/UiContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IInitializePotentialDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine::ui {

namespace {

Ref<EventSystem>& Current() { return UiContext::Current().eventSystem; }

// The enabled, active handlers of kind H on one object, held by Ref so that a handler which
// destroys another one of the list (or its object) is not called afterwards.
// The first few are kept in place, so that a drag sent every frame allocates nothing.
template <class H>
struct Handlers {
    static constexpr size_t kInPlace = 8;
    std::array<std::pair<Ref<Behaviour>, H*>, kInPlace> first;
    std::vector<std::pair<Ref<Behaviour>, H*>> more;
    size_t count = 0;

    void Add(Behaviour* b, H* h) {
        if (count < kInPlace) {
            first[count] = {Ref<Behaviour>(b), h};
        } else {
            more.emplace_back(b, h);
        }
        ++count;
    }
    bool empty() const { return count == 0; }
    template <class F>
    void Each(F f) const {
        for (size_t i = 0; i < std::min(count, kInPlace); ++i) f(first[i]);
        for (const auto& p : more) f(p);
    }
};

template <class H>
Handlers<H> HandlersOn(const GameObject& object) {
    Handlers<H> found;
    for (const auto& b : object.behaviours()) {
        if (!b->IsAlive() || !b->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(b.get())) found.Add(b.get(), h);
    }
    return found;
}

/// Calls `send` on every live handler of kind H on `object`; false when there was none.
template <class H, class F>
bool Execute(const Ref<GameObject>& object, F send) {
    if (!object) return false;
    const auto handlers = HandlersOn<H>(*object);
    handlers.Each([&send](const auto& entry) {
        if (entry.first && entry.first->isActiveAndEnabled()) send(*entry.second);
    });
    return !handlers.empty();
}

/// The first object from `from` up through its parents that has a live handler of kind H.
template <class H>
GameObject* HandlerAbove(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (!HandlersOn<H>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return Current().Get(); }

PointerEventData EventSystem::CreatePointerEvent(Vec2 screenPosition) {
    PointerEventData e;
    e.eventSystem = this;
    e.position = screenPosition;
    return e;
}

void EventSystem::OnEnable() { Current() = this; }

void EventSystem::OnDisable() {
    // A press cut short (a page switched off the system, the scene is going) ends with its up and
    // end-drag but no click, so that nothing is left held — a joystick knob stuck off centre.
    if (pressed_) Release(false);
    Ref<EventSystem>& current = Current();
    if (current.Get() != this) return;
    current.Reset();
    // Hand over to another system still running, as a scene with two would expect.
    if (Scene* scene = Scene::Current()) {
        for (EventSystem* other : scene->FindObjectsOfType<EventSystem>()) {
            if (other != this && other->isActiveAndEnabled()) current = other;
        }
    }
}

// ---- hit tests ----

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<Graphic*>& hits) const {
    std::vector<GraphicRaycaster*> raycasters = gameObject().scene().FindObjectsOfType<GraphicRaycaster>();
    // Creation order reversed, then a stable sort by order: among equal orders the canvas created
    // later is drawn later, so it is on top.
    std::reverse(raycasters.begin(), raycasters.end());
    auto order = [](const GraphicRaycaster* r) {
        const Canvas* c = r->GetComponent<Canvas>();
        return c ? c->sortingOrder : 0;
    };
    std::stable_sort(raycasters.begin(), raycasters.end(),
                     [&](const GraphicRaycaster* a, const GraphicRaycaster* b) { return order(a) > order(b); });
    for (GraphicRaycaster* r : raycasters) r->Raycast(eventData, hits);
}

Graphic* EventSystem::Topmost(Vec2 screen, Camera** camera) const {
    std::vector<Graphic*> hits;
    PointerEventData probe;
    probe.eventSystem = const_cast<EventSystem*>(this);
    probe.position = screen;
    RaycastAll(probe, hits);
    if (hits.empty()) return nullptr;
    if (camera) {
        const Canvas* canvas = hits.front()->gameObject().GetComponentInParent<Canvas>();
        *camera = canvas ? canvas->eventCamera() : nullptr;
    }
    return hits.front();
}

bool EventSystem::IsPointerOverGameObject() const { return Topmost(Input::mousePosition(), nullptr) != nullptr; }

// ---- the press ----

void EventSystem::Update() {
    if (current() != this) return;   // a second system in the scene stays quiet
    const Vec2 at = Input::mousePosition();
    // Down and up may both land in one frame (a quick tap on a slow frame): press, then release.
    if (Input::GetMouseButtonDown()) Press(at);
    if (!pressed_) return;
    Move(at);
    if (Input::GetMouseButtonUp() || !Input::GetMouseButton()) {
        GameObject* over = nullptr;
        if (Graphic* g = Topmost(at, nullptr)) over = &g->gameObject();
        const bool overPressed = press_.pointerPress && HandlerAbove<IPointerClickHandler>(over) == press_.pointerPress.Get();
        Release(overPressed);
    }
}

void EventSystem::Press(Vec2 screen) {
    if (pressed_) Release(false);   // a second down without an up between: the first press is over

    press_ = CreatePointerEvent(screen);
    press_.pressPosition = screen;
    pressed_ = true;
    Camera* camera = nullptr;
    Graphic* hit = Topmost(screen, &camera);
    GameObject* hitObject = hit ? &hit->gameObject() : nullptr;
    press_.pressEventCamera = camera;
    press_.rawPointerPress = hitObject;
    press_.eligibleForClick = true;
    // The drag target is chosen before the down is sent: a down handler may hide or move things.
    press_.pointerDrag = HandlerAbove<IDragHandler>(hitObject);

    GameObject* downTarget = HandlerAbove<IPointerDownHandler>(hitObject);
    press_.pointerPress = downTarget ? downTarget : HandlerAbove<IPointerClickHandler>(hitObject);
    if (downTarget) {
        Execute<IPointerDownHandler>(downTarget, [this](IPointerDownHandler& h) { h.OnPointerDown(press_); });
    }
    if (press_.pointerDrag) {
        Execute<IInitializePotentialDragHandler>(press_.pointerDrag,
                                                 [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(press_); });
    }
}

void EventSystem::Move(Vec2 screen) {
    press_.delta = screen - press_.position;
    press_.position = screen;
    if (!press_.pointerDrag) return;
    if (!press_.dragging) {
        const Vec2 travel = screen - press_.pressPosition;
        if (glm::dot(travel, travel) < pixelDragThreshold * pixelDragThreshold) return;
        press_.dragging = true;
        Execute<IBeginDragHandler>(press_.pointerDrag, [this](IBeginDragHandler& h) { h.OnBeginDrag(press_); });
        if (press_.pointerPress && press_.pointerPress != press_.pointerDrag) {
            // Another element took the drag: the pressed one is let go at once and cannot click.
            const Ref<GameObject> pressed = press_.pointerPress;
            press_.pointerPress.Reset();
            press_.eligibleForClick = false;
            Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(press_); });
        }
    }
    if (press_.dragging && press_.delta != Vec2(0, 0)) {
        Execute<IDragHandler>(press_.pointerDrag, [this](IDragHandler& h) { h.OnDrag(press_); });
    }
}

void EventSystem::Release(bool mayClick) {
    // The press is over before any handler runs, so a handler that presses again (or disables this
    // system) starts from a clean state.
    PointerEventData e = std::move(press_);
    press_ = PointerEventData{};
    pressed_ = false;
    Execute<IPointerUpHandler>(e.pointerPress, [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (mayClick && e.eligibleForClick) {
        Execute<IPointerClickHandler>(e.pointerPress, [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag, [&e](IEndDragHandler& h) { h.OnEndDrag(e); });
}

}  // namespace engine::ui
