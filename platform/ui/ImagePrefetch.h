// Decodes pictures on a thread of its own, for the moment before the run loop and its
// background pool exist: at launch the loading screen's pictures decode while the window
// opens, so the loading screen is built from the cache. A picture asked for with
// Image::named while it is being decoded here is waited for (within the settings' wait
// limit), not decoded twice; one not reached yet is decoded by whoever asks first.
#pragma once
#include <string>
#include <vector>

#include "platform/process/LeavableThread.h"

namespace velmora::platform::ui {

class ImagePrefetch {
public:
    explicit ImagePrefetch(std::vector<std::string> names);
    // Waits for the decoding to end (as wait(), unless a wait gave up on it already).
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Waits for the decoding to end, at most the settings' wait limit; a decoding still
    // running then is logged and left to end on its own. True when it ended.
    bool wait();

private:
    LeavableThread thread_;
    bool leftRunning_ = false;
};

}  // namespace velmora::platform::ui
