// How the events reach the running career: every call goes through the career root at the
// moment of use, so an effect, a builder or an answer's block always works on the career
// that is current, never on one that was dropped.
#pragma once
#include <cstdint>

namespace velmora {

class UserManager;
class UserBoxer;
class UserTraining;
class UserFinance;
class UserInvestments;
class UserEndorsements;
class UserSeason;
class UserEvents;

class EventCareer {
public:
    static UserManager& manager();
    static UserBoxer& boxer();
    static UserTraining& training();
    static UserFinance& finance();
    static UserInvestments& investments();
    static UserEndorsements& endorsements();
    static UserSeason& season();
    static UserEvents& events();

    // The player's reputation, 0 to 99.
    static float reputation();
    // The weekly wage the balance tables give at the player's reputation, cut to a whole number.
    static int32_t playerWage();
    static int64_t balance();
    static int32_t weekOfYear();
    // One full weekly tick of the career.
    static void processWeek();
};

}  // namespace velmora
