#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kLong = 1.2;      // a run's median over this many display intervals is long
constexpr double kAtRate = 1.08;   // within this many it keeps the display's rate
constexpr double kGain = 0.92;     // a lowering must bring the median below this part of the one before
constexpr double kLongestFrame = 10;   // seconds; anything longer is counted as this
constexpr float kOnStep = 1e-3f;   // a scale this close above a step is on it (float sums)

}  // namespace

RenderScale RenderScale::Fixed() { return RenderScale(); }

RenderScale RenderScale::Adaptive(Rule rule) {
    RenderScale s;
    s.adaptive_ = true;
    rule.floor = std::isfinite(rule.floor) && rule.floor > 0 ? rule.floor : 0.5f;
    rule.step = std::isfinite(rule.step) && rule.step > 0 ? rule.step : 0.125f;
    rule.displaySeconds = rule.displaySeconds > 0 ? rule.displaySeconds : 1.0 / 60.0;
    s.rule_ = rule;
    s.display_ = rule.displaySeconds;
    return s;
}

void RenderScale::SetCeiling(float pixelsPerPoint) {
    if (!std::isfinite(pixelsPerPoint) || pixelsPerPoint <= 0) return;
    ceiling_ = adaptive_ ? std::max(pixelsPerPoint, rule_.floor) : pixelsPerPoint;
    if (!adaptive_ || !started_) scale_ = ceiling_;
    started_ = true;
    scale_ = std::min(scale_, ceiling_);
}

void RenderScale::Feed(double seconds) {
    if (!adaptive_ || !(seconds > 0)) return;
    frames_[count_++] = std::min(seconds, kLongestFrame);
    if (count_ < kJudgedFrames) return;
    count_ = 0;
    std::array<double, kJudgedFrames> sorted = frames_;
    auto middle = sorted.begin() + kJudgedFrames / 2;
    std::nth_element(sorted.begin(), middle, sorted.end());
    Judge(*middle);
}

float RenderScale::OnGrid(float scale) const {
    if (scale >= ceiling_) return ceiling_;
    if (scale <= rule_.floor) return rule_.floor;
    const float steps = std::floor((scale - rule_.floor) / rule_.step + kOnStep);
    return std::min(ceiling_, rule_.floor + steps * rule_.step);
}

void RenderScale::Judge(double median) {
    display_ = std::min(display_, median);
    if (keepRuns_ > 0) --keepRuns_;
    if (beforeLowering_ >= 0) {
        const float from = beforeLowering_;
        beforeLowering_ = -1;
        if (median > loweredBy_ * kGain) {
            scale_ = from;
            keepRuns_ = wait_;
            wait_ = std::min(wait_ * 2, kLongestWait);
            goodRuns_ = 0;
            return;
        }
    }
    if (median > display_ * kLong) {
        goodRuns_ = 0;
        const bool probing = beforeProbe_ >= 0;
        if (!probing && keepRuns_ > 0) return;
        // A rise whose first run is long takes itself back; otherwise the pixels' cost (their
        // count goes with the scale squared) says how far down the display's rate is.
        const float lower = probing ? beforeProbe_
                                    : std::min(OnGrid(scale_ * static_cast<float>(std::sqrt(display_ / median))),
                                               OnGrid(scale_ - rule_.step));
        beforeProbe_ = -1;
        if (lower < scale_) {
            if (!probing) {
                beforeLowering_ = scale_;
                loweredBy_ = median;
            }
            scale_ = lower;
            wait_ = std::min(wait_ * 2, kLongestWait);
        }
        return;
    }
    if (beforeProbe_ >= 0) {
        beforeProbe_ = -1;   // the rise held
        wait_ = std::max(kFirstWait, wait_ / 2);
    }
    if (median > display_ * kAtRate) {
        goodRuns_ = 0;
        return;
    }
    if (++goodRuns_ < wait_ || scale_ >= ceiling_) return;
    goodRuns_ = 0;
    beforeProbe_ = scale_;
    scale_ = OnGrid(scale_ + rule_.step);
}

}  // namespace engine
