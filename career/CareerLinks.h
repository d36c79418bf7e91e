// How the money, inbox, staff, training and statistics components reach the rest of the
// current career: always through the career root at the moment of use, never through a
// stored reference, so a component works on whatever career is current.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class UserFinance;
class UserMessages;
class UserStats;
class UserAchievements;
class UserBoxer;
class UserManager;
class InvestmentHandler;
class EndorsementHandler;
class LifestyleHandler;
class StaffPerson;

class CareerLinks {
public:
    static UserManager& userManager();
    // A weak handle on the current career, and whether a handle still names the current one
    // (false once that career was dropped or replaced by another); neither creates a root.
    static std::weak_ptr<UserManager> currentCareer();
    static bool isCurrentCareer(const std::weak_ptr<UserManager>& career);
    static UserFinance& finance();
    static UserMessages& messages();
    static UserStats& stats();
    static UserAchievements& achievements();
    static UserBoxer& boxer();

    // The week of the year (0 to 51) and the year of the current career.
    static int32_t weekOfYear();
    static int32_t year();
    static bool introInProgress();

    // The catalogues of the current root; nullptr before they are loaded.
    static const InvestmentHandler* investmentHandler();
    static const EndorsementHandler* endorsementHandler();
    static const LifestyleHandler* lifestyleHandler();

    // A staff member's job title text (empty for an unknown kind).
    static std::string jobTitle(const StaffPerson& member);
    // The value mapped through a named balance table of the current root.
    static double lookupGrid(const std::string& table, double value);
};

}  // namespace velmora
