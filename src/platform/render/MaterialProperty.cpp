#include "platform/render/MaterialProperty.h"

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The process's names. A deque keeps every text in place as it grows, so name() can hand out a
// reference; the lock makes a name made on another thread (a loader) safe.
struct Names {
    std::mutex lock;
    std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> ids;
    std::deque<std::string> texts;
};

Names& TheNames() {
    static Names names;
    return names;
}

}  // namespace

MaterialProperty::MaterialProperty(std::string_view name) {
    Names& n = TheNames();
    std::lock_guard hold(n.lock);
    auto it = n.ids.find(name);
    if (it == n.ids.end()) {
        it = n.ids.emplace(std::string(name), static_cast<uint32_t>(n.texts.size())).first;
        n.texts.emplace_back(name);
    }
    id_ = it->second;
}

const std::string& MaterialProperty::name() const {
    Names& n = TheNames();
    std::lock_guard hold(n.lock);
    return n.texts[id_];
}

}  // namespace engine
