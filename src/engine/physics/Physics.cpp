#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Changes.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Snapshot.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

namespace {

constexpr float kCell = 4.0f;
// The longest ray walk through the grid, in cells; longer rays test every collider instead.
constexpr float kMaxWalkCells = 4096.0f;
// A collider wider than this many cells on a side is looked at by every query instead.
constexpr int64_t kMaxCellsPerSide = 64;

struct Entry {
    Collider* collider;
    Shape shape;
    glm::vec3 min;
    glm::vec3 max;
    // The cells the bounds cover, unless oversized.
    int64_t x0, x1, z0, z1;
    bool trigger;
    bool oversized;
};

// A trigger (first, told first) and what it meets. The keys order the two by address, for matching a
// pair across steps whichever side found it.
struct Pair {
    Ref<Collider> first;
    Ref<Collider> second;
    const Collider* lowKey;
    const Collider* highKey;
    bool operator<(const Pair& o) const {
        return lowKey < o.lowKey || (lowKey == o.lowKey && highKey < o.highKey);
    }
    bool operator==(const Pair& o) const { return lowKey == o.lowKey && highKey == o.highKey; }
};

struct World {
    std::vector<Collider*> colliders;  // registry; null where one left
    size_t holes = 0;
    bool dirty = true;  // colliders came or went: build the grid again
    uint64_t builtAt = 0;
    std::vector<Entry> entries;        // one per registered collider, in registry order
    std::vector<uint32_t> remeasure;   // entries whose colliders changed since the last sync
    std::vector<uint32_t> unfollowed;  // entries whose shapes are measured at every change of the scenes
    // Each cell's entries in registry order, as the queries visit them; a cell keeps its room once used.
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
    std::vector<uint32_t> oversized;  // in registry order
    size_t sized = 0;                 // entries in the grid's bounds (not oversized)
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
    glm::vec3 worldMin{0.0f};
    glm::vec3 worldMax{0.0f};
    std::vector<Pair> pairs;     // this step's, in the order found
    std::vector<Pair> previous;  // the last step's, in the order found
    std::vector<Pair> pairsSorted;
    std::vector<Pair> previousSorted;
    std::vector<uint32_t> found;
    std::vector<int8_t> movers;  // per entry in a step: unknown (-1), no (0), yes (1)
};

World& State() {
    static World world;
    return world;
}

int64_t CellOf(float v) {
    const float c = std::floor(v / kCell);
    return static_cast<int64_t>(std::clamp(c, -1e9f, 1e9f));
}

uint64_t Key(int64_t x, int64_t z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

bool Moves(const Collider& collider) {
    if (collider.IsKind(ComponentKind::CharacterController)) return true;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (object.HasComponentOfKind(ComponentKind::Rigidbody) && object.GetComponentOfKind<Rigidbody>())
            return true;
    }
    return false;
}

void Measure(Entry& e) {
    e.trigger = e.collider->isTrigger();
    e.shape.Bounds(e.min, e.max);
    e.x0 = CellOf(e.min.x);
    e.x1 = CellOf(e.max.x);
    e.z0 = CellOf(e.min.z);
    e.z1 = CellOf(e.max.z);
    e.oversized = e.x1 - e.x0 >= kMaxCellsPerSide || e.z1 - e.z0 >= kMaxCellsPerSide;
}

bool SameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.center == b.center && a.axes == b.axes && a.halfExtents == b.halfExtents &&
           a.a == b.a && a.b == b.b && a.radius == b.radius;
}

// Entry lists stay in registry order, which is the order the queries find colliders in.
void InsertSorted(std::vector<uint32_t>& list, uint32_t index) {
    list.insert(std::lower_bound(list.begin(), list.end(), index), index);
}

void EraseSorted(std::vector<uint32_t>& list, uint32_t index) {
    const auto at = std::lower_bound(list.begin(), list.end(), index);
    if (at != list.end() && *at == index) list.erase(at);
}

bool Covers(const Entry& e, int64_t x, int64_t z) {
    return !e.oversized && x >= e.x0 && x <= e.x1 && z >= e.z0 && z <= e.z1;
}

// The grid's bounds leave out the oversized, so that walks over it stay short.
void RecomputeBounds(World& w) {
    bool first = true;
    for (const Entry& e : w.entries) {
        if (e.oversized) continue;
        w.worldMin = first ? e.min : glm::min(w.worldMin, e.min);
        w.worldMax = first ? e.max : glm::max(w.worldMax, e.max);
        first = false;
    }
    if (first) w.worldMin = w.worldMax = glm::vec3(0.0f);
}

