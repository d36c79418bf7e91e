// Blocks waiting on one thread for something to be in place (data read in the background, a
// check done), run on that thread in the order they came once it is.
#pragma once
#include <functional>
#include <vector>

namespace velmora::platform {

class ReadyWaiters {
public:
    bool isReady() const { return ready_; }
    // Runs `block` at once when ready, else when markReady() is called.
    void whenReady(std::function<void()> block);
    // Ready from now on: runs the blocks waiting. One of them may add another, which then runs
    // at once.
    void markReady();

private:
    bool ready_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace velmora::platform
