// Catalogue entry of one special ability.
#include "career/SpecialAbility.h"

namespace velmora {

SpecialAbility::SpecialAbility(SpecialType type, int32_t cost, int32_t inUseDuration, bool manual,
                               bool eventUnlock)
    : manualTrigger_(manual),
      eventUnlock_(eventUnlock),
      medalCost_(cost),
      inUseDuration_(inUseDuration),
      specialType_(type) {}

SpecialAbility::SpecialAbility(SpecialType type, int32_t cost, bool manual)
    : SpecialAbility(type, cost, -1, manual, false) {}

SpecialAbility::SpecialAbility(SpecialType type, int32_t cost, int32_t inUseDuration, bool manual)
    : SpecialAbility(type, cost, inUseDuration, manual, false) {}

}  // namespace velmora
