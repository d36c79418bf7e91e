// Per-career preferences and their stored text.
#include "career/UserSettings.h"

#include <cstdio>
#include <vector>

#include "foundation/TextNumbers.h"
#include "foundation/TextSplit.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

namespace {
// Holds six preferences of a career and stores them as one text of numbers separated by bars.
// newGame sets the defaults, buildSaveString writes the text, and parseLoadString lays a stored
// text over the defaults. serialise chooses between the two from the direction of the archive.
const char* yesNo(bool v) {
    return v ? "Y" : "N";
}

// Only the speeds the fight screen steps through; anything else is damage.
bool isValidSpeed(int32_t speed) {
    return speed == 1 || speed == 2 || speed == 4 || speed == 8 || speed == 16 || speed == 32;
}
}  // namespace

// Also the starting point of each load, so a default changed here changes what a short or absent
// text gives.
void UserSettings::newGame() {
    staffSearchFilterRep_ = false;
    abilityMoreInfo_ = false;
    fightAuto_ = false;
    fightVibrate_ = true;
    fightSpeed_ = 1;
    specialSort_ = 0;
}

// Only its position identifies a value, so a new setting belongs at the end. The defaults give
// 0|0|0|1|1|0, with speed before vibration.
std::string UserSettings::buildSaveString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d|%d|%d|%d|%d|%d", staffSearchFilterRep_ ? 1 : 0,
                  abilityMoreInfo_ ? 1 : 0, fightAuto_ ? 1 : 0, fightSpeed_, fightVibrate_ ? 1 : 0,
                  specialSort_);
    return buf;
}

void UserSettings::parseLoadString(const std::string& text) {
    // Defaults go in first, so whatever the text lacks or gets wrong keeps them: 1|0|1|3 turns on
    // the first and third settings, refuses speed 3 and keeps 1, and leaves vibration on.
    newGame();
    if (text.empty()) return;
    const std::vector<std::string> parts = TextSplit::split(text, "|");
    // Does not check the index, so each use below tests the number of parts first.
    auto number = [&](size_t i) { return TextNumbers::intValue(parts[i]); };
    if (parts.size() > 0) staffSearchFilterRep_ = number(0) != 0;
    if (parts.size() > 1) abilityMoreInfo_ = number(1) != 0;
    if (parts.size() > 2) fightAuto_ = number(2) != 0;
    if (parts.size() > 3 && isValidSpeed(number(3))) fightSpeed_ = number(3);
    if (parts.size() > 4) fightVibrate_ = number(4) != 0;
    if (parts.size() > 5) specialSort_ = number(5) == 1 ? 1 : 0;
}

void UserSettings::debug() const {
    platform::logLine("-------------------");
    platform::logLine("_staffSearchFilterRep:      %s", yesNo(staffSearchFilterRep_));
    platform::logLine("_abilityMoreInfo:           %s", yesNo(abilityMoreInfo_));
    platform::logLine("_fightAuto:                 %s", yesNo(fightAuto_));
    platform::logLine("_fightSpeed:                %d", fightSpeed_);
    platform::logLine("_fightVibrate:              %s", yesNo(fightVibrate_));
    platform::logLine("_specialSort:               %d", specialSort_);
    platform::logLine("-------------------");
}

template <class Self, class Io>
void UserSettings::serialise(Self& self, Io io) {
    // The settings are saved as one text; without it, every setting takes its default.
    std::string saved;
    if constexpr (!Io::reading) saved = self.buildSaveString();
    io.mayLack().string("UserSettings.persist", saved);
    // Must be a compile-time branch: when writing, self is const and this call would not compile.
    if constexpr (Io::reading) self.parseLoadString(saved);
}

void UserSettings::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void UserSettings::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
