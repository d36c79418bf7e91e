// An immutable pair of two objects; the pair keeps both alive.
#pragma once
#include <memory>
#include <utility>

namespace velmora {

template <class L, class R>
class RKPair {
public:
    RKPair(L left, R right) : left_(std::move(left)), right_(std::move(right)) {}
    static std::shared_ptr<const RKPair> build(L left, R right) {
        return std::make_shared<const RKPair>(std::move(left), std::move(right));
    }

    const L& left() const { return left_; }
    const R& right() const { return right_; }

private:
    const L left_;
    const R right_;
};

}  // namespace velmora
