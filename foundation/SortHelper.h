// Sorted copies of the game's lists, each with one fixed comparison and tie-break. The
// element types live in higher layers, so the sorts are templates over any element with the
// accessors they read; each accessor may be a member function or a data member, and the
// elements may be held by value or through (smart) pointers. Titles that come from a
// catalogue (achievement and special titles, ability display names) are looked up through
// a callable the caller passes, afresh for each comparison.
//
// Texts compare by plain byte value (case-sensitive, uppercase before lowercase, not
// locale-aware). Every sort is stable: elements that still compare the same after the
// tie-break keep their given order.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velmora {

namespace sort_detail {

// The object itself, or what a pointer or smart pointer refers to.
template <class T>
const auto& deref(const T& v) {
    if constexpr (std::is_pointer_v<T>) {
        return *v;
    } else if constexpr (requires {
                             v.operator->();
                             *v;
                         }) {
        return *v;
    } else {
        return v;
    }
}

// accessor(x): x.accessor() when it is a member function, else the data member x.accessor.
#define VELMORA_SORT_ACCESSOR(member)             \
    template <class T>                            \
    decltype(auto) member(const T& object) {      \
        const auto& o = deref(object);            \
        if constexpr (requires { o.member(); }) { \
            return o.member();                    \
        } else {                                  \
            return (o.member);                    \
        }                                         \
    }
VELMORA_SORT_ACCESSOR(surname)
VELMORA_SORT_ACCESSOR(firstName)
VELMORA_SORT_ACCESSOR(getName)
VELMORA_SORT_ACCESSOR(getReputation)
VELMORA_SORT_ACCESSOR(reputation)
VELMORA_SORT_ACCESSOR(achieveType)
VELMORA_SORT_ACCESSOR(getTitleString)
VELMORA_SORT_ACCESSOR(year)
VELMORA_SORT_ACCESSOR(weekNo)
VELMORA_SORT_ACCESSOR(opponent)
VELMORA_SORT_ACCESSOR(boxingClass)
VELMORA_SORT_ACCESSOR(winner)
VELMORA_SORT_ACCESSOR(left)
VELMORA_SORT_ACCESSOR(right)
VELMORA_SORT_ACCESSOR(name)
VELMORA_SORT_ACCESSOR(specialType)
VELMORA_SORT_ACCESSOR(medalCost)
#undef VELMORA_SORT_ACCESSOR

// Three-way text comparison by byte value: negative, 0 or positive.
template <class A, class B>
int compareText(const A& a, const B& b) {
    const int c = std::string_view(a).compare(std::string_view(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Three-way numeric comparison; a NaN counts as the lowest value so the order stays strict.
template <class N>
int compareNumber(N a, N b) {
    if constexpr (std::is_floating_point_v<N>) {
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? -1 : 1);
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A stable copy sorted by a three-way comparison (negative: first element goes first).
template <class T, class Compare>
std::vector<T> sorted(const std::vector<T>& list, Compare compare) {
    std::vector<T> copy = list;
    std::stable_sort(copy.begin(), copy.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
    return copy;
}

// The text of an element for the alphabetical sort: the text itself, or its description().
template <class T>
std::string descriptionOf(const T& element) {
    const auto& e = deref(element);
    if constexpr (std::is_convertible_v<decltype(e), std::string_view>) {
        return std::string(std::string_view(e));
    } else {
        return std::string(e.description());
    }
}

}  // namespace sort_detail

class SortHelper {
public:
    template <class T>
    static std::vector<T> sortStringsAlphabetically(const std::vector<T>& list) {
        return sort_detail::sorted(list, [](const T& a, const T& b) {
            return sort_detail::compareText(sort_detail::descriptionOf(a), sort_detail::descriptionOf(b));
        });
    }

    // Surname, then first name.
    template <class T>
    static std::vector<T> sortPeopleBySurname(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list, [](const T& a, const T& b) {
            const int c = compareText(surname(a), surname(b));
            return c != 0 ? c : compareText(firstName(a), firstName(b));
        });
    }

    // First name, then surname.
    template <class T>
    static std::vector<T> sortPeopleByFirstname(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list, [](const T& a, const T& b) {
            const int c = compareText(firstName(a), firstName(b));
            return c != 0 ? c : compareText(surname(a), surname(b));
        });
    }

    // Highest reputation (getReputation, a float) first, then surname.
    template <class T>
    static std::vector<T> sortBoxerByReputation(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list, [](const T& a, const T& b) {
            const int c = compareNumber(getReputation(b), getReputation(a));
            return c != 0 ? c : compareText(surname(a), surname(b));
        });
    }

    // Highest reputation (an integer) first, then surname.
    template <class T>
    static std::vector<T> sortStaffByReputation(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list, [](const T& a, const T& b) {
            const int c = compareNumber(reputation(b), reputation(a));
            return c != 0 ? c : compareText(surname(a), surname(b));
        });
    }

    template <class T>
    static std::vector<T> sortAchievementsByType(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list,
                      [](const T& a, const T& b) { return compareNumber(achieveType(a), achieveType(b)); });
    }

