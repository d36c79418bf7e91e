// Face-avatar image tables, random avatars, part cycling and shaving.
#include "career/AvatarBuilder.h"

#include "foundation/HelperMaths.h"

namespace velmora {

namespace {

constexpr int32_t kFaces = 6, kEyes = 6, kBrows = 2, kHair = 9, kFacialHair = 8, kGloves = 10, kTattoos = 1;

const char* colourWord(uint64_t colour) {
    static const char* words[] = {"Black", "Brown", "LightBrown", "Red", "Blonde"};
    return colour < 5 ? words[colour] : nullptr;
}

std::vector<std::string> numbered(const std::string& stem, int32_t count) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) out.push_back(stem + std::to_string(i) + ".png");
    return out;
}

// The list of a coloured part; empty for a colour outside 0..4.
std::vector<std::string> colouredList(const char* part, uint64_t colour, int32_t count) {
    const char* word = colourWord(colour);
    return word ? numbered(std::string(part) + word, count) : std::vector<std::string>{};
}

std::optional<std::string> nameAt(int32_t index, int32_t count, const std::string& stem) {
    if (index < 0 || index >= count) return std::nullopt;
    return stem + std::to_string(index) + ".png";
}

std::optional<std::string> colouredNameAt(int32_t index, int32_t count, const char* part, uint64_t colour) {
    const char* word = colourWord(colour);
    if (!word) return std::nullopt;
    return nameAt(index, count, std::string(part) + word);
}

int32_t nextIndex(int32_t current, int32_t count) {
    return current + 1 >= count || current < 0 ? 0 : current + 1;
}

uint64_t nextColour(uint64_t colour) {
    return colour < 4 ? colour + 1 : 0;
}

int32_t randomIndex(int32_t count) {
    return HelperMaths::randomInt(0, count);
}

}  // namespace

int32_t AvatarBuilder::faceCount() {
    return kFaces;
}
int32_t AvatarBuilder::eyesCount() {
    return kEyes;
}
int32_t AvatarBuilder::eyeBrowCount() {
    return kBrows;
}
int32_t AvatarBuilder::hairCount() {
    return kHair;
}
int32_t AvatarBuilder::facialHairCount() {
    return kFacialHair;
}
int32_t AvatarBuilder::glovesCount() {
    return kGloves;
}
int32_t AvatarBuilder::tattooCount() {
    return kTattoos;
}

std::shared_ptr<AvatarContainer> AvatarBuilder::buildAvatarFace(int32_t face, int32_t eyes, int32_t hair,
                                                                uint64_t hairColour, int32_t brow,
                                                                uint64_t browColour, int32_t faceHair,
                                                                uint64_t faceHairColour, int32_t gloves,
                                                                int32_t tattoo) {
    return std::make_shared<AvatarContainer>(face, eyes, hair, hairColour, brow, browColour, faceHair,
                                             faceHairColour, gloves, tattoo);
}

std::shared_ptr<AvatarContainer> AvatarBuilder::getRandomAvatar() {
    uint64_t hairColour = getRandomColour();
    uint64_t browColour = getRandomColour();
    uint64_t faceHairColour = getRandomColour();
    int32_t face = getFaceRandom();
    int32_t eyes = getEyesRandom();
    int32_t hair = getHairRandom(hairColour);
    int32_t brow = getEyeBrowRandom(browColour);
    int32_t faceHair = getFacialHairRandom(faceHairColour);
    int32_t gloves = getGlovesRandom();
    int32_t tattoo = getTattooRandom();
    return buildAvatarFace(face, eyes, hair, hairColour, brow, browColour, faceHair, faceHairColour, gloves,
                           tattoo);
}

std::optional<std::string> AvatarBuilder::getFaceImage(int32_t i) {
    return nameAt(i, kFaces, "Face");
}
std::optional<std::string> AvatarBuilder::getEyesImage(int32_t i) {
    return nameAt(i, kEyes, "Eyes");
}
std::optional<std::string> AvatarBuilder::getEyeBrowImage(int32_t i, uint64_t colour) {
    return colouredNameAt(i, kBrows, "EyeBrow", colour);
}
std::optional<std::string> AvatarBuilder::getHairImage(int32_t i, uint64_t colour) {
    return colouredNameAt(i, kHair, "Hair", colour);
}
std::optional<std::string> AvatarBuilder::getFacialHairImage(int32_t i, uint64_t colour) {
    return colouredNameAt(i, kFacialHair, "FacialHair", colour);
}
std::optional<std::string> AvatarBuilder::getGlovesRightImage(int32_t i) {
    return nameAt(i, kGloves, "GlovesRight");
}
std::optional<std::string> AvatarBuilder::getGlovesLeftImage(int32_t i) {
    return nameAt(i, kGloves, "GlovesLeft");
}
std::optional<std::string> AvatarBuilder::getTattooImage(int32_t i) {
    return nameAt(i, kTattoos, "Tattoo");
}

