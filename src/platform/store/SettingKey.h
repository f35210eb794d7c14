#pragma once
// SettingKey: the name of one stored setting together with the type it holds, so a key is spelled
// once (where the game declares it) and read and written only as that type:
//
//   inline constexpr engine::IntKey COINS{"VIRTUAL_CURRENCY"};
//   Settings::Set(COINS, Settings::Get(COINS) + 50);
//
// A plain name, no default and no storage of its own: the same name read through the string API
// of Settings meets the same value. T is int or std::string, the two types the store keeps.

#include <string>

namespace engine {

template <class T>
struct SettingKey {
    const char* name;   ///< the stored key, static text
};

using IntKey = SettingKey<int>;
using StringKey = SettingKey<std::string>;

}  // namespace engine
