#include "match/OccluderFade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialState.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

using engine::Vec3;

namespace {

constexpr float kFlat = 0.3f;   // metres: boxes lower than this (ground, roads, decals) never fade

constexpr float kSampleSpacing = 0.25f;   // metres between the points a cone is tested at

// The index's grid: square cells this many metres across (a tower spans one or two), at most this
// many along a side (whatever lies beyond is filed in the edge cells: more work there, never a
// missed mesh).
constexpr float kCell = 8;
constexpr int kMaxCellsAcross = 512;

// Moved meshes far from the sight lines whose boxes are redone each frame all the same, oldest first.
constexpr int kSettlePerFrame = 16;

}  // namespace

bool OccluderFade::SegmentNearBox(const Vec3& a, const Vec3& b, const Vec3& low, const Vec3& high, float radius) {
    // Slabs: the part of the segment inside each grown axis band, intersected.
    const Vec3 lo = low - Vec3(radius), hi = high + Vec3(radius);
    const Vec3 d = b - a;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d[axis], t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool OccluderFade::ConeNearBox(const Vec3& eye, const Vec3& target, float reach, const Vec3& low, const Vec3& high) {
    if (!SegmentNearBox(eye, target, low, high, reach)) return false;   // far from the widest tube
    if (SegmentNearBox(eye, target, low, high, 0)) return true;         // the line goes through it
    // Near the tube but not on the line: the cone is narrower than the tube toward the eye, so
    // walk the line and compare each point's distance from the box with the cone's width there.
    const int steps = std::max(8, static_cast<int>(glm::length(target - eye) / kSampleSpacing));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vec3 p = eye + (target - eye) * t;
        if (glm::distance(p, glm::clamp(p, low, high)) <= reach * t) return true;
    }
    return false;
}

const OccluderFade::LocalBox& OccluderFade::MeasuredBox(const std::shared_ptr<engine::Mesh>& mesh) {
    LocalBox& b = boxes_[mesh.get()];
    if (b.mesh.expired() || b.version != mesh->version) {
        mesh->Bounds(b.center, b.size);
        b.mesh = mesh;
        b.version = mesh->version;
    }
    return b;
}

// ---- the index ----

namespace {
// The cell of a ground coordinate, clamped in float first: a far-off finite value must not
// overflow the conversion to int.
int CellOf(float v, float low, int cells) {
    return static_cast<int>(std::clamp(std::floor((v - low) / kCell), 0.0f, static_cast<float>(cells - 1)));
}

bool Finite(const Vec3& a, const Vec3& b) {
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(a[k]) || !std::isfinite(b[k])) return false;
    }
    return true;
}
}  // namespace

int OccluderFade::CellX(float x) const { return CellOf(x, gridLow_.x, columns_); }

int OccluderFade::CellZ(float z) const { return CellOf(z, gridLow_.z, rows_); }

void OccluderFade::Unfile(Entry& e) {
    const uint32_t i = static_cast<uint32_t>(&e - entries_.data());
    for (int z = e.z0; z <= e.z1; ++z) {
        for (int x = e.x0; x <= e.x1; ++x) {
            std::vector<uint32_t>& cell = cells_[static_cast<size_t>(z * columns_ + x)];
            const auto at = std::find(cell.begin(), cell.end(), i);
            if (at != cell.end()) {
                *at = cell.back();
                cell.pop_back();
            }
        }
    }
    e.x1 = e.x0 - 1;
}

