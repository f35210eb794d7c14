/*
 * Keeps inactive copies of templates in one list and hands them out by scanning it. Waking can
 * preload the list, and a request that finds no free copy falls through to creation, so the pool
 * grows with peak demand and doesn't shrink by itself. The count field mirrors the list's length
 * and is refreshed after each change, because the scan relies on it.
 */
#include "common/util/ObjectPool.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

void ObjectPool::Awake() {
    if (autoPreload) PreloadObjects();
}

const engine::Template& ObjectPool::firstTemplate() const {
    // A static empty template lets the function return a reference that outlives the call.
    static const engine::Template none;
    return templates.empty() ? none : templates.front();
}

void ObjectPool::PreloadObjects() {
    // Earlier copies are not destroyed: they stay in the scene under the pool's object, only no
    // longer handed out.
    list = {};
    count = 0;
    for (const engine::Template& t : templates) {
        for (int i = 0; i < noOfPreloadObjects; ++i) Create(t);
    }
}

engine::GameObject* ObjectPool::Create(const engine::Template& source) {
    if (!source.valid()) {
        engine::Log::Error("ObjectPool '" + name() + "': cannot copy the empty template '" + source.name() + "'");
        return nullptr;
    }
    engine::GameObject& copy = source.Instantiate(&transform());
    // Pool finds copies by this name, so renaming one later stops it being reused.
    copy.name = source.name();
    copy.SetActive(false);
    list.emplace_back(copy);
    count = static_cast<int>(list.size());
    return &copy;
}

engine::GameObject* ObjectPool::Pool(const engine::Template& source) {
    if (!source.valid()) return Create(source);   // logs; never hand out a copy renamed to ""
    // The scan below dereferences each entry unchecked, so emptied references must go first.
    DropDestroyedCopies();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = list[i].Get();
        // Nothing is reserved here: until the caller activates the copy, a second request gets the
        // same one.
        if (!copy->activeSelf() && copy->name == source.name()) return copy;
    }
    return Create(source);
}

void ObjectPool::DestroyObject(engine::GameObject* obj) {
    if (!obj) return;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [obj](const engine::Ref<engine::GameObject>& r) { return !r || r.Get() == obj; }),
               list.end());
    count = static_cast<int>(list.size());
    obj->scene().Destroy(*obj);
}

void ObjectPool::DestroyObjects() {
    for (const engine::Ref<engine::GameObject>& r : list) {
        if (engine::GameObject* copy = r.Get()) copy->scene().Destroy(*copy);
    }
    list.clear();
    count = 0;
}

void ObjectPool::DropDestroyedCopies() {
    // Erasing in place allocates nothing, so the scan of Pool stays allocation-free.
    list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<engine::GameObject>& r) { return !r; }),
               list.end());
    count = static_cast<int>(list.size());
}
