// The career store: archived objects kept encrypted in the plain store under their keys.
// Each entry is a keyed archive whose top level holds the object under "storedObject",
// encrypted with AES-256-CBC and PKCS#7 padding; key and IV are the first 32 and the next
// 16 bytes of the SHA-384 digest of the pass phrase. An entry that fails to decrypt or to
// decode reads as absent.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/archive/Archivable.h"
#include "platform/store/PlainStore.h"

namespace velmora::platform {

class EncryptedStore {
public:
    // Over PlainStore::standard() with the pass phrase from Settings.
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
    // The decoded object; nullptr when the entry is missing or fails to decrypt or decode.
    ArchivablePtr object(const std::string& key) const;
    template <class T> std::shared_ptr<T> objectOf(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(object(key));
    }
    // True when the entry is there, decrypts with this pass phrase and is a well-formed
    // archive holding "storedObject" (so a "Continue" offer is not made on a dead entry).
    bool contains(const std::string& key) const;
    // Removes the entry and synchronizes the plain store.
    void remove(const std::string& key);

    // The entry format on its own (used by the store, the benchmark and the fuzz target).
    // encrypt() gives an empty vector only when the cipher cannot run; decrypt() gives
    // nullopt for a length that is not whole blocks or padding that does not check out.
    std::vector<uint8_t> encryptEntry(const std::shared_ptr<const Archivable>& object) const;
    ArchivablePtr decryptEntry(const std::vector<uint8_t>& entry) const;
    static std::vector<uint8_t> encrypt(const std::vector<uint8_t>& plain, const std::string& passPhrase);
    static std::optional<std::vector<uint8_t>> decrypt(const std::vector<uint8_t>& cipher,
                                                       const std::string& passPhrase);

private:
    PlainStore& store_;
    std::string passPhrase_;
};

}  // namespace velmora::platform