void OccluderFade::Refresh(uint32_t i) {
    Entry& e = entries_[i];
    const engine::MeshRenderer& r = *e.renderer;
    if (!r.IsAlive() || e.onInterface) {
        Unfile(e);
        return;
    }
    if (!r.mesh) {
        Unfile(e);
        if (e.mesh) meshless_.push_back(i);
        e.mesh.reset();
        return;
    }
    if (e.mesh != r.mesh || e.meshVersion != r.mesh->version) {
        const LocalBox& b = MeasuredBox(r.mesh);
        e.mesh = r.mesh;
        e.meshVersion = r.mesh->version;
        e.center = b.center;
        e.size = b.size;
        e.reach = glm::length(e.center) + 0.5f * glm::length(e.size);
    }
    // Reading the matrix here is what makes the transform report its next move.
    engine::math::WorldBox(e.center, e.size, r.transform().localToWorldMatrix(), e.low, e.high);
    const bool finite = Finite(e.low, e.high);
    if (e.high.y - e.low.y < kFlat || !finite) {
        Unfile(e);
        return;
    }
    const int x0 = CellX(e.low.x), x1 = CellX(e.high.x), z0 = CellZ(e.low.z), z1 = CellZ(e.high.z);
    if (x0 == e.x0 && x1 == e.x1 && z0 == e.z0 && z1 == e.z1) return;   // moved within its cells
    Unfile(e);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(z * columns_ + x)].push_back(i);
    }
    e.x0 = x0, e.x1 = x1, e.z0 = z0, e.z1 = z1;
}

void OccluderFade::Add(engine::MeshRenderer& r) {
    const uint32_t i = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
    Entry& e = entries_.back();
    e.renderer = &r;
    engine::Transform& t = r.transform();
    e.transform = &t;
    for (const engine::Transform* up = t.parent(); up && !e.onInterface; up = up->parent()) {
        e.onInterface = up->gameObject().GetComponent<engine::ui::RectTransform>() != nullptr;
    }
    bool added = false;
    const uint32_t tag = TagOf(t, static_cast<uint32_t>(firstOnTransform_.size()), added).tag;
    if (added) {
        firstOnTransform_.push_back(i);
        t.ReportMovesTo(moves_, tag);
    } else {
        e.nextOnTransform = firstOnTransform_[tag];
        firstOnTransform_[tag] = i;
    }
    if (!r.mesh) {
        meshless_.push_back(i);
        return;
    }
    Refresh(i);
}

