/*
 * Gathers independent scene helpers that keep no state of their own; what they need comes from the
 * caller or the engine. The two unique-number calls share one drawing routine and differ only in
 * the factor that spaces the values. The caller's list is the sole memory of earlier draws, so it
 * must be passed again each time and cleared to start over.
 */
#include "common/util/GameBehaviour.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"

std::vector<engine::GameObject*> GameBehaviour::FindObjectsWithTagInChild(const engine::Transform& parent,
                                                                          const std::string& tag) {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().CompareTag(tag)) found.push_back(&child->gameObject());
    }
    return found;
}

int GameBehaviour::UniqueRandomNumber(int maxNum, std::vector<int>& list) { return UniqueDraw(maxNum, 1, list); }

int GameBehaviour::UniqueRandomNumber(int maxNum, [[maybe_unused]] int offset, std::vector<int>& list) {
    return UniqueDraw(maxNum, 2, list);
}

int GameBehaviour::UniqueDraw(int maxNum, int factor, std::vector<int>& list) {
    auto taken = [&list](int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    // The factor check keeps the later multiplication inside int: with factor 2, a maxNum above
    // INT_MAX / 2 is refused.
    if (maxNum <= 0 || maxNum > INT_MAX / factor) {
        engine::Log::Error("UniqueRandomNumber: no values to draw from [0, " + std::to_string(maxNum) + ")");
        return -1;
    }
    // Drawing until a free value turns up would never end once every value is taken. With fewer
    // entries than values one is certainly free; otherwise look for one before drawing.
    if (list.size() >= static_cast<size_t>(maxNum)) {
        bool anyFree = false;
        // A long list doesn't prove the range is used up, since it may hold duplicates or foreign
        // values: with maxNum 3, factor 2 and a list of 0, 1, 2, the value 4 is still free.
        for (int i = 0; i < maxNum && !anyFree; ++i) anyFree = !taken(i * factor);
        if (!anyFree) {
            engine::Log::Error("UniqueRandomNumber: every value of [0, " + std::to_string(maxNum) +
                               ") is taken already");
            return -1;
        }
    }
    int value;
    do {
        // Redrawing keeps the pick uniform among the free values, but slows as they run out: one
        // free in 100 takes about 100 draws on average.
        value = engine::Random::Range(0, maxNum) * factor;
    } while (taken(value));
    list.push_back(value);
    return value;
}

engine::Quat GameBehaviour::LookAt(const engine::Vec3& current, const engine::Vec3& target) {
    // Passing x before z measures the angle from +z, so a target straight along +x gives 90.
    // Coinciding points give heading 0.
    const float heading = std::atan2(target.x - current.x, target.z - current.z) * engine::math::kRad2Deg;
    return engine::math::Euler(0, heading, 0);
}

void GameBehaviour::SetAlphaRendererMode(engine::Material& material) {
    material.SetFloat("_Mode", 2);
    material.SetInt("_SrcBlend", 5);    // source alpha
    material.SetInt("_DstBlend", 10);   // one minus source alpha
    // Without depth writes, a see-through surface doesn't hide what is drawn behind it later.
    material.SetInt("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.renderQueue = 3000;
}

bool GameBehaviour::IsPointerOverUIObject(engine::ui::Canvas* canvas, engine::Vec2 screenPosition) {
    if (!canvas) return false;
    auto* raycaster = canvas->GetComponent<engine::ui::GraphicRaycaster>();
    if (!raycaster) {
        engine::Log::Error("IsPointerOverUIObject: canvas '" + canvas->name() + "' has no GraphicRaycaster");
        return false;
    }
    engine::ui::PointerEventData event;
    event.position = screenPosition;
    // Without a current event system, the plain event carrying only the position is used.
    if (engine::ui::EventSystem* system = engine::ui::EventSystem::current()) {
        event = system->CreatePointerEvent(screenPosition);
    }
    std::vector<engine::ui::Graphic*> hits;
    raycaster->Raycast(event, hits);
    return !hits.empty();
}
