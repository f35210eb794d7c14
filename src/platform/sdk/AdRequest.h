#pragma once
// AdRequest: what an advert load asks the network for. The game always sends the empty request —
// default settings, no keywords, no targeting — so there is nothing to fill in; the type exists so
// a backend whose SDK takes a request object has one to build from.

namespace engine {

struct AdRequest {};

/// The size of a banner: the full width of the screen, the height the network picks for the device.
enum class AdSize { SmartBanner };

/// Where a banner sits on the screen.
enum class AdPosition { Bottom, Top };

}  // namespace engine
