// The traditional zip cipher: three keys stirred by each plain byte through CRC-32.
#include "platform/files/ZipCrypto.h"

#include <random>

namespace velmora::platform {

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

}  // namespace

uint32_t ZipCrypto::crcStep(uint32_t crc, uint8_t byte) {
    return kCrcTable[(crc ^ byte) & 0xffu] ^ (crc >> 8);
}

ZipCrypto::ZipCrypto(const std::string& password) : keys_{0x12345678u, 0x23456789u, 0x34567890u} {
    for (char c : password) update(static_cast<uint8_t>(c));
}

void ZipCrypto::update(uint8_t plain) {
    keys_[0] = crcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xffu)) * 134775813u + 1u;
    keys_[2] = crcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

uint8_t ZipCrypto::keyStream() const {
    uint32_t temp = (keys_[2] & 0xffffu) | 2u;
    return static_cast<uint8_t>((temp * (temp ^ 1u)) >> 8);
}

void ZipCrypto::encrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        uint8_t plain = data[i];
        data[i] = plain ^ keyStream();
        update(plain);
    }
}

void ZipCrypto::decrypt(uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        data[i] ^= keyStream();
        update(data[i]);
    }
}

std::array<uint8_t, ZipCrypto::kHeaderSize> ZipCrypto::makeHeader(uint8_t checkByte) {
    std::array<uint8_t, kHeaderSize> header{};
    std::random_device device;
    for (size_t i = 0; i + 1 < kHeaderSize; ++i) header[i] = static_cast<uint8_t>(device());
    header[kHeaderSize - 1] = checkByte;
    encrypt(header.data(), header.size());
    return header;
}

bool ZipCrypto::openHeader(std::array<uint8_t, kHeaderSize>& header, uint8_t checkByte) {
    decrypt(header.data(), header.size());
    return header[kHeaderSize - 1] == checkByte;
}

}  // namespace velmora::platform