bool OnBoundary(const World& w, const Entry& e) {
    return e.min.x == w.worldMin.x || e.min.y == w.worldMin.y || e.min.z == w.worldMin.z ||
           e.max.x == w.worldMax.x || e.max.y == w.worldMax.y || e.max.z == w.worldMax.z;
}

}  // namespace

// Registry slots live in the colliders, which Physics may write as their friend.
void Physics::Register(Collider& collider) {
    World& w = State();
    if (collider.slot_ != Collider::kNoSlot) return;
    collider.slot_ = w.colliders.size();
    collider.queued_ = false;
    w.colliders.push_back(&collider);
    w.dirty = true;
}

void Physics::Unregister(Collider& collider) {
    World& w = State();
    const size_t slot = collider.slot_;
    if (slot == Collider::kNoSlot) return;
    collider.slot_ = Collider::kNoSlot;
    if (slot < w.colliders.size() && w.colliders[slot] == &collider) {
        w.colliders[slot] = nullptr;
        ++w.holes;
    }
    w.dirty = true;
}

void Physics::Remeasure(Collider& collider) {
    World& w = State();
    // A rebuild pending measures everything anyway.
    if (collider.slot_ == Collider::kNoSlot || collider.queued_ || w.dirty) return;
    collider.queued_ = true;
    w.remeasure.push_back(static_cast<uint32_t>(collider.slot_));
}

void Physics::Remeasure(const GameObject& object) {
    for (const auto& c : object.components())
        if (Collider* collider = KindCast<Collider>(c.get())) Remeasure(*collider);
}

void Physics::Sync() {
    World& w = State();
    if (w.dirty) {
        Rebuild();
        return;
    }
    const bool changed = w.builtAt != Changes::count();
    if (w.remeasure.empty() && !changed) return;
    // Refresh may queue nothing more: measuring reads the transforms and only freshens them.
    for (const uint32_t index : w.remeasure) {
        w.colliders[index]->queued_ = false;
        Refresh(index);
    }
    w.remeasure.clear();
    if (changed)
        for (const uint32_t index : w.unfollowed) Refresh(index);
    w.builtAt = Changes::count();
}

// Moves one entry in the grid when its shape changed.
void Physics::Refresh(uint32_t index) {
    World& w = State();
    Entry& e = w.entries[index];
    const Shape shape = e.collider->WorldShape();
    const bool trigger = e.collider->isTrigger();
    if (SameShape(shape, e.shape)) {
        e.trigger = trigger;
        return;
    }
    const Entry before = e;
    e.shape = shape;
    Measure(e);
    if (before.oversized != e.oversized) {
        if (before.oversized) {
            EraseSorted(w.oversized, index);
            ++w.sized;
        } else {
            InsertSorted(w.oversized, index);
            --w.sized;
        }
    }
    if (!before.oversized)
        for (int64_t x = before.x0; x <= before.x1; ++x)
            for (int64_t z = before.z0; z <= before.z1; ++z)
                if (!Covers(e, x, z)) EraseSorted(w.cells[Key(x, z)], index);
    if (!e.oversized)
        for (int64_t x = e.x0; x <= e.x1; ++x)
            for (int64_t z = e.z0; z <= e.z1; ++z)
                if (!Covers(before, x, z)) InsertSorted(w.cells[Key(x, z)], index);
    // The bounds shrink only when this entry held one of their sides; otherwise they grow at most.
    if (before.oversized != e.oversized || (!before.oversized && OnBoundary(w, before))) {
        RecomputeBounds(w);
    } else if (!e.oversized) {
        w.worldMin = glm::min(w.worldMin, e.min);
        w.worldMax = glm::max(w.worldMax, e.max);
    }
}

