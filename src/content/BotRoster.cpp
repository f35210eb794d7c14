#include "content/BotRoster.h"

#include "interface/util/Colors.h"

const std::array<BotRoster::Bot, BotRoster::kCount>& BotRoster::Bots() {
    // Speeds from 3.6 to 5.0 m/s: the slow ones turn tightly and farm the small things, the fast
    // ones cover the field and find the bigger prey first.
    static const std::array<Bot, kCount> bots = {{
        {.position = {22, 0, 2.5f},    .heading = 270, .speed = 4.2f, .color = Colors::RGB(255, 90, 90)},
        {.position = {-22, 0, -2.5f},  .heading = 90,  .speed = 4.0f, .color = Colors::RGB(90, 160, 255)},
        {.position = {2.5f, 0, -24},   .heading = 0,   .speed = 4.6f, .color = Colors::RGB(255, 200, 40)},
        {.position = {-25, 0, 43.5f},  .heading = 90,  .speed = 3.6f, .color = Colors::RGB(170, 110, 250)},
        {.position = {43.5f, 0, 25},   .heading = 180, .speed = 3.8f, .color = Colors::RGB(70, 220, 150)},
        {.position = {-43.5f, 0, -25}, .heading = 0,   .speed = 4.4f, .color = Colors::RGB(255, 140, 40)},
        {.position = {25, 0, -43.5f},  .heading = 270, .speed = 5.0f, .color = Colors::RGB(250, 100, 200)},
        {.position = {25, 0, 43.5f},   .heading = 180, .speed = 4.8f, .color = Colors::RGB(60, 210, 230)},
    }};
    return bots;
}

engine::Color BotRoster::PlayerColor() { return Colors::RGB(120, 230, 90); }
