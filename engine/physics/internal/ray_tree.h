#pragma once
// A bounding-box tree for ray queries: built at once by median splits along
// the longest axis, and walked front to back, so a query for the first hit
// stops as soon as nothing nearer can be left. (Bullet's broadphase walks
// the whole ray whatever it has met, which costs pick rays several times
// more.) Rebuilt, not updated: keep items that move together in a tree of
// their own.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace Engine::Detail {

template <class T>
class RayTree {
public:
    struct Item {
        Vector3 lo, hi;
        T* payload;
    };

    void Build(std::vector<Item> items) {
        items_ = std::move(items);
        nodes_.clear();
        nodes_.reserve(items_.size() * 2);
        if (!items_.empty()) Split(0, items_.size());
    }

    // Calls visit(payload) for each item whose box the ray (a unit
    // direction) meets within limit, nearer boxes first; visit returns the
    // new limit (a first-hit query lowers it to its best hit so far). Boxes
    // entered exactly at the limit are still visited, so ties can be settled.
    template <class Visit>
    void Walk(Vector3 origin, Vector3 direction, float limit, Visit&& visit) const {
        if (nodes_.empty()) return;
        Vector3 inv;
        for (int i = 0; i < 3; ++i) inv[i] = direction[i] == 0 ? 1e30f : 1 / direction[i];
        // Median splits keep the depth near log2(n / 4): a fixed stack is ample.
        std::pair<std::size_t, float> stack[2 * 64];   // node, where the ray enters it
        std::size_t top = 0;
        const auto push = [&](std::size_t node, float at) { stack[top++] = {node, at}; };
        float enter = 0;
        if (Enter(nodes_[0], origin, inv, limit, enter)) push(0, enter);
        while (top > 0) {
            const auto [index, at] = stack[--top];
            if (at > limit) continue;
            const Node& n = nodes_[index];
            if (n.count > 0) {
                for (std::size_t i = n.first; i < n.first + n.count; ++i) {
                    float t = 0;
                    const Item& item = items_[i];
                    if (Enter(Node{item.lo, item.hi}, origin, inv, limit, t)) limit = visit(item.payload);
                }
                continue;
            }
            const std::size_t left = index + 1, right = n.right;
            float tl = 0, tr = 0;
            const bool hitL = Enter(nodes_[left], origin, inv, limit, tl);
            const bool hitR = Enter(nodes_[right], origin, inv, limit, tr);
            // The nearer child goes on top.
            if (hitL && hitR) {
                if (tl <= tr) {
                    push(right, tr);
                    push(left, tl);
                } else {
                    push(left, tl);
                    push(right, tr);
                }
            } else if (hitL) {
                push(left, tl);
            } else if (hitR) {
                push(right, tr);
            }
        }
    }

private:
    struct Node {
        Vector3 lo, hi;
        std::size_t first = 0;
        std::size_t count = 0;   // > 0: a leaf of items [first, first + count)
        std::size_t right = 0;   // an inner node's second child (the first follows it)
    };

    static bool Enter(const Node& n, Vector3 o, Vector3 inv, float limit, float& enter) {
        float t0 = 0, t1 = limit;
        for (int i = 0; i < 3; ++i) {
            float a = (n.lo[i] - o[i]) * inv[i], b = (n.hi[i] - o[i]) * inv[i];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return false;
        }
        enter = t0;
        return true;
    }

    std::size_t Split(std::size_t first, std::size_t last) {
        const std::size_t index = nodes_.size();
        nodes_.push_back({});
        Vector3 lo = items_[first].lo, hi = items_[first].hi;
        Vector3 clo = (lo + hi) * 0.5f, chi = clo;   // bounds of the centres
        for (std::size_t i = first; i < last; ++i) {
            lo = Vector3::Min(lo, items_[i].lo);
            hi = Vector3::Max(hi, items_[i].hi);
            const Vector3 c = (items_[i].lo + items_[i].hi) * 0.5f;
            clo = Vector3::Min(clo, c);
            chi = Vector3::Max(chi, c);
        }
        nodes_[index].lo = lo;
        nodes_[index].hi = hi;
        if (last - first <= kLeafSize) {
            nodes_[index].first = first;
            nodes_[index].count = last - first;
            return index;
        }
        const Vector3 extent = chi - clo;
        const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
        const std::size_t mid = first + (last - first) / 2;
        std::nth_element(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.begin() + static_cast<std::ptrdiff_t>(mid),
                         items_.begin() + static_cast<std::ptrdiff_t>(last), [axis](const Item& a, const Item& b) {
                             return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis];
                         });
        Split(first, mid);
        const std::size_t right = Split(mid, last);
        nodes_[index].right = right;
        return index;
    }

    static constexpr std::size_t kLeafSize = 4;
    std::vector<Node> nodes_;
    std::vector<Item> items_;
};

}  // namespace Engine::Detail
