#pragma once
// PerRun<T>: a static that belongs to one run of the game — the life of one Engine — rather than to
// the process. It is defined with its fresh value and registers itself; every Engine, when it is
// made, puts all of them back at those values before anything else runs, so the second engine in a
// process starts where the first did and no list of statics to reset has to be kept by hand. A
// scene reload is not a new run: what is meant to outlive a reload (the match flags, the score)
// keeps its value until the next Engine.
//
//   static inline engine::PerRun<int> score{0};                         // a plain value
//   static inline engine::PerRun<engine::Ref<ScoreManager>> Instance;   // a class: its own members
//   static inline engine::PerRun<engine::Event<int>> OnChanged;         // an event: Clear()ed
//   score = 3; ++score; int s = score;   Instance = this; Instance->Refresh();
//
// A plain value reads and writes as the value itself; a class type is the class, with its members
// and operators (the wrapper only adds the reset). Either kind is made only by its definition: no
// copies, so a temporary never joins the list.

#include <type_traits>
#include <utility>

namespace engine {

/// Every PerRun in the process; Engine's constructor calls ResetAll.
class PerRunRegistry {
public:
    class Entry {
    public:
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        virtual void ResetToFresh() = 0;

    protected:
        Entry() { Add(this); }
        ~Entry() { Remove(this); }
    };

    /// Puts every PerRun back at the value it was defined with (an event: Clear()).
    static void ResetAll();

private:
    static void Add(Entry* entry);
    static void Remove(Entry* entry);
};

template <class T, bool = std::is_class_v<T>>
class PerRun;

/// A class type (Ref, Event, std::string, …): the class itself, reset to a copy of its fresh value.
template <class T>
class PerRun<T, true> : public T, private PerRunRegistry::Entry {
public:
    PerRun() : fresh_(static_cast<const T&>(*this)) {}
    template <class First, class... Rest>
    explicit PerRun(First&& first, Rest&&... rest)
        : T(std::forward<First>(first), std::forward<Rest>(rest)...), fresh_(static_cast<const T&>(*this)) {}
    using T::operator=;
    PerRun& operator=(const PerRun&) = delete;

private:
    void ResetToFresh() override {
        if constexpr (requires(T& t) { t.Clear(); }) {
            T::Clear();   // an event keeps counting ids, so an old id never removes a new handler
        } else {
            static_cast<T&>(*this) = fresh_;
        }
    }
    const T fresh_;
};

/// A plain value (bool, int, float, an enum): reads and writes as the value.
template <class T>
class PerRun<T, false> : private PerRunRegistry::Entry {
public:
    explicit PerRun(T fresh = T{}) : value_(fresh), fresh_(fresh) {}
    PerRun& operator=(T v) {
        value_ = v;
        return *this;
    }
    PerRun& operator=(const PerRun& other) {
        value_ = other.value_;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    PerRun& operator++() {
        ++value_;
        return *this;
    }
    T operator++(int) { return value_++; }
    PerRun& operator+=(T v) {
        value_ += v;
        return *this;
    }
    PerRun& operator-=(T v) {
        value_ -= v;
        return *this;
    }

private:
    void ResetToFresh() override { value_ = fresh_; }
    T value_;
    const T fresh_;
};

}  // namespace engine
