// Installing the SDL font metrics and image provider.
#include "platform/ui/sdl/SdlBackend.h"

#include <memory>

#include "platform/ui/sdl/SdlFontMetrics.h"
#include "platform/ui/sdl/SdlImageProvider.h"

namespace velmora::platform::ui {

void SdlBackend::install() {
    // Metrics and images are replaced as a pair, here and in uninstall(), because isInstalled()
    // looks at the images alone.
    FontMetrics::install(std::make_shared<SdlFontMetrics>());
    ImageProvider::install(std::make_shared<SdlImageProvider>());
}

bool SdlBackend::isInstalled() {
    // The cast gives null for any provider that is not an SdlImageProvider; the font metrics are
    // not checked.
    return dynamic_cast<SdlImageProvider*>(&ImageProvider::current()) != nullptr;
}

void SdlBackend::uninstall() {
    FontMetrics::install(nullptr);
    ImageProvider::install(nullptr);
}

}  // namespace velmora::platform::ui
