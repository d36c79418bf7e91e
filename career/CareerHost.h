// Holds the current career root. The app owns one host for as long as it runs and hands it to
// the screens; a test or a tool owns one for as long as it runs. Dropping the host tidies up
// and drops its career, so nothing of one career outlives its owner into the next.
#pragma once
#include <memory>

namespace velmora {

class DataManager;
class GameFactory;
class UserManager;

class CareerHost {
public:
    CareerHost();
    ~CareerHost();
    CareerHost(const CareerHost&) = delete;
    CareerHost& operator=(const CareerHost&) = delete;

    // The root, built on first use.
    GameFactory& root();
    bool hasRoot() const { return root_ != nullptr; }
    // Tidies up every manager and drops the root; nothing is saved. No root: nothing.
    void close();

    // The current career; null before a root is built.
    std::shared_ptr<UserManager> career() const;
    // The career and the staff pool of the root (built on first use).
    UserManager& userManager();
    DataManager& dataManager();

private:
    std::unique_ptr<GameFactory> root_;
};

}  // namespace velmora
