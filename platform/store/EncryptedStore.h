// The career store: archived objects kept encrypted in a plain store of their own
// (PlainStore::career(), apart from the options) under their keys.
// Each entry is a keyed archive whose top level holds the object under "storedObject",
// encrypted with AES-256-CBC and PKCS#7 padding; key and IV are the first 32 and the next
// 16 bytes of the SHA-384 digest of the pass phrase. An entry that fails to decrypt or to
// decode, or whose objects' keys are not their classes' (KeyedUnarchiver::keysDamaged), reads
// as absent; finding one keeps the whole file aside before anything is written
// over it, so a damaged or foreign career is never lost to the next save.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/archive/Archivable.h"
#include "platform/store/PlainStore.h"

namespace velmora::platform {

class EncryptedStore {
public:
    // Every career entry's key starts so; entries of an older layout kept them inside the
    // options file, and shared() moves them to the career file.
    static constexpr const char* kCareerKeyPrefix = "UserManager.";
    // The key of the object inside each entry's archive.
    static constexpr const char* kStoredObjectKey = "storedObject";

    // Over PlainStore::career() with the pass phrase from Settings.
    // One per process: the player has one career store.
    static EncryptedStore& shared();
    // Tests: the next shared() re-reads the pass phrase setting (the instance stays, so
    // references stay valid).
    static void resetShared();

    EncryptedStore(PlainStore& store, std::string passPhrase);
    void setPassPhrase(std::string passPhrase);

    // Archives, encrypts and sets the entry, then synchronizes the plain store.
    bool setObject(const std::string& key, const std::shared_ptr<const Archivable>& object);
    // Archives and encrypts every entry, then writes them with one atomic file replace:
    // afterwards the file holds all the new entries or, on failure, all the old ones.
    bool setObjects(const std::map<std::string, std::shared_ptr<const Archivable>>& objects);
    // The same for entries already archived on the caller's thread (the part that must
    // see the live objects); encrypting and writing run on the store writer's thread. The
    // file still changes in one atomic replace. False when the store cannot be written;
    // `written` hears on the writer thread whether the write succeeded, and if not why.
    bool setArchivesLater(std::map<std::string, std::vector<uint8_t>> archives,
                          PlainStore::Written written = {});
    // The decoded object; nullptr when the entry is missing, fails to decrypt or decode, or
    // holds keys its classes do not write or lacks keys they always write.
    ArchivablePtr object(const std::string& key) const;
    template <class T>
    std::shared_ptr<T> objectOf(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(object(key));
    }
    // True when the entry is there, decrypts with this pass phrase and is a well-formed
    // archive holding "storedObject" (so a "Continue" offer is not made on a dead entry).
    bool contains(const std::string& key) const;
    // Removes the entry and synchronizes the plain store.
    void remove(const std::string& key);
    // An entry decoded to something the caller cannot use: keeps the whole file aside (as
    // a damaged file) and starts empty, telling the player once.
    void keepAside();

    // The entry format on its own (used by the store, the benchmark and the fuzz target).
    // encrypt() gives an empty vector only when the cipher cannot run; decrypt() gives
    // nullopt for a length that is not whole blocks or padding that does not check out.
    std::vector<uint8_t> encryptEntry(const std::shared_ptr<const Archivable>& object) const;
    ArchivablePtr decryptEntry(std::vector<uint8_t> entry) const;  // decrypted in place
    static std::vector<uint8_t> encrypt(const std::vector<uint8_t>& plain, const std::string& passPhrase);
    static std::optional<std::vector<uint8_t>> decrypt(const std::vector<uint8_t>& cipher,
                                                       const std::string& passPhrase);

private:
    // Before the first read or write of a loaded file: every career entry must decrypt and
    // hold a well-formed archive, else the file is kept aside.
    void verifyOnce() const;
    static PlistDict encryptArchives(std::map<std::string, std::vector<uint8_t>>& archives,
                                     const std::string& passPhrase);

    PlainStore& store_;
    std::string passPhrase_;
    mutable std::mutex verifyMutex_;
    mutable int verifiedLoad_ = -1;
};

}  // namespace velmora::platform
