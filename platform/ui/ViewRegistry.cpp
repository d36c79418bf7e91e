// The type table and the toolkit's own types and properties.
#include "platform/ui/ViewRegistry.h"

#include <map>
#include <mutex>
#include <numbers>

#include "platform/ui/Button.h"
#include "platform/ui/CarouselView.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace velmora::platform::ui {

namespace {

// Keeps one process-wide table from scene type names to a factory, a base name and property
// setters, and uses it to build views and set values on them by name. The first call to table()
// fills it through the same registration methods that outside controls use, so those methods are
// entered again while the table is filling. Property lookups that miss follow the base names
// upwards, from CollectionView to ScrollView to View for instance. tableMutex() guards the shared
// map; create and applyProperty copy the function they need out of it and run that copy unlocked.
struct TypeEntry {
    std::string base;
    ViewRegistry::Factory factory;
    std::map<std::string, ViewRegistry::Setter> properties;
};

std::map<std::string, TypeEntry>& table();

// T has to be named at each call, because it cannot be deduced from a lambda passed as a
// std::function. It is also the class that registerProperty casts the view to, so it must be a C++
// type that views created under `type` really have.
template <class T>
void prop(const std::string& type, const std::string& name, std::function<void(T&, const SceneValue&)> set) {
    ViewRegistry::registerProperty<T>(type, name, std::move(set));
}

// The choice's position in the list is cast straight to the enum, so the names must stay in the
// order of TextAlignment's values: "center" is at 1 and becomes the value 1.
TextAlignment alignmentOf(const SceneValue& v) {
    return static_cast<TextAlignment>(v.asChoice({"left", "center", "right", "justified", "natural"}));
}

// The empty suffix, and one that matches no name above the last line, falls through to the normal
// state.
unsigned stateOf(const std::string& suffix) {
    if (suffix == "Highlighted") return kStateHighlighted;
    if (suffix == "Disabled") return kStateDisabled;
    if (suffix == "Selected") return kStateSelected;
    return kStateNormal;
}

// The base chain of each toolkit type ends at View, so these properties can be set on all of them.
// View's own base is the empty string, which is what stops the walks in isKindOf and
// applyProperty.
void registerViewBasics() {
    ViewRegistry::registerType("View", "", [] { return std::make_shared<View>(); });
    prop<View>("View", "tag", [](View& v, const SceneValue& s) { v.setTag(s.asInt()); });
    prop<View>("View", "alpha", [](View& v, const SceneValue& s) { v.setAlpha(s.asNumber()); });
    prop<View>("View", "hidden", [](View& v, const SceneValue& s) { v.setHidden(s.asBool()); });
    prop<View>("View", "backgroundColor",
               [](View& v, const SceneValue& s) { v.setBackgroundColour(s.asColour()); });
    prop<View>("View", "clipsToBounds", [](View& v, const SceneValue& s) { v.setClipsToBounds(s.asBool()); });
    prop<View>("View", "cornerRadius", [](View& v, const SceneValue& s) { v.setCornerRadius(s.asNumber()); });
    prop<View>("View", "shouldRasterize",
               [](View& v, const SceneValue& s) { v.setShouldRasterize(s.asBool()); });
    prop<View>("View", "borderWidth", [](View& v, const SceneValue& s) { v.setBorderWidth(s.asNumber()); });
    prop<View>("View", "borderColor", [](View& v, const SceneValue& s) { v.setBorderColour(s.asColour()); });
    prop<View>("View", "userInteractionEnabled",
               [](View& v, const SceneValue& s) { v.setUserInteractionEnabled(s.asBool()); });
    prop<View>("View", "rotationDegrees", [](View& v, const SceneValue& s) {
        // Scenes give degrees and makeRotation takes radians: 90 * pi / 180 is about 1.571. The
        // transform is built from the rotation alone.
        v.setTransform(AffineTransform::makeRotation(s.asNumber() * std::numbers::pi / 180));
    });
}

void registerText() {
    ViewRegistry::registerType("Label", "View", [] { return std::make_shared<Label>(); });
    prop<Label>("Label", "text", [](Label& l, const SceneValue& s) { l.setText(s.asString()); });
    prop<Label>("Label", "font", [](Label& l, const SceneValue& s) { l.setFont(s.asFont()); });
    prop<Label>("Label", "textColor", [](Label& l, const SceneValue& s) { l.setTextColour(s.asColour()); });
    prop<Label>("Label", "alignment", [](Label& l, const SceneValue& s) { l.setAlignment(alignmentOf(s)); });
    prop<Label>("Label", "lines", [](Label& l, const SceneValue& s) { l.setNumberOfLines(s.asInt()); });
    prop<Label>("Label", "adjustsFontSizeToFitWidth",
                [](Label& l, const SceneValue& s) { l.setAdjustsFontSizeToFitWidth(s.asBool()); });
    prop<Label>("Label", "minimumScaleFactor",
                [](Label& l, const SceneValue& s) { l.setMinimumScaleFactor(s.asNumber()); });
    prop<Label>("Label", "shadowColor",
                [](Label& l, const SceneValue& s) { l.setShadowColour(s.asColour()); });
    prop<Label>("Label", "shadowOffset",
                [](Label& l, const SceneValue& s) { l.setShadowOffset(s.asSize()); });
    // No properties of its own are registered: "text", "font" and the rest are found one step up,
    // under Label.
    ViewRegistry::registerType("CountingLabel", "Label", [] { return std::make_shared<CountingLabel>(); });

    // Control is registered only later, in registerImagesAndControls. That works because a base is
    // stored as a name and looked up when a property is searched for, not when the type is
    // registered.
    ViewRegistry::registerType("TextField", "Control", [] { return std::make_shared<TextField>(); });
    prop<TextField>("TextField", "text", [](TextField& t, const SceneValue& s) { t.setText(s.asString()); });
    prop<TextField>("TextField", "placeholder",
                    [](TextField& t, const SceneValue& s) { t.placeholder = s.asString(); });
    prop<TextField>("TextField", "font", [](TextField& t, const SceneValue& s) { t.font = s.asFont(); });
    prop<TextField>("TextField", "textColor",
                    [](TextField& t, const SceneValue& s) { t.textColour = s.asColour(); });
    prop<TextField>("TextField", "alignment",
                    [](TextField& t, const SceneValue& s) { t.alignment = alignmentOf(s); });
    prop<TextField>("TextField", "maxLength", [](TextField& t, const SceneValue& s) {
        const int n = s.asInt();
        // The check must come before the cast: -1 turned into size_t would become the largest
        // possible length. 0 is accepted.
        if (n < 0) throw SceneError("maxLength below 0");
        t.maxLength = static_cast<size_t>(n);
    });
}

void registerImagesAndControls() {
    ViewRegistry::registerType("ImageView", "View", [] { return std::make_shared<ImageView>(); });
    prop<ImageView>("ImageView", "image",
                    [](ImageView& v, const SceneValue& s) { v.setImageNamed(s.asString()); });
    prop<ImageView>("ImageView", "contentMode", [](ImageView& v, const SceneValue& s) {
        // As with alignmentOf, the position in the list becomes the enum value, so this list and
        // ContentMode must keep the same order; "aspectFill" is at 2.
        v.setContentMode(static_cast<ContentMode>(s.asChoice(
            {"scaleToFill", "aspectFit", "aspectFill", "center", "top", "bottom", "left", "right"})));
    });

    ViewRegistry::registerType("Control", "View", [] { return std::make_shared<Control>(); });
    prop<Control>("Control", "enabled", [](Control& c, const SceneValue& s) { c.setEnabled(s.asBool()); });
    prop<Control>("Control", "selected", [](Control& c, const SceneValue& s) { c.setSelected(s.asBool()); });

    ViewRegistry::registerType("Button", "Control", [] { return std::make_shared<Button>(); });
    // The font goes to the title label itself, so unlike the properties in the loop below it has
    // no variant for each state.
    prop<Button>("Button", "font",
                 [](Button& b, const SceneValue& s) { b.titleLabel().setFont(s.asFont()); });
    // Four properties for each of four suffixes give sixteen names. The suffix comes last, so the
    // colour of a disabled title is "titleColorDisabled". The loop variable is a std::string
    // because "title" + suffix would not compile with two plain character pointers.
    for (const std::string suffix : {"", "Highlighted", "Disabled", "Selected"}) {
        // The setters outlive the loop, so they capture this number by value and not the loop's
        // suffix.
        const unsigned st = stateOf(suffix);
        prop<Button>("Button", "title" + suffix,
                     [st](Button& b, const SceneValue& s) { b.setTitle(s.asString(), st); });
        prop<Button>("Button", "titleColor" + suffix,
                     [st](Button& b, const SceneValue& s) { b.setTitleColour(s.asColour(), st); });
        prop<Button>("Button", "image" + suffix,
                     [st](Button& b, const SceneValue& s) { b.setImage(Image::named(s.asString()), st); });
        prop<Button>("Button", "backgroundImage" + suffix, [st](Button& b, const SceneValue& s) {
            b.setBackgroundImage(Image::named(s.asString()), st);
        });
    }

    ViewRegistry::registerType("Slider", "Control", [] { return std::make_shared<Slider>(); });
    prop<Slider>("Slider", "value", [](Slider& v, const SceneValue& s) { v.setValue(s.asNumber()); });
    // setRange takes both ends while a scene property carries one, so the other end is read back
    // from the slider. With a range of 0 to 10, a minimum of 2 calls setRange(2, 10). The two
    // properties therefore build on each other in the order they are applied.
    prop<Slider>("Slider", "minimumValue",
                 [](Slider& v, const SceneValue& s) { v.setRange(s.asNumber(), v.maximumValue()); });
    prop<Slider>("Slider", "maximumValue",
                 [](Slider& v, const SceneValue& s) { v.setRange(v.minimumValue(), s.asNumber()); });
    prop<Slider>("Slider", "continuous", [](Slider& v, const SceneValue& s) { v.continuous = s.asBool(); });
    prop<Slider>("Slider", "minimumTrackImage",
                 [](Slider& v, const SceneValue& s) { v.minimumTrackImage = Image::named(s.asString()); });
    prop<Slider>("Slider", "maximumTrackImage",
                 [](Slider& v, const SceneValue& s) { v.maximumTrackImage = Image::named(s.asString()); });
    prop<Slider>("Slider", "thumbImage",
                 [](Slider& v, const SceneValue& s) { v.thumbImage = Image::named(s.asString()); });
    prop<Slider>("Slider", "minimumTrackColor",
                 [](Slider& v, const SceneValue& s) { v.minimumTrackColour = s.asColour(); });
    prop<Slider>("Slider", "maximumTrackColor",
                 [](Slider& v, const SceneValue& s) { v.maximumTrackColour = s.asColour(); });
    prop<Slider>("Slider", "thumbColor",
                 [](Slider& v, const SceneValue& s) { v.thumbColour = s.asColour(); });
}

void registerScrolling() {
    ViewRegistry::registerType("ScrollView", "View", [] { return std::make_shared<ScrollView>(); });
    prop<ScrollView>("ScrollView", "contentSize",
                     [](ScrollView& v, const SceneValue& s) { v.setContentSize(s.asSize()); });
    prop<ScrollView>("ScrollView", "pagingEnabled",
                     [](ScrollView& v, const SceneValue& s) { v.setPagingEnabled(s.asBool()); });
    prop<ScrollView>("ScrollView", "scrollEnabled",
                     [](ScrollView& v, const SceneValue& s) { v.setScrollEnabled(s.asBool()); });

    // Scrolling properties such as "contentSize" are not repeated for TableView or CollectionView;
    // the lookup reaches them through the ScrollView base.
    ViewRegistry::registerType("TableView", "ScrollView", [] { return std::make_shared<TableView>(); });
    prop<TableView>("TableView", "rowHeight",
                    [](TableView& v, const SceneValue& s) { v.rowHeight = s.asNumber(); });
    ViewRegistry::registerType("TableViewCell", "View", [] { return std::make_shared<TableViewCell>(); });
    prop<TableViewCell>("TableViewCell", "selectionStyle", [](TableViewCell& c, const SceneValue& s) {
        // "none" is at position 1 in the list, so it alone turns the flag on.
        c.selectionStyleNone = s.asChoice({"default", "none"}) == 1;
    });

    ViewRegistry::registerType("CollectionView", "ScrollView",
                               [] { return std::make_shared<CollectionView>(); });
    prop<CollectionView>("CollectionView", "itemSize",
                         [](CollectionView& v, const SceneValue& s) { v.layout.itemSize = s.asSize(); });
    prop<CollectionView>("CollectionView", "interitemSpacing", [](CollectionView& v, const SceneValue& s) {
        v.layout.interitemSpacing = s.asNumber();
    });
    prop<CollectionView>("CollectionView", "lineSpacing",
                         [](CollectionView& v, const SceneValue& s) { v.layout.lineSpacing = s.asNumber(); });
    prop<CollectionView>("CollectionView", "sectionInset", [](CollectionView& v, const SceneValue& s) {
        // The rect is only a carrier for four numbers, not an area: x 10, y 20, width 30 and
        // height 40 become top 10, left 20, bottom 30 and right 40.
        const Rect r = s.asRect();  // top, left, bottom, right
        v.layout.insetTop = r.origin.x;
        v.layout.insetLeft = r.origin.y;
        v.layout.insetBottom = r.size.width;
        v.layout.insetRight = r.size.height;
    });
    prop<CollectionView>("CollectionView", "headerHeight", [](CollectionView& v, const SceneValue& s) {
        v.layout.headerHeight = s.asNumber();
    });
    prop<CollectionView>("CollectionView", "scrollDirection", [](CollectionView& v, const SceneValue& s) {
        v.layout.horizontal = s.asChoice({"vertical", "horizontal"}) == 1;
    });
    // "selectionStyle" comes from TableViewCell. A base named here must also be a base of the C++
    // class, because the inherited setter casts the view and throws SceneError when the cast
    // fails.
    ViewRegistry::registerType("CollectionViewCell", "TableViewCell",
                               [] { return std::make_shared<CollectionViewCell>(); });

    ViewRegistry::registerType("CarouselView", "View", [] { return std::make_shared<CarouselView>(); });
    prop<CarouselView>("CarouselView", "carouselType", [](CarouselView& v, const SceneValue& s) {
        // The position is mapped by hand, so this property does not depend on the numeric order of
        // CarouselType.
        v.setType(s.asChoice({"linear", "invertedCylinder"}) == 1 ? CarouselType::InvertedCylinder
                                                                  : CarouselType::Linear);
    });
}

void registerShapes() {
    ViewRegistry::registerType("CircularProgressView", "View",
                               [] { return std::make_shared<CircularProgressView>(); });
    prop<CircularProgressView>(
        "CircularProgressView", "progress",
        [](CircularProgressView& v, const SceneValue& s) { v.setProgress(s.asNumber()); });
    prop<CircularProgressView>(
        "CircularProgressView", "trackColor",
        [](CircularProgressView& v, const SceneValue& s) { v.trackColour = s.asColour(); });
    prop<CircularProgressView>(
        "CircularProgressView", "progressColor",
        [](CircularProgressView& v, const SceneValue& s) { v.progressColour = s.asColour(); });
    prop<CircularProgressView>(
        "CircularProgressView", "lineWidth",
        [](CircularProgressView& v, const SceneValue& s) { v.lineWidth = s.asNumber(); });
    prop<CircularProgressView>(
        "CircularProgressView", "clockwise",
        [](CircularProgressView& v, const SceneValue& s) { v.clockwise = s.asBool(); });
    ViewRegistry::registerType("PieChartView", "View", [] { return std::make_shared<PieChartView>(); });
}

// The mutex must be recursive: a public method locks it and calls table(), whose first call runs
// registerType and registerPropertySetter, which lock it again on the same thread. A plain mutex
// would be locked twice there.
std::recursive_mutex& tableMutex() {
    static std::recursive_mutex m;
    return m;
}

// Callers hold tableMutex(), which protects both the map and the `filled` flag. The map is a
// function static, so registrations made while other files' globals are being constructed still
// find it ready.
std::map<std::string, TypeEntry>& table() {
    static std::map<std::string, TypeEntry> types;
    static bool filled = false;
    if (!filled) {
        // Set before the registrations, not after them: each one calls table() again and must get
        // the map back at once, or the filling would recurse without end.
        filled = true;
        registerViewBasics();
        registerText();
        registerImagesAndControls();
        registerScrolling();
        registerShapes();
    }
    return types;
}

}  // namespace

