#pragma once
// ObjectPool: copies of object templates made once and handed out again and again (the floating
// point labels, one-shot effects), so that frequent short-lived objects cost no building.
//
// A copy is free while its own active flag is off. The pool never switches a copy on or off after
// making it: whoever takes one activates it, and it is back in the pool as soon as its user
// deactivates it. Copies are matched to templates by name only.
//
//   GameObject* label = pool.Pool(pool.firstTemplate());
//   label->transform().SetParent(&labelRoot);
//   label->SetActive(true);            // ... and later label->SetActive(false) hands it back

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

class ObjectPool : public engine::Behaviour {
public:
    std::vector<engine::Template> templates;            ///< what this pool can copy
    int noOfPreloadObjects = 1;                         ///< copies of each template made by PreloadObjects
    /// Every copy the pool owns, in creation order. A copy destroyed by someone else reads empty
    /// here until the next Pool or DestroyObject drops it.
    std::vector<engine::Ref<engine::GameObject>> list;
    bool autoPreload = true;                            ///< preload when the pool's object wakes
    int count = 0;                                      ///< the length of list

    /// The first template, or an empty one when the pool has none.
    const engine::Template& firstTemplate() const;

    /// Starts a fresh list and makes noOfPreloadObjects copies of each template, in array order.
    void PreloadObjects();
    /// Makes one inactive copy of `source` under the pool's object, named exactly as the template,
    /// and registers it. nullptr (and an error logged) for an empty template. Valid this frame.
    engine::GameObject* Create(const engine::Template& source);
    /// The first free copy named as `source`, untouched and still inactive; a new one (also
    /// inactive) when every such copy is in use. nullptr only for an empty template.
    engine::GameObject* Pool(const engine::Template& source);
    /// Drops `obj` from the list and destroys it (also when the pool did not own it).
    void DestroyObject(engine::GameObject* obj);
    /// Destroys every copy the pool owns and empties the list.
    void DestroyObjects();

protected:
    void Awake() override;

private:
    void DropDestroyedCopies();
};
