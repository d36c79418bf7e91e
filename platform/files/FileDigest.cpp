// File sums through OpenSSL.
#include "platform/files/FileDigest.h"

#include <openssl/evp.h>

#include "platform/files/AtomicFile.h"

namespace velmora::platform {

std::optional<std::string> FileDigest::sha256Hex(const std::filesystem::path& file) {
    // The bundle's files are small (the largest, a font, is under a megabyte), so reading
    // each whole costs less than the sum itself.
    const auto bytes = readFile(file);
    if (!bytes) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes->data(), bytes->size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

}  // namespace velmora::platform
