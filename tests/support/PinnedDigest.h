// Digests of seeded runs pinned to committed files, so a change that silently alters every
// bout or career is caught, and the failure says which part moved. A case's file is
// tests/fixtures/digests/<case>.txt, one line a part: "<part> <16 hex digits>". Run the test
// with VELMORA_UPDATE_DIGESTS=1 to write the files anew (docs/digests.md).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::test {

uint64_t fnv1a64(std::string_view bytes);

class PinnedDigest {
public:
    explicit PinnedDigest(std::string caseName) : case_(std::move(caseName)) {}
    void add(const std::string& part, std::string_view bytes) { parts_.emplace_back(part, fnv1a64(bytes)); }
    // One line per difference from the committed file (none when equal); with
    // VELMORA_UPDATE_DIGESTS set, writes the file and reports nothing.
    std::vector<std::string> differences() const;

private:
    std::string case_;
    std::vector<std::pair<std::string, uint64_t>> parts_;
};

}  // namespace velmora::test
