// The face-avatar parts: image-name tables, random avatars, cycling a part or a colour,
// and the shaving rules. Images are returned by their bundle names.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/AvatarContainer.h"

namespace velmora {

class AvatarBuilder {
public:
    static constexpr int kColourCount = 5;
    static constexpr int kHairShaved = 7;
    static constexpr int kHairBald = 0;

    static std::shared_ptr<AvatarContainer> buildAvatarFace(int32_t face, int32_t eyes, int32_t hair,
                                                            uint64_t hairColour, int32_t brow,
                                                            uint64_t browColour, int32_t faceHair,
                                                            uint64_t faceHairColour, int32_t gloves,
                                                            int32_t tattoo);
    static std::shared_ptr<AvatarContainer> getRandomAvatar();

    // Image names; nullopt for an index outside the list or a colour outside 0..4.
    static std::optional<std::string> getFaceImage(int32_t index);
    static std::optional<std::string> getEyesImage(int32_t index);
    static std::optional<std::string> getEyeBrowImage(int32_t index, uint64_t colour);
    static std::optional<std::string> getHairImage(int32_t index, uint64_t colour);
    static std::optional<std::string> getFacialHairImage(int32_t index, uint64_t colour);
    static std::optional<std::string> getGlovesRightImage(int32_t index);
    static std::optional<std::string> getGlovesLeftImage(int32_t index);
    static std::optional<std::string> getTattooImage(int32_t index);

    static std::vector<std::string> getFaceImages();
    static std::vector<std::string> getEyesImages();
    static std::vector<std::string> getEyeBrowImages(uint64_t colour);
    static std::vector<std::string> getHairImages(uint64_t colour);
    static std::vector<std::string> getFacialHairImages(uint64_t colour);
    // NO: right gloves, YES: left gloves.
    static std::vector<std::string> getGlovesImages(bool left);
    static std::vector<std::string> getTattooImages();

    static void nextFaceIndx(AvatarContainer& avatar);
    static void nextEyesIndx(AvatarContainer& avatar);
    static void nextHairIndx(AvatarContainer& avatar);
    static void nextEyebrowIndx(AvatarContainer& avatar);
    static void nextFacialHairIndx(AvatarContainer& avatar);
    static void nextGlovesIndx(AvatarContainer& avatar);
    static void nextTattooIndx(AvatarContainer& avatar);
    static void nextHairColour(AvatarContainer& avatar);
    static void nextEyeBrowColour(AvatarContainer& avatar);
    static void nextFacialHairColour(AvatarContainer& avatar);

    static int32_t getFaceRandom();
    static int32_t getEyesRandom();
    static int32_t getHairRandom(uint64_t colour);
    static int32_t getEyeBrowRandom(uint64_t colour);
    static int32_t getFacialHairRandom(uint64_t colour);
    static int32_t getGlovesRandom();
    static int32_t getTattooRandom();
    static uint64_t getRandomColour();

    static bool isShaved(const AvatarContainer& avatar);
    static int32_t getBaldIndx(const AvatarContainer& avatar, bool totalShave);

    // List lengths (the same for every colour).
    static int32_t faceCount();
    static int32_t eyesCount();
    static int32_t eyeBrowCount();
    static int32_t hairCount();
    static int32_t facialHairCount();
    static int32_t glovesCount();
    static int32_t tattooCount();
};

}  // namespace velmora
