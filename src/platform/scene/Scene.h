#pragma once
// Scene: owns every scene object and behaviour, runs their callbacks phase by phase, keeps the
// started routines, and carries out deferred destroys and scene loads.
//
// The Engine drives one Scene through the frame (see Engine.h for the order). Game code reaches it
// through GameObject::scene() or Scene::Current(), and mostly uses CreateObject, Destroy and the
// Find functions.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace engine {

/// Builds the objects of one scene; registered by index with Scene::RegisterScene.
using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;

    /// The scene of the running engine (nullptr when none runs).
    static Scene* Current();

    // ---- objects ----
    /// A new active object at the origin, a root unless `parent` is given (local values then).
    GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    /// Destroys the object and its whole tree: at once it stops getting callbacks, its routines
    /// stop, it leaves its parent and searches, and Refs to it read empty; disabled/destroyed
    /// callbacks run and memory is released at the end of the frame.
    void Destroy(GameObject& object);
    /// Destroys one behaviour the same way (its object stays).
    void Destroy(Behaviour& behaviour);

    /// First living object with that name that is active in the hierarchy, or nullptr.
    GameObject* Find(const std::string& name) const;
    /// Every living object with that name (active or not), in creation order.
    std::vector<GameObject*> FindAll(const std::string& name) const;
    /// The first living behaviour of type T (or deriving from it), in creation order, on an object
    /// active in the hierarchy unless `includeInactive`; nullptr when there is none.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Behaviour* b : MembersOf<T>()) {
            if (b->IsAlive() && (includeInactive || b->gameObject().activeInHierarchy())) return Cast<T>(b);
        }
        return nullptr;
    }
    /// Every such behaviour, in creation order. The scene keeps a list per type asked for (made at
    /// the first search, kept up as behaviours come and go), so a search costs the type's own
    /// members, not every behaviour of the scene: renderers, physics and the camera search each frame.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Behaviour* b : MembersOf<T>()) {
            if (b->IsAlive() && (includeInactive || b->gameObject().activeInHierarchy())) out.push_back(Cast<T>(b));
        }
        return out;
    }
    /// The scene's own list of type T: every behaviour of that type it holds, dead or alive, active
    /// or not, in creation order. Newcomers are appended; the list shrinks (dead ones dropped) only
    /// when compactions() grows. For a watcher that keeps an index of one type: it takes in new
    /// members from where it left off, and starts over after a compaction.
    template <class T>
    const std::vector<Behaviour*>& MembersOfType() const {
        return MembersOf<T>();
    }
    size_t compactions() const { return compactions_; }   ///< times dead objects and behaviours were released
    /// Every living object, in creation order (roots and children alike).
    std::vector<GameObject*> AllObjects() const;
    size_t objectCount() const { return liveObjects_; }   ///< living objects

    // ---- building ----
    /// While a build is open, behaviours added do not wake; closing the outermost build wakes
    /// every behaviour added during it, in creation order. Instantiate and scene loads use this.
    void BeginBuild();
    void EndBuild();

    // ---- scenes ----
    static void RegisterScene(int index, SceneBuilder builder);   ///< replaces any builder at that index
    static void ClearRegisteredScenes();
    /// Loads scene `index` at the end of this frame. Returns false (and logs) for an unknown index.
    bool LoadScene(int index);
    int loadedSceneIndex() const { return loadedIndex_; }
    /// Builds scene `index` now (start-up): as a load, without waiting for the frame's end.
    bool LoadSceneNow(int index);
    /// Raised with the index after a scene has been built and its objects have woken.
    Event<int> SceneLoaded;

    // ---- phases, called by the Engine in frame order ----
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines(RoutineWait kind);   ///< resumes routines waiting for that kind of event that are due
    /// Releases destroyed objects and carries out a requested scene load. End of frame.
    void Flush();

    // ---- sleeping ----
    /// Leaves `b` out of the fixed, frame and late updates until its object's transform (or a
    /// parent's) next moves: for a behaviour that has nothing to do while its object stands still,
    /// such as a walker's legs at rest among hundreds. It takes its place in creation order again
    /// from the next phase after the move. Waking early is harmless; a behaviour may sleep again.
    void SleepUntilMoved(Behaviour& b);
    size_t sleepingCount() const { return sleepingCount_; }   ///< behaviours asleep now

    // ---- routines (used by Behaviour) ----
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineRun* run);
    void StopRoutinesOf(Behaviour& owner);
    size_t runningRoutineCount() const;

