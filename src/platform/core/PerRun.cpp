#include "platform/core/PerRun.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Never destroyed: PerRun statics of other files leave it during the process's exit, in any order.
std::vector<PerRunRegistry::Entry*>& Entries() {
    static auto* entries = new std::vector<PerRunRegistry::Entry*>;
    return *entries;
}

}  // namespace

void PerRunRegistry::ResetAll() {
    for (Entry* entry : Entries()) entry->ResetToFresh();
}

void PerRunRegistry::Add(Entry* entry) { Entries().push_back(entry); }

void PerRunRegistry::Remove(Entry* entry) {
    auto& entries = Entries();
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
}

}  // namespace engine
