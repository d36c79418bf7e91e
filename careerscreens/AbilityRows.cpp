// The abilities in their groups.
#include "careerscreens/AbilityRows.h"

#include "career/BoxingAbilities.h"

namespace velmora {

// Defines the ability groups once and flattens them into the row list the screens show. groups()
// fixes the order, and rowKeys() puts each group's header key in front of its abilities, so
// headers and abilities share one list of strings. headerGroup() is the way back: it tells a
// screen whether a row key is a header and of which group.
const std::vector<AbilityRows::Group>& AbilityRows::groups() {
    static const std::vector<Group> list = {
        {"NON_ABILITY_HEADER_DEFENSE", "Punch_DefenceTitle", "StaffDefense",
         &BoxingAbilities::listOfDefenseAbilityKeys},
        {"NON_ABILITY_HEADER_ENERGY", "Punch_EnergyTitle", "StaffFitness",
         &BoxingAbilities::listOfEnergyAbilityKeys},
        {"NON_ABILITY_HEADER_JAB", "Punch_JabTitle", "GloveSingle", &BoxingAbilities::listOfJabAbilityKeys},
        {"NON_ABILITY_HEADER_CROSS", "Punch_CrossTitle", "GloveSingle",
         &BoxingAbilities::listOfCrossAbilityKeys},
        {"NON_ABILITY_HEADER_HOOK", "Punch_HookTitle", "GloveSingle",
         &BoxingAbilities::listOfHookAbilityKeys},
        {"NON_ABILITY_HEADER_UPPERCUT", "Punch_UppercutTitle", "GloveSingle",
         &BoxingAbilities::listOfUppercutAbilityKeys},
        {"NON_ABILITY_HEADER_HAYMAKER", "Punch_HaymakerTitle", "GloveSingle",
         &BoxingAbilities::listOfHaymakerAbilityKeys}};
    return list;
}

std::vector<std::string> AbilityRows::rowKeys() {
    std::vector<std::string> keys;
    for (const Group& group : groups()) {
        keys.emplace_back(group.headerKey);
        // Passing true asks for the sorted list; it is called afresh each time, so the rows follow
        // the list function's current answer.
        const std::vector<std::string> abilities = group.keys(true);
        keys.insert(keys.end(), abilities.begin(), abilities.end());
    }
    return keys;
}

const AbilityRows::Group* AbilityRows::headerGroup(const std::string& rowKey) {
    // Compares the text, not the pointer, so a key copied into a string still matches.
    for (const Group& group : groups())
        if (rowKey == group.headerKey) return &group;
    return nullptr;
}

}  // namespace velmora
