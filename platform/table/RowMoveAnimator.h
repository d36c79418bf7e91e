// What a table view offers for animating its rows into a new order: one batch of row
// moves in section 0, animated with a duration, delay and options, then a completion.
// The UI toolkit's table view implements it.
#pragma once
#include <functional>
#include <vector>

namespace velmora::platform {

struct RowMove {
    int from = 0;  // row index in the old order
    int to = 0;    // row index in the new order
    bool operator==(const RowMove&) const = default;
};

class RowMoveAnimator {
public:
    virtual ~RowMoveAnimator() = default;
    virtual void animateRowMoves(const std::vector<RowMove>& moves, double duration, double delay,
                                 unsigned options, std::function<void()> completion) = 0;
};

}  // namespace velmora::platform
