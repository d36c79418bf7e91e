// Encrypted store entries over arbitrary bytes: decrypting them directly, and decoding
// them after a valid encryption (so the archive decoder sees the bytes too).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/store/EncryptedStore.h"

using namespace velmora::platform;

namespace {

struct Item : Archivable {
    std::shared_ptr<Item> next;
    const char* archiveClassName() const override { return "FuzzItem"; }
    void encodeWithCoder(KeyedArchiver&) const override {}
    void initWithCoder(KeyedUnarchiver& c) override {
        c.requireKeys(true);  // as a career class's field list reads (a key missing is damage)
        (void)c.decodeInt32("Item.level");
        (void)c.decodeString("Item.name");
        next = c.decodeObjectOf<Item>("Item.next");
    }
};

const std::string kPassPhrase = "FUZZPASSPHRASE000001";

EncryptedStore& store() {
    static PlainStore plain(std::filesystem::temp_directory_path() / "velmora-fuzz-unused.plist");
    static EncryptedStore encrypted(plain, kPassPhrase);
    return encrypted;
}

bool registered = [] {
    ArchiveRegistry::shared().add<Item>("FuzzItem");
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    (void)store().decryptEntry(bytes);
    (void)store().decryptEntry(EncryptedStore::encrypt(bytes, kPassPhrase));
    return 0;
}