void Physics::Rebuild() {
    World& w = State();
    if (w.holes > 0) {
        size_t kept = 0;
        for (Collider* c : w.colliders) {
            if (!c) continue;
            c->slot_ = kept;
            w.colliders[kept++] = c;
        }
        w.colliders.resize(kept);
        w.holes = 0;
    }
    // Cells no longer covered go, so that the grid does not grow with every place ever visited.
    std::erase_if(w.cells, [](const auto& cell) { return cell.second.empty(); });
    for (auto& cell : w.cells) cell.second.clear();
    w.entries.clear();
    w.remeasure.clear();
    w.unfollowed.clear();
    w.oversized.clear();
    w.sized = 0;
    for (Collider* c : w.colliders) {
        c->queued_ = false;
        const auto index = static_cast<uint32_t>(w.entries.size());
        Entry& e = w.entries.emplace_back();
        e.collider = c;
        e.shape = c->WorldShape();
        Measure(e);
        if (!c->shapeFollowsTransform()) w.unfollowed.push_back(index);
        if (e.oversized) {
            w.oversized.push_back(index);
            continue;
        }
        ++w.sized;
        for (int64_t x = e.x0; x <= e.x1; ++x)
            for (int64_t z = e.z0; z <= e.z1; ++z) w.cells[Key(x, z)].push_back(index);
    }
    RecomputeBounds(w);
    w.stamps.assign(w.entries.size(), 0);
    w.stamp = 0;
    w.dirty = false;
    w.builtAt = Changes::count();
}

namespace {

// A new mark for the entries one query has looked at.
void NewStamp() {
    World& w = State();
    if (++w.stamp == 0) {
        std::fill(w.stamps.begin(), w.stamps.end(), 0);
        w.stamp = 1;
    }
}

// Calls `visit` once per query for each entry whose cells meet the bounds (the oversized first, when the
// query starts); a true return stops the walk.
template <class Visit>
void ForEachNear(const glm::vec3& min, const glm::vec3& max, Visit&& visit, bool startsQuery = true) {
    World& w = State();
    if (startsQuery) {
        NewStamp();
        for (uint32_t i : w.oversized) {
            w.stamps[i] = w.stamp;
            if (visit(w.entries[i])) return;
        }
    }
    const int64_t x0 = CellOf(std::max(min.x, w.worldMin.x)), x1 = CellOf(std::min(max.x, w.worldMax.x));
    const int64_t z0 = CellOf(std::max(min.z, w.worldMin.z)), z1 = CellOf(std::min(max.z, w.worldMax.z));
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t z = z0; z <= z1; ++z) {
            const auto cell = w.cells.find(Key(x, z));
            if (cell == w.cells.end()) continue;
            for (const uint32_t entry : cell->second) {
                if (w.stamps[entry] == w.stamp) continue;
                w.stamps[entry] = w.stamp;
                if (visit(w.entries[entry])) return;
            }
        }
    }
}

bool OnLayer(const Entry& e, int mask) {
    // Read live: a layer change does not rebuild the grid.
    const int layer = e.collider->gameObject().layer();
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// The ray through the grid cell by cell; `best` shrinks as hits are found, which ends the walk early.
void RaycastCells(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit, bool& found) {
    World& w = State();
    float best = maxDistance;
    const auto test = [&](const Entry& e) {
        if (e.trigger || !OnLayer(e, layerMask) || e.shape.Contains(ray.origin)) return false;
        glm::vec3 normal;
        if (auto t = e.shape.Raycast(ray, best, normal)) {
            best = *t;
            found = true;
            hit = {e.collider, ray.GetPoint(*t), normal, *t};
        }
        return false;
    };
    // The walk ends where the ray leaves the colliders' bounds.
    const float reach = glm::length(w.worldMax - w.worldMin) + glm::length(ray.origin - w.worldMin) + kCell;
    const float length = std::min(maxDistance, reach);
    // Colliders scattered far apart (or a ray from far away) would make a walk of more cells than an int
    // counts: then every collider is tested once instead, which finds the same first hit.
    const float cells = length / kCell;
    if (!(cells <= kMaxWalkCells)) {
        for (const Entry& e : w.entries) test(e);
        return;
    }
    const glm::vec3 end = ray.GetPoint(length);
    const int steps = static_cast<int>(cells) * 2 + 4;
    const glm::vec3 step = (end - ray.origin) / static_cast<float>(steps);
    glm::vec3 from = ray.origin;
    for (int i = 0; i < steps; ++i) {
        const glm::vec3 to = from + step;
        ForEachNear(glm::min(from, to), glm::max(from, to), test, i == 0);
        // A collider entered before this piece's far end meets a cell of a piece already walked.
        if (found && best <= glm::length(to - ray.origin)) return;
        from = to;
    }
}

void Send(Collider* self, Collider* other, void (Component::*hook)(Collider&)) {
    if (!self || !other) return;
    GameObject& owner = self->gameObject();
    const Snapshot<Ref<Component>> comps(owner.components(),
                                         [](const auto& c) { return Ref<Component>(c.get()); });
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        Collider* live = Ref<Collider>(other).get();
        if (c && live && !c->destroyPending()) (c->*hook)(*live);
    }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    Sync();
    hit = {};
    const float length = glm::length(ray.direction);
    if (State().entries.empty() || length < 1e-12f || !(maxDistance > 0.0f)) return false;
    const Ray unit{ray.origin, ray.direction / length};
    bool found = false;
    RaycastCells(unit, maxDistance, layerMask, hit, found);
    return found;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& position, float radius, int layerMask) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(position, radius, results, layerMask);
    return results;
}

