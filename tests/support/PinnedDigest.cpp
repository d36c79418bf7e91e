// Pinned digests: compare with, or rewrite, the committed file of a case.
#include "PinnedDigest.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "TestSupport.h"

namespace velmora::test {

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::filesystem::path caseFile(const std::string& name) {
    return fixture("digests") / (name + ".txt");
}

}  // namespace

std::vector<std::string> PinnedDigest::differences() const {
    const auto path = caseFile(case_);
    if (const char* update = std::getenv("VELMORA_UPDATE_DIGESTS"); update && *update) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::trunc);
        for (const auto& [part, hash] : parts_) out << part << ' ' << hex(hash) << '\n';
        return {};
    }
    std::ifstream in(path);
    if (!in)
        return {case_ + ": no pinned digest at " + path.string() + " (run with VELMORA_UPDATE_DIGESTS=1)"};
    std::map<std::string, std::string> pinned;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string part, value;
        if (fields >> part >> value) pinned[part] = value;
    }
    std::vector<std::string> out;
    for (const auto& [part, hash] : parts_) {
        auto it = pinned.find(part);
        if (it == pinned.end())
            out.push_back(case_ + "/" + part + ": not pinned");
        else if (it->second != hex(hash))
            out.push_back(case_ + "/" + part + ": " + hex(hash) + ", pinned " + it->second);
        if (it != pinned.end()) pinned.erase(it);
    }
    for (const auto& [part, value] : pinned)
        out.push_back(case_ + "/" + part + ": pinned but no longer produced");
    return out;
}

}  // namespace velmora::test
