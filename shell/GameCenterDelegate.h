// The role that would present the leaderboard service's sign-in screen. The game passes no
// presenter (the sign-in never shows a screen), and the local leaderboard never asks for one.
#pragma once
#include <string>

namespace velmora {

// What the service hands over when it wants the player to sign in.
struct GameCenterLoginScreen {
    std::string service;
};

class GameCenterDelegate {
public:
    virtual ~GameCenterDelegate() = default;
    virtual void gcShowLogin(const GameCenterLoginScreen& login) = 0;
};

}  // namespace velmora
