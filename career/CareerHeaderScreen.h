// A screen showing the career header (money, reputation, shards, medals), as the career
// model sees it: something to refresh. The model keeps only weak references to one, so a
// closed screen is never held alive by the career.
#pragma once

namespace velmora {

class CareerHeaderScreen {
public:
    virtual ~CareerHeaderScreen() = default;
    virtual void refreshHeader() = 0;
};

}  // namespace velmora
