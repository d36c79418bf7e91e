// Small steps every game screen shares: sounds, colours, and filling a cell's or panel's
// parts by tag. A screen's career is its own (ScreenCareer), never fetched here.
#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "shell/SoundEffectId.h"

namespace velmora {

class ScreenParts {
public:
    static constexpr uint32_t kGreen = 0x77DD77, kRed = 0xFF6666;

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
