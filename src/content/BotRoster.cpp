#include "content/BotRoster.h"

#include "interface/util/Colors.h"

const std::array<BotRoster::Bot, BotRoster::kCount>& BotRoster::Bots() {
    // Speeds from 3.6 to 5.0 m/s: the slow ones turn tightly and farm the small things, the fast
    // ones cover the field and find the bigger prey first.
    static const std::array<Bot, kCount> bots = {{
        {{22, 0, 2.5f}, 270, 4.2f, Colors::RGB(255, 90, 90)},
        {{-22, 0, -2.5f}, 90, 4.0f, Colors::RGB(90, 160, 255)},
        {{2.5f, 0, -24}, 0, 4.6f, Colors::RGB(255, 200, 40)},
        {{-25, 0, 43.5f}, 90, 3.6f, Colors::RGB(170, 110, 250)},
        {{43.5f, 0, 25}, 180, 3.8f, Colors::RGB(70, 220, 150)},
        {{-43.5f, 0, -25}, 0, 4.4f, Colors::RGB(255, 140, 40)},
        {{25, 0, -43.5f}, 270, 5.0f, Colors::RGB(250, 100, 200)},
        {{25, 0, 43.5f}, 180, 4.8f, Colors::RGB(60, 210, 230)},
    }};
    return bots;
}

engine::Color BotRoster::PlayerColor() { return Colors::RGB(120, 230, 90); }
