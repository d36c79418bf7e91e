// A horizontal row of item views that scrolls card by card: a data source gives the number
// of items and a view for each, a delegate hears taps and may change the options (wrapping
// round the ends). Two looks: a flat linear row and an inverted cylinder (the row bent round
// the viewer, imitated in 2-D by spacing, scale and fading). Dragging, the mouse wheel and
// code move the row; every movement comes to rest on a card. Item views can be described in
// the scene as prototypes by name and made with makeItemView.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runloop/RunLoop.h"
#include "platform/ui/View.h"

namespace velmora::platform::ui {

class CarouselView;
class PanGestureRecognizer;
class TapGestureRecognizer;

enum class CarouselType { Linear, InvertedCylinder };
enum class CarouselOption { Wrap, Spacing };

class CarouselDataSource {
public:
    virtual ~CarouselDataSource() = default;
    virtual int numberOfItemsInCarousel(CarouselView& carousel) = 0;
    // The view of an item; `reusing` is a view the carousel no longer shows (or nullptr).
    virtual std::shared_ptr<View> carouselViewForItem(CarouselView& carousel, int index,
                                                      std::shared_ptr<View> reusing) = 0;
};

class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;
    virtual void carouselDidSelectItem(CarouselView&, int /*index*/) {}
    // An option's value; answer `defaultValue` to keep the carousel's own.
    virtual double carouselValueForOption(CarouselView&, CarouselOption, double defaultValue) {
        return defaultValue;
    }
    virtual void carouselCurrentItemIndexDidChange(CarouselView&) {}
};

class CarouselView : public View {
public:
    using ItemFactory = std::function<std::shared_ptr<View>()>;
    static constexpr double kSnapSeconds = 0.3;
    // Items further than this from the middle are not shown.
    static constexpr double kVisibleReach = 3.5;

    CarouselView();
    explicit CarouselView(const Rect& frame);
    ~CarouselView() override;
    const char* typeName() const override { return "CarouselView"; }

    // Not owned; the controller clears both before it goes.
    void setDataSource(CarouselDataSource* source) { dataSource_ = source; }
    void setDelegate(CarouselDelegate* delegate) { delegate_ = delegate; }
    CarouselType type() const { return type_; }
    void setType(CarouselType type);

    // Item views described by name (scene prototypes); nullptr for a name never registered.
    void registerItemView(const std::string& name, ItemFactory factory) {
        factories_[name] = std::move(factory);
    }
    bool hasItemView(const std::string& name) const { return factories_.count(name) > 0; }
    std::shared_ptr<View> makeItemView(const std::string& name) const;

    // Asks the data source again for every item; the current index is kept within the new count.
    void reloadData();
    int numberOfItems() const { return static_cast<int>(items_.size()); }
    View* itemViewAtIndex(int index) const;
    // The item at the middle (0 with no items).
    int currentItemIndex() const;
    void setCurrentItemIndex(int index);
    // Moves to the item over `duration` seconds; an empty carousel does nothing.
    void scrollToItemAtIndex(int index, double duration);
    bool isScrolling() const { return animation_ != nullptr; }
    // The position in items (fractions between cards while moving).
    double scrollOffset() const { return scrollOffset_; }
    bool wraps() const;
    // The distance between two neighbouring cards' centres in points.
    double itemSpacing() const;

    void layoutSubviews() override;
    void scrollWheel(Point p, double dx, double dy) override;

private:
    struct Animation {
        double from = 0, to = 0, start = 0, duration = 0;
    };
    void panned();
    void tapped();
    void setScrollOffset(double offset);
    double clampedOffset(double offset) const;
    // The signed distance of an item from the middle, in items (the shortest way round when wrapping).
    double distanceOf(int index) const;
    void layOutItem(View& item, double distance) const;
    void stepAnimation();
    void stopAnimation();
    void noteIndexChange();

    CarouselDataSource* dataSource_ = nullptr;
    CarouselDelegate* delegate_ = nullptr;
    CarouselType type_ = CarouselType::Linear;
    std::map<std::string, ItemFactory> factories_;
    std::vector<std::shared_ptr<View>> items_;
    double scrollOffset_ = 0;
    int lastIndex_ = 0;
    double dragStartOffset_ = 0;
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<TapGestureRecognizer> tap_;
    std::unique_ptr<Animation> animation_;
    TimerPtr timer_;
};

}  // namespace velmora::platform::ui