size_t Physics::OverlapSphereNonAlloc(const glm::vec3& position, float radius,
                                      std::vector<Collider*>& results, int layerMask) {
    Sync();
    results.clear();
    const Shape sphere = Shape::Capsule(position, position, radius);
    const glm::vec3 reach(std::abs(radius));
    ForEachNear(position - reach, position + reach, [&](const Entry& e) {
        if (OnLayer(e, layerMask) && Shape::Overlap(sphere, e.shape)) results.push_back(e.collider);
        return false;
    });
    return results.size();
}

bool Physics::OverlapsSolid(const Shape& shape, const Collider& self) {
    Sync();
    glm::vec3 min, max;
    shape.Bounds(min, max);
    const Transform& own = self.transform().root() ? *self.transform().root() : self.transform();
    bool blocked = false;
    ForEachNear(min, max, [&](const Entry& e) {
        if (e.trigger || e.collider == &self) return false;
        const Transform& at = e.collider->transform();
        if (&at == &own || at.IsChildOf(own)) return false;
        blocked = Shape::Overlap(shape, e.shape);
        return blocked;
    });
    return blocked;
}

void Physics::Simulate() {
    Sync();
    World& w = State();
    w.pairs.clear();
    w.movers.assign(w.entries.size(), -1);
    const auto mover = [&w](const Entry& e) {
        int8_t& known = w.movers[static_cast<size_t>(&e - w.entries.data())];
        if (known < 0) known = Moves(*e.collider) ? 1 : 0;
        return known == 1;
    };
    for (uint32_t i = 0; i < w.entries.size(); ++i) {
        const Entry& trigger = w.entries[i];
        if (!trigger.trigger) continue;
        w.found.clear();
        ForEachNear(trigger.min, trigger.max, [&](const Entry& other) {
            if (other.collider == trigger.collider || !(mover(trigger) || mover(other))) return false;
            // Two triggers meet once, from the one listed first.
            if (other.trigger && &other < &trigger) return false;
            if (Shape::Overlap(trigger.shape, other.shape))
                w.found.push_back(static_cast<uint32_t>(&other - w.entries.data()));
            return false;
        });
        // Each pair is found once: a trigger meeting a trigger only from the one listed first.
        for (uint32_t j : w.found) {
            Collider* a = trigger.collider;
            Collider* b = w.entries[j].collider;
            w.pairs.push_back({Ref<Collider>(a), Ref<Collider>(b), std::min(a, b), std::max(a, b)});
        }
    }
    w.pairsSorted.assign(w.pairs.begin(), w.pairs.end());
    std::sort(w.pairsSorted.begin(), w.pairsSorted.end());
    w.previousSorted.assign(w.previous.begin(), w.previous.end());
    std::sort(w.previousSorted.begin(), w.previousSorted.end());

    // Enter and stay for this step's pairs, exit for the last step's pairs that are gone (and still alive),
    // each in the order the colliders are listed. A pair whose collider died meanwhile is not the same pair,
    // even if its place was reused.
    const auto alive = [](const Pair& p) { return p.first.get() && p.second.get(); };
    for (const Pair& pair : w.pairs) {
        const auto was = std::lower_bound(w.previousSorted.begin(), w.previousSorted.end(), pair);
        const bool stays = was != w.previousSorted.end() && *was == pair && alive(*was);
        const auto hook = stays ? &Component::OnTriggerStay : &Component::OnTriggerEnter;
        Send(pair.first.get(), pair.second.get(), hook);
        Send(pair.second.get(), pair.first.get(), hook);
    }
    for (const Pair& old : w.previous) {
        if (std::binary_search(w.pairsSorted.begin(), w.pairsSorted.end(), old)) continue;
        Send(old.first.get(), old.second.get(), &Component::OnTriggerExit);
        Send(old.second.get(), old.first.get(), &Component::OnTriggerExit);
    }
    w.previous.swap(w.pairs);
}

void Physics::Reset() {
    World& w = State();
    for (Collider* c : w.colliders)
        if (c) c->slot_ = Collider::kNoSlot;
    w = World{};
}

}  // namespace engine
