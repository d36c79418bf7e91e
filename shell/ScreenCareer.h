// The career a screen shows and changes, handed to it by whoever makes the screen (the screen
// factory; a presenter for its popup) instead of fetched when needed. The screen holds it for
// as long as it lives, so it never reaches a career that is gone, and a screen made for one
// career never shows or changes another. A screen made before any career exists holds none.
// The screen is also handed the app's career host, through which the few screens that start,
// continue or save a career whole reach the root.
#pragma once
#include <cstdint>
#include <memory>

namespace velmora {

class CareerHost;
class UserBoxer;
class UserManager;

class ScreenCareer {
public:
    void setCareer(std::shared_ptr<UserManager> career) { career_ = std::move(career); }
    const std::shared_ptr<UserManager>& careerHandle() const { return career_; }
    bool hasCareer() const { return career_ != nullptr; }
    void setCareerHost(CareerHost* host) { host_ = host; }
    CareerHost* careerHostHandle() const { return host_; }
    // The app's career host; like career(), asked for without one it stops loudly.
    CareerHost& careerHost() const;
    // Saves the host's career whole, as a save point does; false when there is none to save
    // or the store could not be written.
    bool saveWholeCareer() const;
    // The career; a screen asked for it without one was made where no career was handed
    // over, which is a fault: it stops loudly rather than reach a null career.
    UserManager& career() const;
    // The player's boxer of the career.
    UserBoxer& boxer() const;
    // The boxer's reputation in whole points, as the screens show and compare it.
    int32_t wholeReputation() const { return wholeReputationOf(career()); }
    static int32_t wholeReputationOf(const UserManager& career);

protected:
    ScreenCareer() = default;
    ~ScreenCareer() = default;
    ScreenCareer(const ScreenCareer&) = default;
    ScreenCareer& operator=(const ScreenCareer&) = default;

private:
    std::shared_ptr<UserManager> career_;
    CareerHost* host_ = nullptr;
};

}  // namespace velmora
