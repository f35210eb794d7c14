#pragma once
// Provided<I>: the one implementation of interface I, registered by a behaviour of a higher folder
// while it lives. A lower folder declares I (what it needs from above), the higher one implements
// it and registers, and the lower one calls Current() — so the include runs down while the call
// runs up. Current() reads nullptr once the registering behaviour is destroyed.
//
//   class PlayPageLabels : public Provided<PlayPageLabels> { virtual void ShowKills(int) = 0; … };
//   PlayPageLabels::Register(*this, *this);                        // the play page, when enabled
//   if (PlayPageLabels* page = PlayPageLabels::Current()) page->ShowKills(2);

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

template <class I>
class Provided {
public:
    /// The registered implementation; nullptr while none lives. Valid for the current frame.
    static I* Current() { return owner_ ? static_cast<I*>(impl_) : nullptr; }
    /// Registers `impl`, living as long as the behaviour `owner` (usually the same object).
    static void Register(engine::Behaviour& owner, I& impl) {
        owner_ = &owner;
        impl_ = &impl;
    }

protected:
    ~Provided() = default;

private:
    static inline engine::PerRun<engine::Ref<engine::Behaviour>> owner_;
    static inline engine::PerRun<I*> impl_{nullptr};   // read only while owner_ lives
};
