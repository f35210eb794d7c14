/*
 * Keeps a scene's objects, behaviours and coroutine routines, and moves them through waking,
 * starting, per-frame calls and destruction. Destroying is split in two: marking dead happens at
 * once, while callbacks wait for Flush and memory for Compact, so the lists here hold dead entries
 * that loops have to skip. A behaviour goes from Register through Activate to pendingStart_, and
 * gets updates once RunStarts has started it. Phase lists stay sorted by creation order, which
 * lets WakeMoved put sleepers back by binary search. Scene loads reuse the same machinery: destroy
 * the roots, flush, compact, then build with waking held back.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <map>

#include "platform/core/DebugCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneContext.h"

namespace engine {

namespace {
// The table belongs to the current context, not to a Scene, so the static registration functions
// need no scene.
std::map<int, SceneBuilder>& Builders() { return SceneContext::Current().builders; }
}  // namespace

Scene::Scene() { SceneContext::Current().scene = this; }

// Routine frames go first, while the objects their locals may point to are still in memory.
// Everything is then marked dead before anything is freed.
Scene::~Scene() {
    // Tear down without callbacks: the run is over.
    for (auto& run : runs_) {
        if (run->root) run->root.destroy();
    }
    runs_.clear();
    for (auto& o : objects_) o->MarkDead();
    for (Behaviour* b : behaviours_) b->MarkDead();
    objects_.clear();
    // A scene constructed later may have taken over as the current one; its pointer must survive
    // this destructor.
    if (SceneContext::Current().scene == this) SceneContext::Current().scene = nullptr;
}

Scene* Scene::Current() { return SceneContext::Current().scene; }

// ---- objects ----

GameObject& Scene::CreateObject(const std::string& name, Transform* parent) {
    // Objects are held by pointer, so the returned reference stays good when the vector grows.
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    ++liveObjects_;
    GameObject& o = *objects_.back();
    // A dead parent is ignored and the new object becomes a root.
    if (parent && parent->gameObject().IsAlive()) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        parent->NoteTreeChanged();
    }
    return o;
}

// Only the root of the destroyed tree is detached and queued. Its descendants stay linked below
// it, because Flush finds them by walking children_. A second call finds the object dead and
// returns, so it is not queued twice.
void Scene::Destroy(GameObject& object) {
    if (!object.IsAlive()) return;
    MarkDestroyed(object);
    object.transform_.DetachFromParent();
    destroyedObjects_.push_back(&object);
}

// Marks a whole tree. Behaviours count towards deadSinceCompaction_ as well as objects: an object
// with three living behaviours and no children adds 4.
void Scene::MarkDestroyed(GameObject& object) {
    for (auto& b : object.behaviours_) {
        if (b->IsAlive()) MarkDestroyed(*b);
    }
    object.MarkDead();
    --liveObjects_;
    ++deadSinceCompaction_;
    for (Transform* c : object.transform_.children_) {
        if (c->gameObject().IsAlive()) MarkDestroyed(c->gameObject());
    }
}

void Scene::Destroy(Behaviour& behaviour) {
    if (!behaviour.IsAlive()) return;
    MarkDestroyed(behaviour);
    destroyedBehaviours_.push_back(&behaviour);
}

void Scene::MarkDestroyed(Behaviour& b) {
    StopRoutinesOf(b);
    b.MarkDead();
    ++deadSinceCompaction_;
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_) {
        if (o->IsAlive() && o->name == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAll(const std::string& name) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_) {
        if (o->IsAlive() && o->name == name) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) {
        if (o->IsAlive()) out.push_back(o.get());
    }
    return out;
}

// ---- behaviour life cycle ----

void Scene::Register(Behaviour& b) {
    // Every behaviour starts on every phase list; a phase drops those whose callback turns out to be
    // the base version (see Behaviour::Uses), so after the first frame a phase visits only its users.
    b.creationOrder_ = ++behavioursAdded_;
    behaviours_.push_back(&b);
    // Only types that have been searched for have an entry here. The match is a dynamic_cast, so
    // `b` must be fully constructed by now, or its derived type would not be seen.
    for (auto& [type, list] : byType_) {
        if (list.matches(&b)) list.members.push_back(&b);
    }
    // The newest behaviour has the highest creation order, so appending keeps the lists sorted, as
    // the search in WakeMoved requires.
    fixedList_.push_back(&b);
    updateList_.push_back(&b);
    lateList_.push_back(&b);
}

// Brings a behaviour as far as it can go now: Awake once in its life, OnEnable on each change to
// enabled and active, and a place in the queue for Start. A disabled behaviour on an active object
// still gets Awake, but stops there.
void Scene::Activate(Behaviour& b) {
    if (!b.IsAlive()) return;
    if (!b.awoken_) {
        if (buildDepth_ > 0) {
            if (!b.awakeQueued_) {
                b.awakeQueued_ = true;
                pendingAwake_.push_back(&b);
            }
            return;
        }
        // Set before the call, so that an Activate reached from within Awake does not wake it
        // again. Awake may also destroy the behaviour or deactivate its object, hence the second
        // check after it.
        b.awoken_ = true;
        b.Awake();
        if (!b.IsAlive() || !b.gameObject().activeInHierarchy()) return;
    }
    if (b.enabled_ && !b.enableCalled_) {
        b.enableCalled_ = true;
        b.OnEnable();
        // startQueued_ keeps a behaviour that is disabled and enabled again before its Start from
        // being queued twice. OnEnable may have destroyed it, so life is checked again.
        if (!b.started_ && !b.startQueued_ && b.IsAlive()) {
            b.startQueued_ = true;
            pendingStart_.push_back(&b);
        }
    }
}

void Scene::Deactivate(Behaviour& b) {
    if (b.enableCalled_) {
        // Cleared before the callback, so a disable reached from within OnDisable does not deliver
        // it a second time.
        b.enableCalled_ = false;
        b.OnDisable();
    }
    StopRoutinesOf(b);
}

// Unlike Deactivate, switching off the behaviour itself leaves its routines running; they stop
// when the object is deactivated or the behaviour is destroyed.
void Scene::EnableChanged(Behaviour& b) {
    if (b.enabled_) {
        if (b.gameObject().activeInHierarchy()) Activate(b);
    } else if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.OnDisable();
    }
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    // An EndBuild without a matching BeginBuild does nothing. With a build inside a build, the
    // inner end takes the depth from 2 to 1 and wakes nobody; the outer one reaches 0 and wakes
    // the behaviours of both.
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Wake in creation order; wakes may add behaviours (they wake at once: the build is closed).
    std::vector<Behaviour*> toWake = std::move(wakingSpare_);
    // The list being walked is a local one, because an Awake may run a whole build of its own and
    // enter this function again. The swap leaves pendingAwake_ empty for that nested build to
    // fill.
    toWake.clear();
    toWake.swap(pendingAwake_);
    for (Behaviour* b : toWake) {
        b->awakeQueued_ = false;
        if (b->IsAlive() && b->gameObject().activeInHierarchy()) Activate(*b);
    }
    toWake.clear();
    if (toWake.capacity() > wakingSpare_.capacity()) wakingSpare_ = std::move(toWake);
}

// ---- phases ----

void Scene::RunStarts() {
    std::vector<Behaviour*> starting = std::move(startingSpare_);
    starting.clear();
    // Behaviours queued by a Start called below land in the emptied pendingStart_ and wait for the
    // next RunStarts.
    starting.swap(pendingStart_);
    for (Behaviour* b : starting) {
        // Cleared even if the behaviour is skipped: one that was disabled before its Start leaves
        // the queue here, and its next OnEnable queues it again.
        b->startQueued_ = false;
        if (!b->IsAlive() || b->started_ || !b->enableCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    starting.clear();
    if (starting.capacity() > startingSpare_.capacity()) startingSpare_ = std::move(starting);
}

// One loop shape for the three per-frame callbacks: only started, enabled-and-active behaviours
// created before the phase began; dead ones are skipped (they are released at a compaction).
// Sleepers leave the list the same way (`uses` is false for them).
template <class Call>
static void RunPhase(std::vector<Behaviour*>& list, bool (*uses)(const Behaviour&), Call call) {
    // The size is fixed up front and entries are read by index, since a callback may create
    // behaviours: they are appended past `n`, may move the vector's storage, and first run in a
    // later pass.
    const size_t n = list.size();
    bool dropSome = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!uses(*b)) {
            dropSome = true;
            continue;
        }
        call(*b);
    }
    // The erase tests the entire list again, so it also drops those that fell asleep after their
    // turn. If no entry failed the test at its turn, such sleepers stay listed until this phase
    // runs again.
    if (dropSome) list.erase(std::remove_if(list.begin(), list.end(), [uses](Behaviour* b) { return !uses(*b); }), list.end());
}

void Scene::RunFixedUpdate() {
    WakeMoved();
    RunPhase(fixedList_, [](const Behaviour& b) { return b.Uses(Behaviour::kFixedUpdate) && !b.asleep_; }, [](Behaviour& b) {
        // Behaviours not started or not enabled are skipped here rather than dropped by the
        // filter, because they keep their place on the list for later.
        if (b.started_ && b.enableCalled_ && b.IsAlive()) b.FixedUpdate();
    });
}
void Scene::RunUpdate() {
    WakeMoved();
    RunPhase(updateList_, [](const Behaviour& b) { return b.Uses(Behaviour::kUpdate) && !b.asleep_; }, [](Behaviour& b) {
        if (b.started_ && b.enableCalled_ && b.IsAlive()) b.Update();
    });
}
void Scene::RunLateUpdate() {
    WakeMoved();
    RunPhase(lateList_, [](const Behaviour& b) { return b.Uses(Behaviour::kLateUpdate) && !b.asleep_; }, [](Behaviour& b) {
        if (b.started_ && b.enableCalled_ && b.IsAlive()) b.LateUpdate();
    });
}

// ---- sleeping ----

void Scene::SleepUntilMoved(Behaviour& b) {
    if (!b.IsAlive() || b.asleep_ || !b.gameObject_) return;
    Transform& t = b.gameObject_->transform_;
    // Sleepers on the same object share one slot. The slot's index doubles as the tag the
    // transform writes to the log, so a move leads straight back to its sleepers.
    if (t.sleepSlot_ == Transform::kNoSleepSlot) {
        if (freeSleepSlots_.empty()) {
            t.sleepSlot_ = static_cast<uint32_t>(sleepSlots_.size());
            sleepSlots_.emplace_back();
        } else {
            t.sleepSlot_ = freeSleepSlots_.back();
            freeSleepSlots_.pop_back();
        }
        sleepSlots_[t.sleepSlot_].transform = &t;
        t.ReportMovesTo(wakeLog_, t.sleepSlot_);
        (void)t.localToWorldMatrix();   // a transform reports only once its matrix is up to date
    }
    sleepSlots_[t.sleepSlot_].sleepers.push_back(&b);
    b.asleep_ = true;
    ++sleepingCount_;
}

void Scene::WakeMoved() {
    if (wakeLog_->moved.empty()) return;
    // Two lists that trade places keep their room: waking allocates nothing.
    std::vector<uint32_t>& moved = waking_;
    moved.clear();
    moved.swap(wakeLog_->moved);
    for (const uint32_t tag : moved) {
        if (tag >= sleepSlots_.size() || !sleepSlots_[tag].transform) continue;   // woken already
        SleepSlot& slot = sleepSlots_[tag];
        slot.transform->StopReportingTo(*wakeLog_);
        slot.transform->sleepSlot_ = Transform::kNoSleepSlot;
        slot.transform = nullptr;
        freeSleepSlots_.push_back(tag);
        // Dead sleepers are uncounted too, but do not go back on a list.
        for (Behaviour* b : slot.sleepers) {
            b->asleep_ = false;
            --sleepingCount_;
            if (!b->IsAlive()) continue;
            // Back in its place: every phase list is in creation order. It may still be on a list
            // whose phase has not run since it fell asleep.
            for (auto [list, callback] : {std::pair{&fixedList_, Behaviour::kFixedUpdate},
                                          std::pair{&updateList_, Behaviour::kUpdate},
                                          std::pair{&lateList_, Behaviour::kLateUpdate}}) {
                if (!b->Uses(callback)) continue;
                // Finds the first entry whose creation order is not below that of `b`. With 2, 5,
                // 9 on the list, a waking 7 lands on 9 and is inserted before it; a waking 5 that
                // never left lands on itself and is not added twice.
                const auto place = std::lower_bound(list->begin(), list->end(), b->creationOrder_,
                                                    [](const Behaviour* x, uint64_t serial) { return x->creationOrder_ < serial; });
                if (place == list->end() || *place != b) list->insert(place, b);
            }
        }
        slot.sleepers.clear();
    }
}

// ---- routines ----

RoutineHandle Scene::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: object '" + owner.gameObject().name + "' is inactive");
        return {};
    }
    auto run = std::make_unique<RoutineRun>();
    // Ownership of the coroutine frame passes to the run here; from now on it is freed by
    // ReleaseFinishedRuns or the scene's destructor.
    run->root = routine.Release();
    run->root.promise().run = run.get();
    run->leaf = run->root;
    run->owner = &owner;
    run->scene = this;
    RoutineRun& r = *run;
    runs_.push_back(std::move(run));
    ++owner.runningRoutines_;
    // The handle is made first because ResumeRun runs the routine at once, up to its first wait. A
    // routine that never waits has ended by the time the caller gets the handle, which then reads
    // as not running.
    RoutineHandle handle(r.status, &r);
    ResumeRun(r);
    return handle;
}

// The old wait is cleared before resuming, not after: the routine records its next wait while
// resume() is still running, and clearing later would wipe it.
void Scene::ResumeRun(RoutineRun& run) {
    run.wait = RoutineWait::None;
    run.condition = nullptr;
    run.awaited.reset();
    run.leaf.resume();
}

// Ends a run for its handles and counters but leaves the frame alone, since the routine may be
// stopping itself. The early return keeps both counters right when a run is ended twice.
void Scene::EndRun(RoutineRun& run) {
    if (!run.status->running) return;
    run.status->running = false;
    run.wait = RoutineWait::Done;
    ++finishedRuns_;
    if (run.owner && run.owner->runningRoutines_ > 0) --run.owner->runningRoutines_;
}

void Scene::StopRoutine(RoutineRun* run) {
    if (run) EndRun(*run);   // the frame itself is released at the flush, never while it may be running
}

void Scene::StopRoutinesOf(Behaviour& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (auto& run : runs_) {
        if (run->owner == &owner && run->status->running) EndRun(*run);
    }
}

size_t Scene::runningRoutineCount() const {
    return std::count_if(runs_.begin(), runs_.end(), [](auto& r) { return r->status->running; });
}

// The NextFrame pass also serves timed and conditional waits; other kinds resume just the runs
// waiting for exactly that kind. Routines started during the pass lie past `n` and are not
// visited.
void Scene::RunRoutines(RoutineWait kind) {
    ++routinePass_;
    const long long frame = Time::frameCount();
    const double now = Time::time();
    const size_t n = runs_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRun& run = *runs_[i];
        if (!run.status->running) continue;
        bool due = false;
        if (kind == RoutineWait::NextFrame) {
            // A run that suspended in frame 10 is looked at from frame 11 on, so even
            // WaitSeconds(0) costs a frame.
            if (run.stampFrame >= frame) continue;   // suspended in this frame: next frame at the earliest
            switch (run.wait) {
                case RoutineWait::NextFrame: due = true; break;
                case RoutineWait::Seconds: due = now >= run.wakeTime; break;
                case RoutineWait::Condition:
                    due = run.awaited ? !run.awaited->running : (!run.condition || run.condition());
                    break;
                default: break;
            }
        } else if (run.wait == kind) {
            // A run stamped with pass 7 is due in pass 8, but one that suspends during pass 8
            // carries that number and waits for a later pass of its kind.
            due = run.stampPass < routinePass_;
        }
        // The condition is game code and may have stopped this very run, so its status is read
        // again.
        if (due && run.status->running) ResumeRun(run);
    }
}

void Scene::ReleaseFinishedRuns() {
    // Off the list first, in order, then their frames freed (a frame's locals may start routines).
    std::vector<std::unique_ptr<RoutineRun>>& finished = finishedScratch_;
    size_t kept = 0;
    for (size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i]->status->running) {
            if (kept != i) runs_[kept] = std::move(runs_[i]);
            ++kept;
        } else {
            finished.push_back(std::move(runs_[i]));
        }
    }
    runs_.resize(kept);
    // Reset before the frames are freed, so runs that end while locals are being destroyed are
    // counted for the next release.
    finishedRuns_ = 0;
    std::vector<std::unique_ptr<RoutineRun>> released;
    released.swap(finished);
    for (auto& r : released) {
        if (r->root) r->root.destroy();
    }
    released.clear();
    released.swap(finished);
}

// ---- end of frame ----

void Scene::FinishDestroy(Behaviour& b) {
    // A behaviour destroyed on its own and then again with its object is reached by both lists of
    // Flush; the flag delivers its callbacks once.
    if (b.destroyDelivered_) return;
    b.destroyDelivered_ = true;
    if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.OnDisable();
    }
    // A behaviour that never woke, such as one on an object that was never active, gets no
    // OnDestroy.
    if (b.awoken_) b.OnDestroy();
}

void Scene::Flush() {
    if (flushing_) return;
    flushing_ = true;
    // Deliver disabled/destroyed callbacks; they may destroy more, so go until nothing is new.
    for (int round = 0; round < 16 && (!destroyedObjects_.empty() || !destroyedBehaviours_.empty()); ++round) {
        // The lists trade places with kept ones, so a frame's destroys allocate nothing.
        std::vector<GameObject*>& objs = flushObjects_;
        objs.clear();
        // Destroys made by the callbacks below go to the emptied list and are handled in the next
        // round.
        objs.swap(destroyedObjects_);
        std::vector<Behaviour*>& behs = flushBehaviours_;
        behs.clear();
        behs.swap(destroyedBehaviours_);
        std::vector<GameObject*>& stack = flushStack_;
        // Walks each destroyed tree with an explicit stack, so a parent's callbacks come before
        // its children's.
        stack.assign(objs.begin(), objs.end());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (size_t i = 0; i < o->behaviours_.size(); ++i) FinishDestroy(*o->behaviours_[i]);
            for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
        }
        for (Behaviour* b : behs) FinishDestroy(*b);
    }
    if (finishedRuns_ > 0) ReleaseFinishedRuns();
    // Dead objects and behaviours stay in the lists (skipped as dead) until enough have piled up:
    // compacting costs a pass over everything, so it is paid once per many destroys, not per frame.
    if (deadSinceCompaction_ > 64 && deadSinceCompaction_ * 8 > behaviours_.size()) Compact();
    // Lowered before the load, because PerformLoad calls Flush itself and would otherwise return
    // from it with the old scene's callbacks undelivered.
    flushing_ = false;

    if (requestedLoad_ >= 0) {
        const int index = requestedLoad_;
        // Cleared first, or the Flush inside PerformLoad would see the request and load again.
        requestedLoad_ = -1;
        PerformLoad(index);
    }
}

// Frees what is dead, after removing the raw pointers to it from the other lists; those tests read
// the behaviours, so the order matters. Flush calls this above 64 dead and above an eighth of the
// behaviour count: with 1000 behaviours, 125 dead are not enough and 126 are.
void Scene::Compact() {
    ReleaseFinishedRuns();
    auto dead = [](Behaviour* b) { return !b->IsAlive(); };
    for (auto* list : {&behaviours_, &fixedList_, &updateList_, &lateList_, &pendingStart_, &pendingAwake_}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    for (auto& [type, list] : byType_) std::erase_if(list.members, dead);
    // Sleepers whose objects go: their slots and their transforms' watch go with them.
    for (uint32_t tag = 0; tag < sleepSlots_.size(); ++tag) {
        SleepSlot& slot = sleepSlots_[tag];
        if (!slot.transform) continue;
        sleepingCount_ -= static_cast<size_t>(std::count_if(slot.sleepers.begin(), slot.sleepers.end(), dead));
        std::erase_if(slot.sleepers, dead);
        // A slot stays while a living sleeper on a living object still needs it.
        if (!slot.sleepers.empty() && slot.transform->gameObject().IsAlive()) continue;
        for (Behaviour* b : slot.sleepers) b->asleep_ = false, --sleepingCount_;
        slot.sleepers.clear();
        // Must come before the objects are freed below, as the slot points into one of them.
        slot.transform->StopReportingTo(*wakeLog_);
        slot.transform->sleepSlot_ = Transform::kNoSleepSlot;
        slot.transform = nullptr;
        freeSleepSlots_.push_back(tag);
    }
    for (auto& o : objects_) {
        if (!o->IsAlive()) continue;
        auto& bs = o->behaviours_;
        bs.erase(std::remove_if(bs.begin(), bs.end(), [](auto& b) { return !b->IsAlive(); }), bs.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->IsAlive(); }),
                   objects_.end());
    deadSinceCompaction_ = 0;
    // Tells holders of a MembersOfType list that their positions in it no longer hold.
    ++compactions_;
}

// ---- scenes ----

void Scene::RegisterScene(int index, SceneBuilder builder) { Builders()[index] = std::move(builder); }
void Scene::ClearRegisteredScenes() { Builders().clear(); }

bool Scene::LoadScene(int index) {
    ENGINE_FAIL_IF_V(!Builders().count(index), false, "no scene with index " + std::to_string(index));
    // A later request in the same frame replaces this one.
    requestedLoad_ = index;
    return true;
}

bool Scene::LoadSceneNow(int index) {
    ENGINE_FAIL_IF_V(!Builders().count(index), false, "no scene with index " + std::to_string(index));
    PerformLoad(index);
    return true;
}

void Scene::PerformLoad(int index) {
    for (GameObject* o : AllObjects()) {
        // Only roots are examined, so the root's flag decides for its whole tree; a flag on a
        // child does not save it.
        if (o->IsAlive() && !o->transform_.parent_ && !o->dontDestroyOnLoad_) Destroy(*o);
    }
    Flush();
    Compact();   // the old scene's memory goes before the new one is built
    loadedIndex_ = index;
    const SceneBuilder builder = Builders()[index];   // copy: the builder may register scenes
    // Held open so that no Awake runs until the builder has made the whole scene. SceneLoaded
    // follows the wakes, while Start waits for the next RunStarts.
    BeginBuild();
    builder(*this);
    EndBuild();
    SceneLoaded.Invoke(index);
}

}  // namespace engine