    // titleOf(achieveType) gives an achievement's title.
    template <class T, class TitleOf>
    static std::vector<T> sortAchievementsByTitle(const std::vector<T>& list, TitleOf titleOf) {
        using namespace sort_detail;
        return sorted(list, [&](const T& a, const T& b) {
            return compareText(titleOf(achieveType(a)), titleOf(achieveType(b)));
        });
    }

    template <class T>
    static std::vector<T> sortResponseActionsByDisplayName(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(
            list, [](const T& a, const T& b) { return compareText(getTitleString(a), getTitleString(b)); });
    }

    // displayName(key) gives an ability key's display name.
    template <class T, class DisplayName>
    static std::vector<T> sortAbilityKeysByDisplayName(const std::vector<T>& keys, DisplayName displayName) {
        using namespace sort_detail;
        return sorted(keys,
                      [&](const T& a, const T& b) { return compareText(displayName(a), displayName(b)); });
    }

    // Newest first (year, then week, both descending), then opponent.
    template <class T>
    static std::vector<T> sortStatFightHistoryByDate(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list, [](const T& a, const T& b) {
            int c = compareNumber(year(b), year(a));
            if (c == 0) c = compareNumber(weekNo(b), weekNo(a));
            return c != 0 ? c : compareText(opponent(a), opponent(b));
        });
    }

    // Class 0 first, then the name of the right boxer when it won, else of the left one
    // (a draw is filed under the left boxer).
    template <class T>
    static std::vector<T> sortResultsByClassAndName(const std::vector<T>& list) {
        using namespace sort_detail;
        const auto filedName = [](const T& r) -> std::string {
            return winner(r) > 0 ? std::string(getName(right(r))) : std::string(getName(left(r)));
        };
        return sorted(list, [&](const T& a, const T& b) {
            const int c = compareNumber(boxingClass(a), boxingClass(b));
            return c != 0 ? c : compareText(filedName(a), filedName(b));
        });
    }

    template <class T>
    static std::vector<T> sortCountriesByDisplayName(const std::vector<T>& list) {
        using namespace sort_detail;
        return sorted(list, [](const T& a, const T& b) { return compareText(name(a), name(b)); });
    }

    // titleOf(specialType) gives a special's title.
    template <class T, class TitleOf>
    static std::vector<T> sortSpecialsByDisplayName(const std::vector<T>& list, TitleOf titleOf) {
        using namespace sort_detail;
        return sorted(list, [&](const T& a, const T& b) {
            return compareText(titleOf(specialType(a)), titleOf(specialType(b)));
        });
    }

    // Cheapest first, then title.
    template <class T, class TitleOf>
    static std::vector<T> sortSpecialsByMedalCost(const std::vector<T>& list, TitleOf titleOf) {
        using namespace sort_detail;
        return sorted(list, [&](const T& a, const T& b) {
            const int c = compareNumber(medalCost(a), medalCost(b));
            return c != 0 ? c : compareText(titleOf(specialType(a)), titleOf(specialType(b)));
        });
    }
};

}  // namespace velmora
