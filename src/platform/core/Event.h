#pragma once
// Event<Args...>: a multicast event — the game's static notifications (OnPurchaseComplete,
// OnStoreInitialized, …) and the engine's own (scene loaded).
//
//   static engine::Event<int> OnSelect;
//   auto id = OnSelect.Add([](int index) { ... });
//   OnSelect.Add(this, [this](int index) { ... });   // dropped once this behaviour is destroyed
//   OnSelect.Invoke(3);
//   OnSelect.Remove(id);
//
// Raising calls the handlers in subscription order, those subscribed when the raise began: a
// handler may add handlers (they are called from the next raise on) or remove them (one removed
// during the raise that has not run yet is skipped). The list is walked in place, without a copy;
// what is removed while a raise runs leaves the list when the outermost raise ends.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = unsigned long long;

    /// Subscribes a handler; the id removes exactly this registration.
    Id Add(Handler h) { return AddEntry(std::move(h), nullptr); }
    /// Subscribes a handler that lives as long as `owner`: once owner is destroyed it is skipped and dropped.
    template <class O>
    Id Add(O* owner, Handler h) {
        return AddEntry(std::move(h), owner ? std::make_shared<Ref<O>>(owner) : nullptr,
                        [](const std::shared_ptr<void>& r) { return static_cast<bool>(*static_cast<Ref<O>*>(r.get())); });
    }
    void Remove(Id id) {
        for (auto& e : entries_) {
            if (e->id == id) e->removed = true;
        }
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        if (raising_ == 0) entries_.clear();
    }
    size_t size() const {
        return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->Live(); });
    }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) {
        const size_t subscribed = entries_.size();
        ++raising_;
        for (size_t i = 0; i < subscribed; ++i) {
            // Held while it runs: its handler may be the one that removes it.
            const std::shared_ptr<Entry> e = entries_[i];
            if (e->Live()) e->handler(args...);
        }
        if (--raising_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Handler handler;
        std::shared_ptr<void> owner;
        bool (*ownerAlive)(const std::shared_ptr<void>&) = nullptr;
        bool removed = false;
        bool Live() const { return !removed && (!owner || ownerAlive(owner)); }
    };
    Id AddEntry(Handler h, std::shared_ptr<void> owner, bool (*alive)(const std::shared_ptr<void>&) = nullptr) {
        auto e = std::make_shared<Entry>();
        e->id = ++nextId_;
        e->handler = std::move(h);
        e->owner = std::move(owner);
        e->ownerAlive = alive;
        entries_.push_back(std::move(e));
        return nextId_;
    }
    void Compact() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->Live(); }),
                       entries_.end());
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 0;
    int raising_ = 0;   // raises under way (a handler may raise again)
};

}  // namespace engine
