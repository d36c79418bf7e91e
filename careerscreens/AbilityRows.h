// The boxer's abilities as the screens list them: seven groups (defence, energy, then the
// five punches), each a header row followed by its abilities sorted by display name.
#pragma once
#include <string>
#include <vector>

namespace velmora {

class AbilityRows {
public:
    struct Group {
        const char* headerKey;  // the row key of the group's header ("NON_ABILITY_HEADER_JAB")
        const char* textKey;    // its title text
        const char* image;      // its icon
        std::vector<std::string> (*keys)(bool sorted);
    };

    static const std::vector<Group>& groups();
    // Every group's header key followed by its ability keys: 39 rows.
    static std::vector<std::string> rowKeys();
    // The group whose header row this is; nullptr for an ability or any other row.
    static const Group* headerGroup(const std::string& rowKey);
};

}  // namespace velmora
