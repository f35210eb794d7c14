#pragma once
// AttRequestView: the tracking-authorization question of one phone platform, which this game's
// platform does not have. It only says so in the log: once when it starts, and as a warning when
// something asks for the dialog.

#include "platform/scene/Behaviour.h"

class AttRequestView : public engine::Behaviour {
public:
    /// Writes a warning that the dialog was asked for on a platform without it; does nothing else.
    void RequestAuthorizationTracking();

protected:
    void Start() override;
};
