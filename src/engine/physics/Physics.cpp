#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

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
    bool trigger;
    bool mover;
};

struct CellEntry {
    uint64_t cell;
    uint32_t entry;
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
    bool dirty = true;
    uint64_t builtAt = 0;
    std::vector<Entry> entries;
    // Cell entries grouped by bucket (a hash of the cell): bucket b's run starts at bucketStart[b].
    std::vector<CellEntry> unsorted;
    std::vector<CellEntry> cells;
    std::vector<uint32_t> bucketStart;
    std::vector<uint32_t> bucketFill;
    std::vector<uint32_t> oversized;
    std::vector<uint32_t> stamps;
    uint32_t stamp = 0;
    glm::vec3 worldMin{0.0f};
    glm::vec3 worldMax{0.0f};
    std::vector<Pair> pairs;     // this step's, in the order found
    std::vector<Pair> previous;  // the last step's, in the order found
    std::vector<Pair> pairsSorted;
    std::vector<Pair> previousSorted;
    std::vector<uint32_t> found;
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

size_t BucketOf(uint64_t key, size_t buckets) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (buckets - 1);
}

bool Moves(const Collider& collider) {
    if (dynamic_cast<const CharacterController*>(&collider)) return true;
    return collider.gameObject().GetComponentInParent<Rigidbody>() != nullptr;
}

}  // namespace

// Registry slots live in the colliders, which Physics may write as their friend.
void Physics::Register(Collider& collider) {
    World& w = State();
    if (collider.slot_ != Collider::kNoSlot) return;
    collider.slot_ = w.colliders.size();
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

void Physics::Sync() {
    World& w = State();
    if (!w.dirty && w.builtAt == Changes::count()) return;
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
    w.entries.clear();
    w.unsorted.clear();
    w.oversized.clear();
    bool first = true;
    for (Collider* c : w.colliders) {
        Entry e{c, c->WorldShape(), {}, {}, c->isTrigger(), Moves(*c)};
        e.shape.Bounds(e.min, e.max);
        const auto index = static_cast<uint32_t>(w.entries.size());
        const int64_t x0 = CellOf(e.min.x), x1 = CellOf(e.max.x), z0 = CellOf(e.min.z), z1 = CellOf(e.max.z);
        w.entries.push_back(e);
        if (x1 - x0 >= kMaxCellsPerSide || z1 - z0 >= kMaxCellsPerSide) {
            w.oversized.push_back(index);
            continue;
        }
        // The grid's bounds leave out the oversized, so that walks over it stay short.
        w.worldMin = first ? e.min : glm::min(w.worldMin, e.min);
        w.worldMax = first ? e.max : glm::max(w.worldMax, e.max);
        first = false;
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t z = z0; z <= z1; ++z) w.unsorted.push_back({Key(x, z), index});
    }
    // A counting pass groups the cells by bucket: linear in the colliders, and no room is freed or taken
    // once the world has had its size.
    size_t buckets = 64;
    while (buckets < w.unsorted.size()) buckets *= 2;
    w.bucketStart.assign(buckets + 1, 0);
    for (const CellEntry& c : w.unsorted) ++w.bucketStart[BucketOf(c.cell, buckets) + 1];
    for (size_t b = 0; b < buckets; ++b) w.bucketStart[b + 1] += w.bucketStart[b];
    w.cells.resize(w.unsorted.size());
    w.bucketFill.assign(w.bucketStart.begin(), w.bucketStart.end() - 1);
    for (const CellEntry& c : w.unsorted) w.cells[w.bucketFill[BucketOf(c.cell, buckets)]++] = c;
    if (first) w.worldMin = w.worldMax = glm::vec3(0.0f);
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
            const uint64_t key = Key(x, z);
            const size_t b = BucketOf(key, w.bucketStart.size() - 1);
            for (uint32_t i = w.bucketStart[b]; i < w.bucketStart[b + 1]; ++i) {
                const CellEntry& c = w.cells[i];
                if (c.cell != key || w.stamps[c.entry] == w.stamp) continue;
                w.stamps[c.entry] = w.stamp;
                if (visit(w.entries[c.entry])) return;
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
    for (uint32_t i = 0; i < w.entries.size(); ++i) {
        const Entry& trigger = w.entries[i];
        if (!trigger.trigger) continue;
        w.found.clear();
        ForEachNear(trigger.min, trigger.max, [&](const Entry& other) {
            if (other.collider == trigger.collider || !(trigger.mover || other.mover)) return false;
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
