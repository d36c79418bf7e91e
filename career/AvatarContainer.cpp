// A face avatar's ten values and their saved text.
#include "career/AvatarContainer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "career/AvatarBuilder.h"
#include "foundation/TextSplit.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {

// The leading decimal integer of a field; 0 when it does not begin with a number.
int64_t leadingInt(const std::string& field) {
    const char* begin = field.c_str();
    char* end = nullptr;
    long long v = std::strtoll(begin, &end, 10);
    return end == begin ? 0 : v;
}

int32_t indexOrZero(int64_t value, int32_t count) {
    return value >= 0 && value < count ? static_cast<int32_t>(value) : 0;
}

uint64_t colourOrZero(int64_t value) {
    return value >= 0 && value < AvatarBuilder::kColourCount ? static_cast<uint64_t>(value) : 0;
}

}  // namespace

AvatarContainer::AvatarContainer(int32_t face, int32_t eyes, int32_t hair, uint64_t hairColour_, int32_t brow,
                                 uint64_t browColour_, int32_t faceHair, uint64_t faceHairColour,
                                 int32_t gloves, int32_t tattoo)
    : faceIndx(face),
      eyesIndx(eyes),
      hairIndx(hair),
      browIndx(brow),
      faceHairIndx(faceHair),
      glovesIndx(gloves),
      tattooIndx(tattoo),
      browColour(browColour_),
      hairColour(hairColour_),
      facialhairColour(faceHairColour) {}

std::string AvatarContainer::toSaveString() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|%d|%d|%d|%d|%d", faceIndx, eyesIndx, hairIndx, browIndx,
                  faceHairIndx, static_cast<int>(browColour), static_cast<int>(hairColour),
                  static_cast<int>(facialhairColour), glovesIndx, tattooIndx);
    return buf;
}

void AvatarContainer::fromSaveString(const std::string& text) {
    std::vector<std::string> parts = TextSplit::split(text, "|");
    auto field = [&](size_t i) -> int64_t { return i < parts.size() ? leadingInt(parts[i]) : 0; };
    faceIndx = indexOrZero(field(0), AvatarBuilder::faceCount());
    eyesIndx = indexOrZero(field(1), AvatarBuilder::eyesCount());
    hairIndx = indexOrZero(field(2), AvatarBuilder::hairCount());
    browIndx = indexOrZero(field(3), AvatarBuilder::eyeBrowCount());
    faceHairIndx = indexOrZero(field(4), AvatarBuilder::facialHairCount());
    browColour = colourOrZero(field(5));
    hairColour = colourOrZero(field(6));
    facialhairColour = colourOrZero(field(7));
    glovesIndx = indexOrZero(field(8), AvatarBuilder::glovesCount());
    tattooIndx = indexOrZero(field(9), AvatarBuilder::tattooCount());
}

void AvatarContainer::makeBald(bool totalShave) {
    hairIndx = AvatarBuilder::getBaldIndx(*this, totalShave);
}

bool AvatarContainer::isHairShaved() const {
    return AvatarBuilder::isShaved(*this);
}

bool AvatarContainer::isValid() const {
    auto in = [](int32_t v, int32_t n) { return v >= 0 && v < n; };
    auto colourOk = [](uint64_t c) { return c < static_cast<uint64_t>(AvatarBuilder::kColourCount); };
    return in(faceIndx, AvatarBuilder::faceCount()) && in(eyesIndx, AvatarBuilder::eyesCount()) &&
           in(hairIndx, AvatarBuilder::hairCount()) && in(browIndx, AvatarBuilder::eyeBrowCount()) &&
           in(faceHairIndx, AvatarBuilder::facialHairCount()) &&
           in(glovesIndx, AvatarBuilder::glovesCount()) && in(tattooIndx, AvatarBuilder::tattooCount()) &&
           colourOk(browColour) && colourOk(hairColour) && colourOk(facialhairColour);
}

bool AvatarContainer::operator==(const AvatarContainer& o) const {
    return toSaveString() == o.toSaveString();
}

void AvatarContainer::debug() const {
    platform::logLine("------------------");
    platform::logLine("Face        :%d", faceIndx);
    platform::logLine("Eyes        :%d", eyesIndx);
    platform::logLine("Hair        :%d colour:%d", hairIndx, static_cast<int>(hairColour));
    platform::logLine("Brow        :%d colour:%d", browIndx, static_cast<int>(browColour));
    platform::logLine("Facial hair :%d colour:%d", faceHairIndx, static_cast<int>(facialhairColour));
    platform::logLine("Gloves      :%d", glovesIndx);
    platform::logLine("Tattoo      :%d", tattooIndx);
    platform::logLine("------------------");
}

template <class Self, class Io>
void AvatarContainer::serialise(Self& self, Io io) {
    // The parts are saved as one text.
    std::string saved;
    if constexpr (!Io::reading) saved = self.toSaveString();
    io.mayLack().string("AvatarContainer", saved);
    if constexpr (Io::reading) self.fromSaveString(saved);
}

void AvatarContainer::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void AvatarContainer::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
