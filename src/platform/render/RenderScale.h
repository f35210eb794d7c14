#pragma once
// RenderScale: how many pixels the scene is drawn with per window point, chosen from the frame
// times so the display's frame rate holds. The renderer draws the scene into a buffer of
// (window points × scale) pixels and draws it up over the window; the interface is drawn after,
// at the window's full resolution, so text stays sharp whatever the scale.
//
// Fixed (the default, the desktop): the scale is the ceiling, the window's own pixels per point,
// and the scene is drawn at full resolution. Adaptive (a browser, paced by its display): frames are
// judged a few at a time by their median (one late frame, a hidden tab's gap, a garbage pause do
// not count), against the display's frame interval:
//   - a run of long frames (median over 1.2 × the interval) lowers the scale at once, by as much as
//     the pixels' cost says (the scale × √(interval / median), at least one step), to the floor;
//   - a run at the display's rate (median within 1.08 × the interval) for a while raises it one
//     step, towards the ceiling. Whether there is room shows only by trying, so a rise is a probe:
//     if the frames after it run long it is taken back and the next try waits twice as long (up to
//     a limit), so a scale just too high is tried now and then, not every other moment;
//   - a lowering that does not shorten the frames (the next run's median not 8 % below the one
//     that lowered it) is taken back: what holds the frames is not the scene's pixels (the game's
//     own work, the interface, the browser), and a blurred scene would buy nothing. The scale
//     stays there for as long as a failed rise waits, and that wait doubles as it does;
//   - anything in between holds the scale (the band keeps it from swinging).
// The display's interval is taken as 1/60 s until the frames show a faster display (the shortest
// median seen: a display paces frames no faster than it shows them).
// Scales sit on steps above the floor (0.5, 0.625, …) or on the ceiling, so a scale once left is
// met again exactly.
//
//   engine::RenderScale scale = engine::RenderScale::Adaptive();
//   each frame: scale.SetCeiling(Screen::dpiScale()); scale.Feed(secondsSinceTheLastFrame);
//               draw the scene at Screen::width() × scale.scale() / Screen::dpiScale() pixels across

#include <array>

namespace engine {

class RenderScale {
public:
    struct Rule {
        float floor = 0.5f;                  ///< the lowest scale, pixels per window point
        float step = 0.125f;                 ///< one rise, and the grid scales sit on
        double displaySeconds = 1.0 / 60.0;  ///< the display's frame interval until a faster one shows
    };
    static constexpr int kJudgedFrames = 12;  ///< frames judged together, by their median
    static constexpr int kFirstWait = 3;      ///< runs at the display's rate before a rise
    static constexpr int kLongestWait = 64;   ///< the longest wait after failed rises, runs

    /// The window's full resolution, whatever the frame times.
    static RenderScale Fixed();
    /// Follows the frame times between rule.floor and the ceiling, starting at the ceiling.
    static RenderScale Adaptive(Rule rule);
    static RenderScale Adaptive() { return Adaptive(Rule()); }

    /// The highest scale, the window's pixels per point (a phone's device pixel ratio; at least
    /// the floor). Set it before the first scale() and whenever the window says: a fixed scale
    /// follows it, an adaptive one starts at it and is kept within it.
    void SetCeiling(float pixelsPerPoint);
    /// One frame's time since the one before, seconds (the display's pace, not the frame's work).
    /// Zero, negative and NaN are ignored.
    void Feed(double seconds);

    /// The scale to draw the next frame with, pixels per window point.
    float scale() const { return scale_; }
    bool adaptive() const { return adaptive_; }
    /// The display's frame interval the rule holds to, seconds.
    double displaySeconds() const { return display_; }

private:
    void Judge(double median);
    float OnGrid(float scale) const;   // the grid's step at or below `scale`, within the bounds

    bool adaptive_ = false;
    Rule rule_;
    float ceiling_ = 1;
    float scale_ = 1;
    bool started_ = false;          // the first ceiling set the scale
    double display_ = 1.0 / 60.0;
    std::array<double, kJudgedFrames> frames_{};
    int count_ = 0;
    int goodRuns_ = 0;              // runs at the display's rate in a row
    int wait_ = kFirstWait;         // runs at the rate before the next rise
    float beforeProbe_ = -1;        // the scale a rise came from, while its first run is judged
    float beforeLowering_ = -1;     // the scale a lowering came from, while its first run is judged
    double loweredBy_ = 0;          // the median that lowered it
    int keepRuns_ = 0;              // runs left before a lowering may be tried again
};

}  // namespace engine
