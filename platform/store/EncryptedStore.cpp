// The career store: keyed archives encrypted with AES-256-CBC (OpenSSL), kept as data
// entries of the plain store.
#include "platform/store/EncryptedStore.h"

#include <openssl/evp.h>

#include <array>
#include <limits>
#include <mutex>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace velmora::platform {

namespace {

constexpr const char* kStoredObjectKey = "storedObject";
constexpr size_t kBlock = 16;

struct KeyAndIv {
    std::array<uint8_t, 32> key{};
    std::array<uint8_t, 16> iv{};
};

// Key and IV: the first 32 and the next 16 bytes of SHA-384 of the pass phrase.
KeyAndIv deriveKey(const std::string& passPhrase) {
    std::array<uint8_t, 48> digest{};
    unsigned length = 0;
    EVP_Digest(passPhrase.data(), passPhrase.size(), digest.data(), &length, EVP_sha384(), nullptr);
    KeyAndIv k;
    std::copy(digest.begin(), digest.begin() + 32, k.key.begin());
    std::copy(digest.begin() + 32, digest.end(), k.iv.begin());
    return k;
}

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// One AES-256-CBC pass with PKCS#7 padding, in place (a save encrypts megabytes; a second
// buffer would only add page faults). nullopt when OpenSSL refuses (for decryption: a
// length that is not whole blocks or padding that does not check out).
std::optional<std::vector<uint8_t>> runCipher(std::vector<uint8_t> data, const std::string& passPhrase,
                                              bool encrypt) {
    if (data.size() > static_cast<size_t>(std::numeric_limits<int>::max()) - kBlock) return std::nullopt;
    if (!encrypt && (data.empty() || data.size() % kBlock != 0)) return std::nullopt;
    KeyAndIv k = deriveKey(passPhrase);
    std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;
    auto length = static_cast<int>(data.size());
    data.resize(data.size() + kBlock);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), data.data(), &written, data.data(), length) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), data.data() + written, &last) != 1)
        return std::nullopt;
    data.resize(static_cast<size_t>(written + last));
    return data;
}

std::mutex sharedMutex;
std::unique_ptr<EncryptedStore> sharedStore;
bool sharedStale = false;

}  // namespace

EncryptedStore& EncryptedStore::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedStore) {
        sharedStore = std::make_unique<EncryptedStore>(PlainStore::standard(), Settings::current().storePassPhrase);
    } else if (sharedStale) {
        // Kept in place so references handed out earlier stay valid.
        sharedStore->setPassPhrase(Settings::current().storePassPhrase);
    }
    sharedStale = false;
    PlainStore::standard();  // picks up a reset of the plain store as well
    return *sharedStore;
}

void EncryptedStore::resetShared() {
    std::lock_guard lock(sharedMutex);
    sharedStale = true;
}

EncryptedStore::EncryptedStore(PlainStore& store, std::string passPhrase)
    : store_(store), passPhrase_(std::move(passPhrase)) {}

void EncryptedStore::setPassPhrase(std::string passPhrase) { passPhrase_ = std::move(passPhrase); }

std::vector<uint8_t> EncryptedStore::encrypt(const std::vector<uint8_t>& plain, const std::string& passPhrase) {
    return runCipher(plain, passPhrase, true).value_or(std::vector<uint8_t>());
}

std::optional<std::vector<uint8_t>> EncryptedStore::decrypt(const std::vector<uint8_t>& cipher,
                                                            const std::string& passPhrase) {
    return runCipher(cipher, passPhrase, false);
}

std::vector<uint8_t> EncryptedStore::encryptEntry(const std::shared_ptr<const Archivable>& object) const {
    return runCipher(KeyedArchiver::archive(kStoredObjectKey, object), passPhrase_, true)
        .value_or(std::vector<uint8_t>());
}

ArchivablePtr EncryptedStore::decryptEntry(const std::vector<uint8_t>& entry) const {
    auto plain = decrypt(entry, passPhrase_);
    if (!plain) return nullptr;
    KeyedUnarchiver coder(std::move(*plain));
    return coder.decodeObject(kStoredObjectKey);
}

bool EncryptedStore::setObject(const std::string& key, const std::shared_ptr<const Archivable>& object) {
    return setObjects({{key, object}});
}

bool EncryptedStore::setObjects(const std::map<std::string, std::shared_ptr<const Archivable>>& objects) {
    PlistDict entries;
    for (auto& [key, object] : objects) {
        auto entry = encryptEntry(object);
        if (entry.empty()) {
            logError("Could not encrypt store entry:%s", key.c_str());
            return false;
        }
        entries.emplace(key, PlistValue(std::move(entry)));
    }
    return store_.setAllAndSynchronize(entries);
}

ArchivablePtr EncryptedStore::object(const std::string& key) const {
    auto entry = store_.getData(key);
    if (!entry) return nullptr;
    return decryptEntry(*entry);
}

bool EncryptedStore::contains(const std::string& key) const {
    auto entry = store_.getData(key);
    if (!entry) return false;
    auto plain = decrypt(*entry, passPhrase_);
    if (!plain) return false;
    KeyedUnarchiver coder(std::move(*plain));
    return coder.containsKey(kStoredObjectKey);
}

void EncryptedStore::remove(const std::string& key) {
    if (!store_.contains(key)) return;
    store_.remove(key);
    store_.synchronize();
}

}  // namespace velmora::platform
