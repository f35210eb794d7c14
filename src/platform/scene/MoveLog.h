#pragma once
// MoveLog: where transforms write that they moved, for a watcher that keeps something derived from
// many world placements (a spatial index, cached world boxes) and wants to redo only what moved
// instead of asking every transform every frame.
//
// The watcher makes a log, hands it with a tag of its choosing to each transform it follows
// (Transform::ReportMovesTo), and reads and clears `moved` when it likes. A transform writes its
// tag when its world placement goes out of date — it, or a parent, changed after its world matrix
// was last read — so a watcher that reads the matrix of whatever it redoes hears of the next change.
// The same tag may come more than once (others read matrices too). A transform may report to
// several logs at once (the fade of buildings in the way, the scene's sleepers).
//
// Transforms share the log, so neither side outlives the other's memory: a watcher that goes, or
// starts over with new tags, closes its log, and transforms still holding it write nothing more.
//
//   auto log = std::make_shared<engine::MoveLog>();
//   thing.transform().ReportMovesTo(log, slot);
//   …each frame: for (uint32_t slot : log->moved) Redo(slot); log->moved.clear();
//   …when done: log->Close();

#include <cstdint>
#include <vector>

namespace engine {

class MoveLog {
public:
    std::vector<uint32_t> moved;   ///< tags of transforms that moved since the watcher last cleared it

    void Write(uint32_t tag) {
        if (open_) moved.push_back(tag);
    }
    /// Nothing more is written; what was is dropped.
    void Close() {
        open_ = false;
        moved.clear();
        moved.shrink_to_fit();
    }
    bool open() const { return open_; }

private:
    bool open_ = true;
};

}  // namespace engine
