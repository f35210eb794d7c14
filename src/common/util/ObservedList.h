#pragma once
// ObservedList<T>: a growable list that reports its changes. Every operation that adds or removes
// elements raises Updated after the list has changed; replacing the element at an index raises
// Changed with that index. Reads, searches, sorting and reversing raise nothing.
//
//   ObservedList<int> scores;
//   scores.Updated.Add([] { RebuildRows(); });
//   scores.Changed.Add([](int index) { RefreshRow(index); });
//   scores.Add(30);          // Updated
//   scores.Set(0, 40);       // Changed(0)
//
// An index or range outside the list is a caller's mistake that must not bring the game down: it
// is logged, the list is left as it was and no event is raised.

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"

template <class T>
class ObservedList {
public:
    engine::Event<int> Changed;   ///< raised with the index of the element that was replaced
    engine::Event<> Updated;      ///< raised after elements were added or removed

    ObservedList() = default;
    ObservedList(std::initializer_list<T> items) : items_(items) {}

    // ---- changes that raise Updated ----
    void Add(const T& item) {
        items_.push_back(item);
        Updated.Invoke();
    }
    /// Removes the first element equal to `item`; false when there was none (Updated is raised anyway).
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        const bool found = it != items_.end();
        if (found) items_.erase(it);
        Updated.Invoke();
        return found;
    }
    /// Appends every element of `collection` (any range, this list itself included).
    template <class Range>
    void AddRange(const Range& collection) {
        InsertCopy(Count(), collection);
        Updated.Invoke();
    }
    /// Removes `count` elements from `index` on; false (logged, no event) when that runs past the list.
    bool RemoveRange(int index, int count) {
        if (index < 0 || count < 0 || index > Count() - count) {
            Reject("RemoveRange", index, count);
            return false;
        }
        items_.erase(items_.begin() + index, items_.begin() + index + count);
        Updated.Invoke();
        return true;
    }
    void Clear() {
        items_.clear();
        Updated.Invoke();
    }
    /// Inserts before `index` (0 … Count()); false (logged, no event) outside that.
    bool Insert(int index, const T& item) {
        if (index < 0 || index > Count()) {
            Reject("Insert", index, 1);
            return false;
        }
        items_.insert(items_.begin() + index, item);
        Updated.Invoke();
        return true;
    }
    /// Inserts every element of `collection` before `index` (0 … Count()); false (logged, no event) outside that.
    template <class Range>
    bool InsertRange(int index, const Range& collection) {
        if (index < 0 || index > Count()) {
            Reject("InsertRange", index, 0);
            return false;
        }
        InsertCopy(index, collection);
        Updated.Invoke();
        return true;
    }
    /// Removes every element for which `match` is true; returns how many (Updated is raised even for 0).
    int RemoveAll(const std::function<bool(const T&)>& match) {
        const auto before = items_.size();
        items_.erase(std::remove_if(items_.begin(), items_.end(), match), items_.end());
        Updated.Invoke();
        return static_cast<int>(before - items_.size());
    }

    // ---- by index ----
    /// Replaces the element at `index` and raises Changed(index); false (logged, no event) outside the list.
    bool Set(int index, const T& item) {
        if (index < 0 || index >= Count()) {
            Reject("Set", index, 1);
            return false;
        }
        items_[index] = item;
        Changed.Invoke(index);
        return true;
    }
    /// The element at `index`; outside the list a default value (logged). Valid until the next change.
    const T& operator[](int index) const {
        if (index < 0 || index >= Count()) {
            Reject("read", index, 1);
            static const T none{};
            return none;
        }
        return items_[index];
    }

    // ---- queries and reordering (no events) ----
    int Count() const { return static_cast<int>(items_.size()); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    /// The index of the first element equal to `item`, or -1.
    int IndexOf(const T& item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    /// The index of the first element for which `match` is true, or -1.
    int FindIndex(const std::function<bool(const T&)>& match) const {
        auto it = std::find_if(items_.begin(), items_.end(), match);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    void Sort() { std::sort(items_.begin(), items_.end()); }
    /// Sorts by `less` (true when the first argument goes before the second).
    void Sort(const std::function<bool(const T&, const T&)>& less) { std::sort(items_.begin(), items_.end(), less); }
    void Reverse() { std::reverse(items_.begin(), items_.end()); }

    const std::vector<T>& items() const { return items_; }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

private:
    template <class Range>
    void InsertCopy(int index, const Range& collection) {
        // Copied first: the collection may be this very list, whose iterators the insert invalidates.
        std::vector<T> copy(std::begin(collection), std::end(collection));
        items_.insert(items_.begin() + index, copy.begin(), copy.end());
    }
    void Reject(const char* operation, int index, int count) const {
        engine::Log::Error(std::string("ObservedList: ") + operation + " of " + std::to_string(count) +
                           " at index " + std::to_string(index) + " is outside the list of " +
                           std::to_string(Count()) + "; ignored");
    }

    std::vector<T> items_;
};
