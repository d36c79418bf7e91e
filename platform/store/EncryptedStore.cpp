// The career store: keyed archives encrypted with AES-256-CBC (OpenSSL), kept as data
// entries of the career's own plain store.
#include "platform/store/EncryptedStore.h"

#include <openssl/evp.h>

#include <array>
#include <limits>
#include <mutex>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/StoreWriter.h"

namespace velmora::platform {

namespace {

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
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data(),
                                  encrypt ? 1 : 0) != 1)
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

std::mutex encryptedStoreMutex;
std::unique_ptr<EncryptedStore> encryptedStore;
bool encryptedStoreStale = false;

bool isCareerKey(const std::string& key) {
    return key.rfind(EncryptedStore::kCareerKeyPrefix, 0) == 0;
}

// A career saved by the older layout sits inside the options file. It is written to the
// career file first and only then dropped from the options, so a crash in between leaves
// two copies, never none; a career file that already holds a career wins.
void moveCareerOutOfOptions(PlainStore& options, PlainStore& career) {
    // Copied under the options' lock: the launch's check runs this on the background pool
    // while the main thread changes options.
    const PlistDict legacy = options.entriesStartingWith(EncryptedStore::kCareerKeyPrefix);
    if (legacy.empty() || !career.isWritable()) return;
    if (career.empty()) {
        if (!career.setAllAndSynchronize(legacy)) {
            logWarning("Could not move the career out of the options file; it stays there");
            return;
        }
        logInfo("Career moved from the options file to %s", career.file().c_str());
    }
    for (auto& entry : legacy) options.remove(entry.first);
    options.synchronize();
}

}  // namespace

EncryptedStore& EncryptedStore::shared() {
    std::lock_guard lock(encryptedStoreMutex);
    if (!encryptedStore) {
        encryptedStore =
            std::make_unique<EncryptedStore>(PlainStore::career(), Settings::current().storePassPhrase);
    } else if (encryptedStoreStale) {
        // Kept in place so references handed out earlier stay valid.
        encryptedStore->setPassPhrase(Settings::current().storePassPhrase);
    }
    encryptedStoreStale = false;
    // Picks up a reset of the plain stores as well.
    moveCareerOutOfOptions(PlainStore::standard(), PlainStore::career());
    return *encryptedStore;
}

void EncryptedStore::resetShared() {
    std::lock_guard lock(encryptedStoreMutex);
    encryptedStoreStale = true;
}

EncryptedStore::EncryptedStore(PlainStore& store, std::string passPhrase)
    : store_(store), passPhrase_(std::move(passPhrase)) {}

void EncryptedStore::setPassPhrase(std::string passPhrase) {
    std::lock_guard lock(verifyMutex_);
    if (passPhrase == passPhrase_) return;
    passPhrase_ = std::move(passPhrase);
    verifiedLoad_ = -1;
}

void EncryptedStore::verifyOnce() const {
    std::lock_guard lock(verifyMutex_);
    if (verifiedLoad_ == store_.loadCount()) return;
    StoreWriter::shared().flush();  // the entries are read here, not changed by a save
    verifiedLoad_ = store_.loadCount();
    size_t opened = 0, failed = 0;
    for (auto& [key, value] : store_.all()) {
        if (!isCareerKey(key)) continue;
        const PlistData* entry = value.get<PlistData>();
        auto plain = entry ? decrypt(*entry, passPhrase_) : std::nullopt;
        if (plain && KeyedUnarchiver(std::move(*plain)).containsKey(kStoredObjectKey)) {
            ++opened;
            continue;
        }
        logWarning("Career entry %s does not decrypt or decode", key.c_str());
        ++failed;
    }
    if (failed == 0) return;
    // Damage spoils some entries; a file none of whose entries opens was written with another
    // pass phrase, and the player is told how to get it back.
    logWarning("Keeping the career file aside: %zu of %zu entries do not open", failed, opened + failed);
    store_.keepAside(opened == 0 ? StoreNotice::Kind::KeptAsideOtherPassPhrase
                                 : StoreNotice::Kind::KeptAside);
    verifiedLoad_ = store_.loadCount();
}

void EncryptedStore::keepAside() {
    std::lock_guard lock(verifyMutex_);
    store_.keepAside();
    verifiedLoad_ = store_.loadCount();
}

std::vector<uint8_t> EncryptedStore::encrypt(const std::vector<uint8_t>& plain,
                                             const std::string& passPhrase) {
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

ArchivablePtr EncryptedStore::decryptEntry(std::vector<uint8_t> entry) const {
    auto plain = runCipher(std::move(entry), passPhrase_, false);
    if (!plain) return nullptr;
    KeyedUnarchiver coder(std::move(*plain));
    ArchivablePtr object = coder.decodeObject(kStoredObjectKey);
    // A key no class of ours writes, or one a class always writes gone missing, is damage
    // as sure as a broken layout: read on, the entry would load with values lost.
    if (object && coder.keysDamaged()) {
        logWarning("A career entry holds keys its classes do not write, or lacks keys they always write");
        return nullptr;
    }
    return object;
}

bool EncryptedStore::setObject(const std::string& key, const std::shared_ptr<const Archivable>& object) {
    return setObjects({{key, object}});
}

bool EncryptedStore::setObjects(const std::map<std::string, std::shared_ptr<const Archivable>>& objects) {
    verifyOnce();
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

PlistDict EncryptedStore::encryptArchives(std::map<std::string, std::vector<uint8_t>>& archives,
                                          const std::string& passPhrase) {
    PlistDict entries;
    for (auto& [key, archive] : archives) {
        auto entry = runCipher(std::move(archive), passPhrase, true);
        if (!entry) {
            logError("Could not encrypt store entry:%s", key.c_str());
            return {};
        }
        entries.emplace(key, PlistValue(std::move(*entry)));
    }
    return entries;
}

bool EncryptedStore::setArchivesLater(std::map<std::string, std::vector<uint8_t>> archives,
                                      PlainStore::Written written) {
    verifyOnce();
    if (!store_.isWritable()) return false;
    auto shared = std::make_shared<std::map<std::string, std::vector<uint8_t>>>(std::move(archives));
    auto encrypted = std::make_shared<bool>(false);
    store_.setAllLater(
        [shared, encrypted, passPhrase = passPhrase_]() -> std::optional<PlistDict> {
            PlistDict entries = encryptArchives(*shared, passPhrase);
            if (entries.empty()) return std::nullopt;
            *encrypted = true;
            return entries;
        },
        [encrypted, written = std::move(written)](bool ok, const std::string& why) {
            if (!written) return;
            if (ok && !*encrypted)
                written(false, "the career could not be encrypted");
            else
                written(ok, why);
        });
    return true;
}

ArchivablePtr EncryptedStore::object(const std::string& key) const {
    StoreWriter::shared().flush();  // a save still on its way is what the player expects
    verifyOnce();
    auto entry = store_.getData(key);
    if (!entry) return nullptr;
    return decryptEntry(std::move(*entry));
}

bool EncryptedStore::contains(const std::string& key) const {
    StoreWriter::shared().flush();
    verifyOnce();
    auto entry = store_.getData(key);
    if (!entry) return false;
    auto plain = runCipher(std::move(*entry), passPhrase_, false);
    if (!plain) return false;
    KeyedUnarchiver coder(std::move(*plain));
    return coder.containsKey(kStoredObjectKey);
}

void EncryptedStore::remove(const std::string& key) {
    verifyOnce();
    if (!store_.contains(key)) return;
    store_.remove(key);
    store_.synchronize();
}

}  // namespace velmora::platform
