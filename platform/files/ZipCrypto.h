// The traditional zip cipher ("ZipCrypto"). The system's minizip 1.1 reads its CRC table
// with the wrong element size on 64-bit Linux, which breaks its own encryption both ways,
// so ZipArchive encrypts and decrypts entries itself and hands minizip raw bytes.
// The cipher is weak by design; it keeps casual eyes out and nothing more.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::platform {

class ZipCrypto {
public:
    static constexpr size_t kHeaderSize = 12;

    // Keys set from the password, ready for the header.
    explicit ZipCrypto(const std::string& password);

    void encrypt(uint8_t* data, size_t size);
    void decrypt(uint8_t* data, size_t size);

    // The encrypted 12-byte header that opens an entry: eleven random bytes and the check
    // byte (the high byte of the entry's CRC, or of its DOS time when sizes follow the data).
    std::array<uint8_t, kHeaderSize> makeHeader(uint8_t checkByte);
    // Decrypts a header in place; true when its check byte matches (a wrong password passes
    // this one time in 256, and is then caught by the CRC).
    bool openHeader(std::array<uint8_t, kHeaderSize>& header, uint8_t checkByte);

    // The raw CRC-32 step the cipher's keys use (no pre- or post-inversion).
    static uint32_t crcStep(uint32_t crc, uint8_t byte);

private:
    uint32_t keys_[3];
    void update(uint8_t plain);
    uint8_t keyStream() const;
};

}  // namespace velmora::platform