// Registering a name again replaces its base and factory but keeps the properties already stored
// under it.
void ViewRegistry::registerType(const std::string& type, const std::string& base, Factory factory) {
    std::lock_guard lock(tableMutex());
    // table() has put in the toolkit's types before this lookup happens, so a registration from
    // outside under a toolkit name overrides the built-in one, whenever it comes.
    auto& entry = table()[type];
    entry.base = base;
    entry.factory = std::move(factory);
}

// The type need not be registered yet. The entry is then created with an empty base and no
// factory, and a later registerType completes it. A second setter for the same property replaces
// the first.
void ViewRegistry::registerPropertySetter(const std::string& type, const std::string& property,
                                          Setter setter) {
    std::lock_guard lock(tableMutex());
    table()[type].properties[property] = std::move(setter);
}

// An entry alone is not enough: one made only by registerPropertySetter has no factory and counts
// as unknown until registerType supplies it.
bool ViewRegistry::isKnown(const std::string& type) {
    std::lock_guard lock(tableMutex());
    auto it = table().find(type);
    return it != table().end() && it->second.factory;
}

bool ViewRegistry::isKindOf(const std::string& type, const std::string& ancestor) {
    std::lock_guard lock(tableMutex());
    std::string t = type;
    // The limit of 32 steps ends the walk if base names form a loop, such as A based on B and B on
    // A. For CollectionViewCell and View, the steps are CollectionViewCell, TableViewCell, View,
    // and the third one matches.
    for (int depth = 0; depth < 32 && !t.empty(); ++depth) {
        // Names are compared before the table is consulted, so a name equals itself even when it
        // is not registered.
        if (t == ancestor) return true;
        auto it = table().find(t);
        if (it == table().end()) return false;
        t = it->second.base;
    }
    return false;
}

