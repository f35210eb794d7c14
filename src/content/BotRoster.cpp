#include "content/BotRoster.h"

#include "common/util/Colors.h"

const std::array<BotRoster::Bot, BotRoster::kCount>& BotRoster::Bots() {
    // Five pairs on the avenues — one in the middle block's south half, away from the own craft, the
    // others in the side blocks north, south, east and west — and one bot alone in each of two
    // corner blocks. Each has a block's small things to grow on at first; the two of a pair race
    // each other for them, so the first to grow may turn on the other.
    // Speeds from 5.8 to 7.2 m/s: the slow ones farm the small things, the fast ones cover the field
    // and find the bigger prey first.
    static const std::array<Bot, kCount> bots = {{
        {.position = {12, 0, -22},      .heading = 270, .speed = 6.4f, .color = Colors::RGB(255, 90, 90)},
        {.position = {-12, 0, -22},     .heading = 90,  .speed = 5.8f, .color = Colors::RGB(90, 160, 255)},
        {.position = {100, 0, 22},      .heading = 180, .speed = 6.8f, .color = Colors::RGB(255, 200, 40)},
        {.position = {100, 0, 10},      .heading = 0,   .speed = 6.0f, .color = Colors::RGB(170, 110, 250)},
        {.position = {-100, 0, -22},    .heading = 0,   .speed = 6.2f, .color = Colors::RGB(70, 220, 150)},
        {.position = {-100, 0, -10},    .heading = 180, .speed = 7.0f, .color = Colors::RGB(255, 140, 40)},
        {.position = {22, 0, 100},      .heading = 270, .speed = 7.2f, .color = Colors::RGB(250, 100, 200)},
        {.position = {10, 0, 100},      .heading = 90,  .speed = 5.8f, .color = Colors::RGB(60, 210, 230)},
        {.position = {-22, 0, -100},    .heading = 90,  .speed = 6.6f, .color = Colors::RGB(200, 230, 80)},
        {.position = {-10, 0, -100},    .heading = 270, .speed = 6.2f, .color = Colors::RGB(240, 240, 250)},
        {.position = {-100, 0, 100},    .heading = 135, .speed = 6.4f, .color = Colors::RGB(160, 120, 90)},
        {.position = {100, 0, -100},    .heading = 315, .speed = 6.8f, .color = Colors::RGB(120, 130, 255)},
    }};
    return bots;
}

engine::Color BotRoster::PlayerColor() { return Colors::RGB(120, 230, 90); }