OccluderFade::TagSlot& OccluderFade::TagOf(const engine::Transform& t, uint32_t fresh, bool& added) {
    if (2 * (tagCount_ + 1) > tagSlots_.size()) {
        std::vector<TagSlot> old(std::max<size_t>(64, 2 * tagSlots_.size()));
        old.swap(tagSlots_);
        tagCount_ = 0;
        for (const TagSlot& s : old) {
            bool ignored = false;
            if (s.transform) TagOf(*s.transform, s.tag, ignored);
        }
    }
    const size_t mask = tagSlots_.size() - 1;
    size_t at = (reinterpret_cast<uintptr_t>(&t) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
    while (tagSlots_[at].transform && tagSlots_[at].transform != &t) at = (at + 1) & mask;
    TagSlot& slot = tagSlots_[at];
    added = !slot.transform;
    if (added) {
        slot = {&t, fresh};
        ++tagCount_;
    }
    return slot;
}

void OccluderFade::Rebuild() {
    // A fresh log: transforms still holding the old one (of renderers gone since) write nothing.
    if (moves_) moves_->Close();
    moves_ = std::make_shared<engine::MoveLog>();
    entries_.clear();
    moved_.clear();
    firstOnTransform_.clear();
    std::fill(tagSlots_.begin(), tagSlots_.end(), TagSlot{});
    tagCount_ = 0;
    meshless_.clear();
    const engine::Scene& scene = gameObject().scene();
    compactions_ = scene.compactions();
    const std::vector<engine::Behaviour*>& members = scene.MembersOfType<engine::MeshRenderer>();
    // The grid spans what stands now, with a margin; later comers beyond it file in its edge cells.
    Vec3 low(-kCell), high(kCell);
    for (engine::Behaviour* member : members) {
        const auto& r = static_cast<const engine::MeshRenderer&>(*member);
        if (!r.IsAlive() || !r.mesh) continue;
        const LocalBox& b = MeasuredBox(r.mesh);
        Vec3 l, h;
        engine::math::WorldBox(b.center, b.size, r.transform().localToWorldMatrix(), l, h);
        if (!Finite(l, h)) continue;
        low = glm::min(low, l);
        high = glm::max(high, h);
    }
    gridLow_ = low - Vec3(kCell);
    const auto across = [](float extent) {
        return static_cast<int>(std::clamp(extent / kCell + 2, 1.0f, static_cast<float>(kMaxCellsAcross)));
    };
    columns_ = across(high.x - gridLow_.x);
    rows_ = across(high.z - gridLow_.z);
    // Emptied in place when the grid keeps its size, so the cells keep their room.
    if (cells_.size() == static_cast<size_t>(columns_ * rows_)) {
        for (std::vector<uint32_t>& cell : cells_) cell.clear();
    } else {
        cells_.assign(static_cast<size_t>(columns_ * rows_), {});
    }
    taken_ = 0;
    indexed_ = true;
}

void OccluderFade::Sync() {
    const engine::Scene& scene = gameObject().scene();
    if (!indexed_ || scene.compactions() != compactions_) Rebuild();
    const std::vector<engine::Behaviour*>& members = scene.MembersOfType<engine::MeshRenderer>();
    for (; taken_ < members.size(); ++taken_) {
        if (members[taken_]->IsAlive()) Add(static_cast<engine::MeshRenderer&>(*members[taken_]));
    }
    // What moved since the last frame, once each; its box is redone when it comes near.
    for (const uint32_t tag : moves_->moved) {
        if (tag >= firstOnTransform_.size()) continue;
        for (uint32_t i = firstOnTransform_[tag]; i != kNone; i = entries_[i].nextOnTransform) {
            if (entries_[i].moved) continue;
            entries_[i].moved = true;
            moved_.push_back(i);
        }
    }
    moves_->moved.clear();
    // Renderers that had no mesh: any that has one now is filed.
    std::erase_if(meshless_, [&](uint32_t i) {
        const engine::MeshRenderer& r = *entries_[i].renderer;
        if (!r.IsAlive()) return true;
        if (!r.mesh) return false;
        Refresh(i);
        return true;
    });
}

bool OccluderFade::MayReach(const Entry& e, const Vec3& low, const Vec3& high, float top) const {
    const engine::MeshRenderer& r = *e.renderer;
    if (!r.mesh || r.mesh != e.mesh || r.mesh->version != e.meshVersion) return true;   // measure anew
    // A point of the local box lies within `reach` of the transform's origin; each transform up
    // the chain moves that ball by its position and stretches it by its largest scale at most.
    const auto largest = [](const Vec3& s) { return std::max(std::abs(s.x), std::max(std::abs(s.y), std::abs(s.z))); };
    const engine::Transform* t = e.transform;
    float reach = e.reach * largest(t->localScale());
    Vec3 at = t->localPosition();
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) {
        reach = (glm::length(at) + reach) * largest(p->localScale());
        at = p->localPosition();
    }
    // Room for the rounding of the real matrices (a few parts in a million of the distances).
    reach += 0.01f + 1e-4f * (std::abs(at.x) + std::abs(at.y) + std::abs(at.z) + reach);
    if (!std::isfinite(reach) || !Finite(at, at)) return true;
    return at.x + reach >= low.x && at.x - reach <= high.x && at.z + reach >= low.z && at.z - reach <= high.z &&
           at.y + reach >= top;
}

void OccluderFade::RefreshNear(const Vec3& low, const Vec3& high, float top) {
    // The oldest few that wait are redone anyway: one that has come to rest (a thing put back, a
    // walker that stopped) leaves the list, and one still moving comes back with its next move.
    int settle = kSettlePerFrame;
    std::erase_if(moved_, [&](uint32_t i) {
        Entry& e = entries_[i];
        if (!e.renderer->IsAlive()) {
            Unfile(e);
            e.moved = false;
            return true;
        }
        if (!MayReach(e, low, high, top) && settle-- <= 0) return false;
        e.moved = false;
        Refresh(i);
        return true;
    });
}

