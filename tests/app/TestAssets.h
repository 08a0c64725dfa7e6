#pragma once
// The ids of the test drawings that the companion server serves in tests, and the mood whose list holds them.

namespace testassets
{
constexpr int CHARACTER_BLOB = 101;
constexpr int CHARACTER_STICK = 102;
constexpr int BACKGROUND_SKY = 201;
constexpr int BACKGROUND_ROOM = 202;
constexpr int MOOD_BIRTHDAY = 101;
} // namespace testassets