private:
    friend class GameObject;
    friend class Behaviour;
    friend struct RoutineRun;
    friend class Routine;
    void EndRun(RoutineRun& run);
    void Register(Behaviour& b);
    void Activate(Behaviour& b);          // the object became active (or b was added to an active one)
    void Deactivate(Behaviour& b);        // the object became inactive
    void EnableChanged(Behaviour& b);
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Behaviour& b);
    void FinishDestroy(Behaviour& b);
    void ResumeRun(RoutineRun& run);
    void ReleaseFinishedRuns();
    void PerformLoad(int index);
    void Compact();   // releases dead objects and behaviours and drops them from every list
    void WakeMoved();   // puts sleepers whose transforms moved back on their phase lists

    // The behaviours of each type searched for, in creation order; dead ones stay until Compact.
    struct TypeMembers {
        bool (*matches)(const Behaviour*) = nullptr;
        std::vector<Behaviour*> members;
    };
    template <class T>
    const std::vector<Behaviour*>& MembersOf() const {
        auto [it, added] = byType_.try_emplace(std::type_index(typeid(T)));
        if (added) {
            it->second.matches = [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; };
            for (Behaviour* b : behaviours_) {
                if (b->IsAlive() && it->second.matches(b)) it->second.members.push_back(b);
            }
        }
        return it->second.members;
    }
    template <class T>
    static T* Cast(Behaviour* b) {
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            return static_cast<T*>(b);
        } else {
            return dynamic_cast<T*>(b);   // an interface a behaviour implements
        }
    }

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;            // every behaviour, creation order
    mutable std::unordered_map<std::type_index, TypeMembers> byType_;
    std::vector<Behaviour*> fixedList_, updateList_, lateList_;   // those that may use each callback
    // Sleepers, one slot per transform watched (the tag its moves write to wakeLog_).
    struct SleepSlot {
        Transform* transform = nullptr;
        std::vector<Behaviour*> sleepers;
    };
    std::shared_ptr<MoveLog> wakeLog_ = std::make_shared<MoveLog>();
    std::vector<SleepSlot> sleepSlots_;
    std::vector<uint32_t> freeSleepSlots_;
    std::vector<uint32_t> waking_;                  // WakeMoved's list, trading places with the log's
    size_t sleepingCount_ = 0;
    size_t liveObjects_ = 0;
    uint64_t behavioursAdded_ = 0;                  // every behaviour ever registered: creation order
    size_t deadSinceCompaction_ = 0;
    size_t compactions_ = 0;
    size_t finishedRuns_ = 0;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> pendingAwake_;          // added while a build is open
    std::vector<GameObject*> destroyedObjects_;
    std::vector<Behaviour*> destroyedBehaviours_;   // behaviours destroyed without their object
    std::vector<std::unique_ptr<RoutineRun>> runs_;
    // Scratch of the end of a frame, kept so that its room is reused.
    std::vector<GameObject*> flushObjects_, flushStack_;
    std::vector<Behaviour*> flushBehaviours_;
    // The room of the last start and wake lists, given back to the next: a nested call finds none
    // and takes its own.
    std::vector<Behaviour*> startingSpare_, wakingSpare_;
    std::vector<std::unique_ptr<RoutineRun>> finishedScratch_;
    int buildDepth_ = 0;
    long long routinePass_ = 0;
    int loadedIndex_ = -1;
    int requestedLoad_ = -1;
    bool flushing_ = false;
};

}  // namespace engine