void OccluderFade::LateUpdate() {
    Sync();
    engine::Camera* camera = engine::Camera::main();
    const float step = fadeSeconds > 0 ? (1 - seeThrough) * engine::Time::deltaTime() / fadeSeconds : 1;
    std::vector<engine::MeshRenderer*>& inWay = inWay_;
    inWay.clear();
    if (camera && target && target->activeInHierarchy()) {
        const engine::Transform& craft = target->transform();
        const float scale = craft.localScale().x;
        const float radius = clearance * scale;
        const Vec3 eye = camera->transform().position();
        const Vec3 foot = craft.position();
        const Vec3 head = foot + Vec3(0, headHeight * scale, 0);
        // Only a box that the tube round a sight line reaches can be in the way: the cells under
        // the tubes' ground rectangle hold every such box.
        const Vec3 low = glm::min(eye, glm::min(head, foot)) - Vec3(radius);
        const Vec3 high = glm::max(eye, glm::max(head, foot)) + Vec3(radius);
        std::vector<uint32_t>& near = near_;
        near.clear();
        if (Finite(low, high) && std::isfinite(head.y)) {
            // Moved meshes that stay out of the rectangle or below the saucer keep their old boxes,
            // which the search passes over.
            RefreshNear(low, high, head.y);
            ++stamp_;
            for (int z = CellZ(low.z); z <= CellZ(high.z); ++z) {
                for (int x = CellX(low.x); x <= CellX(high.x); ++x) {
                    for (const uint32_t i : cells_[static_cast<size_t>(z * columns_ + x)]) {
                        if (entries_[i].seen == stamp_ || entries_[i].moved) continue;
                        entries_[i].seen = stamp_;
                        near.push_back(i);
                    }
                }
            }
        }
        std::sort(near.begin(), near.end());   // creation order, as the scene lists them
        for (const uint32_t i : near) {
            Entry& e = entries_[i];
            engine::MeshRenderer* r = e.renderer;
            if (!r->IsAlive() || !r->mesh || !r->isActiveAndEnabled()) continue;
            if (e.mesh != r->mesh || e.meshVersion != r->mesh->version) Refresh(i);
            // Lower than the saucer, a thing hides little of the craft from up here, and beside or
            // under it it is what the craft is about to beam up: it keeps its look.
            if (e.high.y - e.low.y < kFlat || e.high.y < head.y) continue;
            if (!ConeNearBox(eye, head, radius, e.low, e.high) && !ConeNearBox(eye, foot, radius, e.low, e.high)) continue;
            if (r->transform().IsChildOf(craft)) continue;
            if (engine::MaterialState::From(r->material.get()).blended) continue;
            inWay.push_back(r);
        }
    }
    for (engine::MeshRenderer* r : inWay) {
        if (r->opacity >= 1) faded_.emplace_back(r);
        r->opacity = std::max(seeThrough, r->opacity - step);
    }
    // Those out of the way again come back; gone ones drop out of the list.
    std::erase_if(faded_, [&](const engine::Ref<engine::MeshRenderer>& ref) {
        engine::MeshRenderer* r = ref.Get();
        if (!r) return true;
        if (std::find(inWay.begin(), inWay.end(), r) != inWay.end()) return false;
        r->opacity = std::min(1.0f, r->opacity + step);
        return r->opacity >= 1;
    });
}

void OccluderFade::OnDestroy() {
    if (moves_) moves_->Close();
}

void OccluderFade::OnDisable() {
    for (const engine::Ref<engine::MeshRenderer>& ref : faded_) {
        if (engine::MeshRenderer* r = ref.Get()) r->opacity = 1;
    }
    faded_.clear();
}
