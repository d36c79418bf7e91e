// The numbers screens use to name sound effects and music tracks. Effects are passed as
// unsigned 32-bit values; all bits set means "no effect".
#pragma once
#include <cstdint>

namespace velmora {

using SoundEffectId = uint32_t;
using MusicTrackId = uint32_t;

namespace SoundEffect {
constexpr SoundEffectId None = 0xFFFFFFFFu;
constexpr SoundEffectId Error = 0;  // a refused action
constexpr SoundEffectId Click = 1;  // the ordinary button press
constexpr SoundEffectId Yes = 2;
constexpr SoundEffectId No = 3;
constexpr SoundEffectId Header = 4;  // same file as HeaderTab; nothing plays it
constexpr SoundEffectId LevelUp1 = 5;
constexpr SoundEffectId LevelUp2 = 6;
constexpr SoundEffectId CashRegister = 7;  // a paid purchase, a collected reward
constexpr SoundEffectId WheelTick = 8;
constexpr SoundEffectId CountdownLoop = 9;
constexpr SoundEffectId Counter = 10;    // same file as Click
constexpr SoundEffectId BellEnd = 11;    // the fight's start and each later round's start
constexpr SoundEffectId BellStart = 12;  // a round running out of time
constexpr SoundEffectId Evade = 13;
constexpr SoundEffectId Punch = 14;   // one of fifteen punch files, drawn each time
constexpr SoundEffectId Count1 = 15;  // knockdown counts 1 to 9: Count1 + n - 1
constexpr SoundEffectId Count9 = 23;
constexpr SoundEffectId Flash = 24;
constexpr SoundEffectId HeaderTab = 25;  // the career header's tabs and menu button
constexpr SoundEffectId Whoosh1 = 26;
constexpr SoundEffectId Whoosh2 = 27;
constexpr SoundEffectId Whoosh3 = 28;
constexpr SoundEffectId Last = 28;
constexpr SoundEffectId count(uint32_t n) {
    return Count1 + n - 1;
}
}  // namespace SoundEffect

namespace MusicTrack {
constexpr MusicTrackId Game1 = 0;  // Game1 to Game7 are 0 to 6
constexpr MusicTrackId Game7 = 6;
constexpr MusicTrackId Crowd = 7;  // the fight
constexpr MusicTrackId Menu = 8;
constexpr MusicTrackId None = 9;
constexpr MusicTrackId Finished = 0xFFFFFFFFu;  // the last track just ended
}  // namespace MusicTrack

}  // namespace velmora
