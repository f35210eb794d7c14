/*
 * Forwards each static settings call to the store of the current StoreContext and keeps no state
 * here, so open files and waiting writes belong to that store.
 */
#include "platform/store/Settings.h"

#include "platform/store/StoreContext.h"

namespace engine {

// Looked up anew on every call, so that calls follow a change of the current context.
SettingsStore& Settings::Store() { return StoreContext::Current().settings; }

bool Settings::Open(const std::string& path) { return Store().Open(path); }
void Settings::Close() { Store().Close(); }
bool Settings::IsOpen() { return Store().IsOpen(); }

int Settings::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
// Differs from GetInt beyond int range: a stored 3000000000 comes back whole here, while GetInt
// gives its default.
long long Settings::GetInt64(const std::string& key, long long defaultValue) { return Store().GetInt64(key, defaultValue); }
void Settings::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
// The result is the sum this run sees: 100 plus 50 returns 150, but if the write waits and another
// process commits 30 meanwhile, 80 is stored.
int Settings::AddInt(const std::string& key, long long delta, int lo, int hi) { return Store().AddInt(key, delta, lo, hi); }
std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Settings::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool Settings::HasKey(const std::string& key) { return Store().HasKey(key); }
void Settings::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Settings::DeleteAll() { Store().DeleteAll(); }
bool Settings::Require(const std::string& key, long long lo, long long hi) { return Store().Require(key, lo, hi); }
void Settings::RequireUnchanged(const std::string& key) { Store().RequireUnchanged(key); }
bool Settings::RetryPending(double nowSeconds) { return Store().RetryPending(nowSeconds); }
bool Settings::NextFrame(double nowSeconds) { return Store().NextFrame(nowSeconds); }
unsigned long long Settings::Revision() { return Store().Revision(); }

}  // namespace engine
