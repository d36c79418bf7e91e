// Decodes pictures on a thread of its own, for the moment before the run loop and its
// background pool exist: at launch the loading screen's pictures decode while the window
// opens, so the loading screen is built from the cache. A picture asked for with
// Image::named while it is being decoded here is waited for, not decoded twice; one not
// reached yet is decoded by whoever asks first.
#pragma once
#include <string>
#include <thread>
#include <vector>

namespace velmora::platform::ui {

class ImagePrefetch {
public:
    explicit ImagePrefetch(std::vector<std::string> names);
    // Waits for the decoding to end.
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    void wait();

private:
    std::thread thread_;
};

}  // namespace velmora::platform::ui
