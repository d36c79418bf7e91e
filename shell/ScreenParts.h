// Small steps every game screen shares: the current career and its boxer, sounds, colours,
// and filling a cell's or panel's parts by tag.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "shell/SoundEffectId.h"

namespace velmora {

class UserBoxer;
class UserManager;

class ScreenParts {
public:
    static constexpr uint32_t kGreen = 0x77DD77, kRed = 0xFF6666;

    static UserManager& career();
    // The player's boxer of the current career.
    static UserBoxer& boxer();
    // The boxer's reputation in whole points, as the screens show and compare it.
    static int32_t wholeReputation();
    static void play(SoundEffectId effect);
    static platform::Colour rgb(uint32_t value);
    // Green above 0, red below, white at 0.
    static platform::Colour valueColour(int64_t amount);
    // The label's text (no label: nothing happens).
    static void setText(platform::ui::Label* label, const std::string& text);
    // The label with the tag inside `parent` (none: nothing happens).
    static void setLabel(platform::ui::View* parent, int tag, const std::string& text);
    static void setLabel(platform::ui::View* parent, int tag, const std::string& text,
                         platform::Colour colour);
    static void setImage(platform::ui::View* parent, int tag, const std::string& name);
};

}  // namespace velmora
