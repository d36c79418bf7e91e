// A boxer's face avatar: seven part indices and three colours, saved as one text of ten
// "|"-separated integers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/archive/Archivable.h"

namespace velmora {

// Hair, eyebrow and facial-hair colours.
enum AvatarColour : uint64_t {
    ColourBlack = 0,
    ColourBrown = 1,
    ColourLightBrown = 2,
    ColourRed = 3,
    ColourBlonde = 4
};

class AvatarContainer : public platform::Archivable {
public:
    AvatarContainer() = default;
    AvatarContainer(int32_t face, int32_t eyes, int32_t hair, uint64_t hairColour, int32_t brow,
                    uint64_t browColour, int32_t faceHair, uint64_t faceHairColour, int32_t gloves,
                    int32_t tattoo);

    std::shared_ptr<AvatarContainer> copy() const { return std::make_shared<AvatarContainer>(*this); }

    int32_t faceIndx = 0;
    int32_t eyesIndx = 0;
    int32_t hairIndx = 0;
    int32_t browIndx = 0;
    int32_t faceHairIndx = 0;
    int32_t glovesIndx = 0;
    int32_t tattooIndx = 0;
    uint64_t browColour = 0;
    uint64_t hairColour = 0;
    uint64_t facialhairColour = 0;

    // "face|eyes|hair|brow|faceHair|browColour|hairColour|facialHairColour|gloves|tattoo".
    std::string toSaveString() const;
    // Missing or non-numeric fields read 0; indices outside their lists and colours
    // outside 0..4 are put back to 0 so every part names an image.
    void fromSaveString(const std::string& text);

    void makeBald(bool totalShave);
    bool isHairShaved() const;
    // True when every index lies in its list and every colour in 0..4.
    bool isValid() const;

    bool operator==(const AvatarContainer& other) const;

    void debug() const;

    const char* archiveClassName() const override { return "AvatarContainer"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
};

}  // namespace velmora
