// The small numbered sets of a bout: punch types, how a punch ended, the state of a special
// in a fight, how a fight ended, and the sound numbers the fight loop asks its screen to play.
#pragma once
#include <cstdint>

namespace velmora {

enum class PunchType : uint8_t { Jab = 0, Cross = 1, Hook = 2, Uppercut = 3, Haymaker = 4 };
constexpr int kPunchTypeCount = 5;

// How a punch ended for the defender; block, roll and hit connect.
enum class PunchResultType : uint8_t { Miss = 0, Evade = 1, Block = 2, Roll = 3, Hit = 4 };

inline bool punchResultConnected(PunchResultType r) {
    return r == PunchResultType::Block || r == PunchResultType::Roll || r == PunchResultType::Hit;
}

enum class SpecialState : int32_t { Available = 1, InUse = 2, Used = 3, Disabled = 4 };

// How a fight ended: KO, TKO and RTD are stoppages, UD, MD and SD decisions.
enum class FightCause : uint32_t { KO = 0, TKO = 1, UD = 2, MD = 3, SD = 4, RTD = 5 };

// The sound effects the fight loop plays through its screen; the values are the shell's
// SoundEffectId numbers, so a screen plays them as they stand.
enum class FightSound : uint8_t {
    Click = 1,        // a special fired
    Refused = 3,      // a press refused
    RoundBegin = 11,  // the bell that opens a round
    RoundEnd = 12,    // the bell that ends a round
    Evade = 13,       // a punch missed or evaded
    Punch = 14,       // a punch connected, or an attack special struck
};

// The two halves of the fight screen: the configuration's left and right fighter.
enum class FightSide : uint8_t { Left = 0, Right = 1 };

}  // namespace velmora
