// Fuzz target: the cross-promotion list and the picture header reader. Any bytes parse
// without fault; every entry kept comes from a line of exactly four fields that neither
// begins with "//" nor names the own store identifier, and a pick is one of the entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/RemoteAdFactory.h"
#include "shell/RemoteAdImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte chooses how much of what follows is the own store identifier.
    const size_t idLength = size == 0 ? 0 : std::min<size_t>(data[0] % 8, size - 1);
    const std::string ownId(bytes.substr(size == 0 ? 0 : 1, idLength));
    const std::string_view text = bytes.substr(std::min(size, 1 + idLength));

    const auto list = velmora::RemoteAdFactory::parseAdListing(text, ownId);
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    if (list.size() > lines) std::abort();
    for (const auto& entry : list) {
        const std::string& image = entry->urlImage();
        const std::string& store = entry->urlAppStore();
        for (const std::string* field : {&image, &store}) {
            if (field->find_first_of(";\n") != std::string::npos) std::abort();
            if (!ownId.empty() && field->find(ownId) != std::string::npos) std::abort();
        }
        if (image.rfind("//", 0) == 0) std::abort();
        if (entry->isComingSoon() != store.empty()) std::abort();
    }
    if (!list.empty()) {
        const auto picked = velmora::RemoteAdFactory::pickRandomWeighted(list);
        if (std::find(list.begin(), list.end(), picked) == list.end()) std::abort();
    }
    (void)velmora::RemoteAdFactory::storeIdFromUrl(std::string(text));

    const auto image = velmora::RemoteAdImage::decode("fuzz", std::string(bytes));
    if (image && (image->size().width < 1 || image->size().height < 1 ||
                  image->size().width > velmora::RemoteAdImage::kMaxSide ||
                  image->size().height > velmora::RemoteAdImage::kMaxSide)) {
        std::abort();
    }
    return 0;
}
