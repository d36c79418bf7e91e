// A fixture for the in-house controls: virtual time from 0, seeded random streams, the
// English texts and the game's images.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "foundation/LanguageHelper.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace velmora::test {

class ShellUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELMORA_RESOURCES", VELMORA_SOURCE_DIR "/resources", 0);
        platform::RunLoop::resetMain();
        platform::RandomSource::game().seed(11);
        platform::RandomSource::cosmetic().seed(7);
        platform::ui::Image::clearCache();
        LanguageHelper::setLanguage(0);
    }
    void TearDown() override { platform::RunLoop::resetMain(); }

    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    static double shownScale(const platform::ui::View& v) {
        return v.presentation().transform.decompose().scaleX;
    }
    static platform::Point shownCentre(const platform::ui::View& v) { return v.presentation().position; }
    static double shownWidth(const platform::ui::View& v) { return v.presentation().bounds.size.width; }
    static double shownAlpha(const platform::ui::View& v) { return v.presentation().opacity; }
};

inline platform::Colour rgb(uint32_t v, double alpha = 1) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, alpha};
}

}  // namespace velmora::test
