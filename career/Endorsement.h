// A sponsor of the endorsement catalogue: its brand title and icon.
#pragma once
#include <string>

namespace velmora {

class Endorsement {
public:
    Endorsement(std::string title, std::string icon) : title_(std::move(title)), icon_(std::move(icon)) {}

    const std::string& title() const { return title_; }
    const std::string& icon() const { return icon_; }
    void debug() const;

private:
    std::string title_;
    std::string icon_;
};

}  // namespace velmora
