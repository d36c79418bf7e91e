// One country: display name, three-letter code (also its flag image and names folder) and
// region number.
#pragma once
#include <cstdint>
#include <string>

namespace velmora {

class Country {
public:
    Country(std::string code, std::string name, uint64_t continent)
        : name_(std::move(name)), code_(std::move(code)), continent_(continent) {}

    const std::string& name() const { return name_; }
    const std::string& code() const { return code_; }
    uint64_t continent() const { return continent_; }

private:
    std::string name_;
    std::string code_;
    uint64_t continent_;
};

}  // namespace velmora
