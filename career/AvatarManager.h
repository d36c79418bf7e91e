// The staff portraits "av1.png" to "av238.png": which show women and which men, random
// draws of one sex, and portrait names. Fixed data, never saved.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

class AvatarManager {
public:
    static constexpr int32_t kPortraitCount = 238;

    AvatarManager();

    int32_t getRandomMaleAvatar() const;
    int32_t getRandomFemaleAvatar() const;
    static std::string getAvatarName(int32_t portrait);
    // The bundle image name of a portrait (the screens load it).
    static std::string getAvatar(int32_t portrait) { return getAvatarName(portrait); }

    const std::vector<int32_t>& getUserPlayerAvatars() const { return userPlayerAvatars_; }
    const std::vector<int32_t>& getMaleAvatars() const { return maleAvatars_; }
    const std::vector<int32_t>& getFemaleAvatars() const { return femaleAvatars_; }
    const std::vector<int32_t>& userPlayerAvatars() const { return userPlayerAvatars_; }
    const std::vector<int32_t>& maleAvatars() const { return maleAvatars_; }
    const std::vector<int32_t>& femaleAvatars() const { return femaleAvatars_; }

    // The numbers 1..count, ascending, that are not in `female`.
    static std::vector<int32_t> buildMaleFromFemale(const std::vector<int32_t>& female, int32_t count);

private:
    std::vector<int32_t> femaleAvatars_;
    std::vector<int32_t> maleAvatars_;
    std::vector<int32_t> userPlayerAvatars_;
};

}  // namespace velmora
