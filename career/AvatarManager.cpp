// The fixed portrait lists and their draws.
#include "career/AvatarManager.h"

#include <algorithm>

#include "foundation/HelperMaths.h"

namespace velmora {

AvatarManager::AvatarManager()
    : femaleAvatars_{7,   8,   9,   11,  12,  15,  16,  17,  18,  23,  26,  27,  28,  29,  30,  32,  36,
                     37,  38,  39,  40,  41,  42,  45,  46,  47,  48,  54,  62,  66,  67,  68,  69,  72,
                     73,  77,  78,  85,  86,  87,  88,  89,  90,  91,  92,  97,  98,  99,  100, 103, 105,
                     106, 107, 108, 113, 118, 121, 122, 123, 124, 127, 130, 131, 134, 135, 136, 137, 142,
                     145, 149, 150, 153, 157, 158, 172, 173, 175, 176, 177, 178, 179, 180, 184, 188, 189,
                     203, 205, 206, 207, 213, 214, 215, 226, 227, 228, 230, 232, 233, 234, 236, 237},
      userPlayerAvatars_{1,   22,  52,  55,  56,  129, 140, 144, 146, 147, 165, 167, 169, 170,
                         171, 181, 183, 185, 186, 191, 195, 197, 212, 216, 219, 231, 238} {
    maleAvatars_ = buildMaleFromFemale(femaleAvatars_, kPortraitCount);
}

std::vector<int32_t> AvatarManager::buildMaleFromFemale(const std::vector<int32_t>& female, int32_t count) {
    std::vector<int32_t> out;
    for (int32_t n = 1; n <= count; ++n)
        if (std::find(female.begin(), female.end(), n) == female.end()) out.push_back(n);
    return out;
}

int32_t AvatarManager::getRandomMaleAvatar() const {
    return maleAvatars_[static_cast<size_t>(HelperMaths::randomIndxFromList(maleAvatars_))];
}

int32_t AvatarManager::getRandomFemaleAvatar() const {
    return femaleAvatars_[static_cast<size_t>(HelperMaths::randomIndxFromList(femaleAvatars_))];
}

std::string AvatarManager::getAvatarName(int32_t portrait) {
    return "av" + std::to_string(portrait) + ".png";
}

}  // namespace velmora
