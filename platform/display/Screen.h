// The main screen's size in logical points. The window backend sets it when it opens;
// headless runs keep the default of a 375 x 667 phone screen.
#pragma once
#include "platform/geometry/Geometry.h"

namespace velmora::platform {

class Screen {
public:
    static Size mainSize();
    static void setMainSize(Size size);
    static constexpr Size kDefaultSize{375, 667};
};

}  // namespace velmora::platform