std::shared_ptr<View> ViewRegistry::create(const std::string& type) {
    Factory f;
    {
        std::lock_guard lock(tableMutex());
        auto it = table().find(type);
        if (it == table().end() || !it->second.factory) return nullptr;
        // The factory is copied so that it can run after the lock is released. A constructor may
        // then take its time or use the registry, and replacing the entry meanwhile does not
        // disturb the running copy.
        f = it->second.factory;
    }
    return f();
}

// The type nearest to the view wins: the search stops at the first setter found, so a type can
// override a property of its base. For "alpha" on a Button it looks in Button, then Control, then
// View.
bool ViewRegistry::applyProperty(const std::string& type, View& view, const std::string& property,
                                 const SceneValue& value) {
    Setter setter;
    {
        std::lock_guard lock(tableMutex());
        std::string t = type;
        // An empty base ends the search as not found, and so does a base name that has no entry.
        // The step limit guards against base names that form a loop.
        for (int depth = 0; depth < 32 && !t.empty() && !setter; ++depth) {
            auto it = table().find(t);
            if (it == table().end()) break;
            if (auto p = it->second.properties.find(property); p != it->second.properties.end())
                setter = p->second;
            t = it->second.base;
        }
    }
    if (!setter) return false;
    // Runs without the lock, on a copy of the setter. A SceneError from reading the value or from
    // the type check passes on to the caller, so false only ever means that the property was not
    // found.
    setter(view, value);
    return true;
}

// The names come out sorted, as std::map keeps its keys in order. Entries that have properties but
// no factory yet are listed too.
std::vector<std::string> ViewRegistry::types() {
    std::lock_guard lock(tableMutex());
    std::vector<std::string> out;
    for (const auto& [name, e] : table()) out.push_back(name);
    return out;
}

}  // namespace velmora::platform::ui