std::vector<std::string> AvatarBuilder::getFaceImages() {
    return numbered("Face", kFaces);
}
std::vector<std::string> AvatarBuilder::getEyesImages() {
    return numbered("Eyes", kEyes);
}
std::vector<std::string> AvatarBuilder::getEyeBrowImages(uint64_t c) {
    return colouredList("EyeBrow", c, kBrows);
}
std::vector<std::string> AvatarBuilder::getHairImages(uint64_t c) {
    return colouredList("Hair", c, kHair);
}
std::vector<std::string> AvatarBuilder::getFacialHairImages(uint64_t c) {
    return colouredList("FacialHair", c, kFacialHair);
}
std::vector<std::string> AvatarBuilder::getGlovesImages(bool left) {
    return numbered(left ? "GlovesLeft" : "GlovesRight", kGloves);
}
std::vector<std::string> AvatarBuilder::getTattooImages() {
    return numbered("Tattoo", kTattoos);
}

void AvatarBuilder::nextFaceIndx(AvatarContainer& a) {
    a.faceIndx = nextIndex(a.faceIndx, kFaces);
}
void AvatarBuilder::nextEyesIndx(AvatarContainer& a) {
    a.eyesIndx = nextIndex(a.eyesIndx, kEyes);
}
void AvatarBuilder::nextHairIndx(AvatarContainer& a) {
    a.hairIndx = nextIndex(a.hairIndx, kHair);
}
void AvatarBuilder::nextEyebrowIndx(AvatarContainer& a) {
    a.browIndx = nextIndex(a.browIndx, kBrows);
}
void AvatarBuilder::nextFacialHairIndx(AvatarContainer& a) {
    a.faceHairIndx = nextIndex(a.faceHairIndx, kFacialHair);
}
void AvatarBuilder::nextGlovesIndx(AvatarContainer& a) {
    a.glovesIndx = nextIndex(a.glovesIndx, kGloves);
}
void AvatarBuilder::nextTattooIndx(AvatarContainer& a) {
    a.tattooIndx = nextIndex(a.tattooIndx, kTattoos);
}
void AvatarBuilder::nextHairColour(AvatarContainer& a) {
    a.hairColour = nextColour(a.hairColour);
}
void AvatarBuilder::nextEyeBrowColour(AvatarContainer& a) {
    a.browColour = nextColour(a.browColour);
}
void AvatarBuilder::nextFacialHairColour(AvatarContainer& a) {
    a.facialhairColour = nextColour(a.facialhairColour);
}

int32_t AvatarBuilder::getFaceRandom() {
    return randomIndex(kFaces);
}
int32_t AvatarBuilder::getEyesRandom() {
    return randomIndex(kEyes);
}
int32_t AvatarBuilder::getHairRandom(uint64_t colour) {
    return colourWord(colour) ? randomIndex(kHair) : 0;
}
int32_t AvatarBuilder::getEyeBrowRandom(uint64_t colour) {
    return colourWord(colour) ? randomIndex(kBrows) : 0;
}
int32_t AvatarBuilder::getFacialHairRandom(uint64_t colour) {
    return colourWord(colour) ? randomIndex(kFacialHair) : 0;
}
int32_t AvatarBuilder::getGlovesRandom() {
    return randomIndex(kGloves);
}
int32_t AvatarBuilder::getTattooRandom() {
    return HelperMaths::oneInXChance(50) ? randomIndex(kTattoos) : 0;
}
uint64_t AvatarBuilder::getRandomColour() {
    return static_cast<uint64_t>(HelperMaths::randomInt(0, kColourCount));
}

bool AvatarBuilder::isShaved(const AvatarContainer& a) {
    return a.hairIndx == kHairBald || a.hairIndx == kHairShaved;
}

int32_t AvatarBuilder::getBaldIndx(const AvatarContainer& a, bool totalShave) {
    if (isShaved(a)) return a.hairIndx;
    return totalShave ? kHairBald : kHairShaved;
}

}  // namespace velmora
