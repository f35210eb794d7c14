/*
 * Answers both entry points with one log line each and keeps no state, so call order is
 * irrelevant.
 */
#include "services/AttRequestView.h"

#include "platform/core/Log.h"

void AttRequestView::Start() {
    engine::Log::Info("tracking authorization: not checked, the platform is not iOS");
}

void AttRequestView::RequestAuthorizationTracking() {
    engine::Log::Warning("tracking authorization: the native dialog was requested, but the platform is not iOS");
}
