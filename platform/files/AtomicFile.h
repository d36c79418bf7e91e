// Whole-file reads and crash-safe writes (temporary file in the same folder, fsync, rename).
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::platform {

using Bytes = std::vector<uint8_t>;

std::optional<Bytes> readFile(const std::filesystem::path& path);
std::optional<std::string> readTextFile(const std::filesystem::path& path);
// After a true return the file holds exactly `data`; after a crash at any point it holds
// the old contents or the new, never a mix. `mode` sets the permission bits (e.g. 0600).
// After a false return errno says why (ENOSPC for a full disk).
bool writeFileAtomically(const std::filesystem::path& path, const void* data, size_t size,
                         unsigned mode = 0644);
inline bool writeFileAtomically(const std::filesystem::path& path, const Bytes& data, unsigned mode = 0644) {
    return writeFileAtomically(path, data.data(), data.size(), mode);
}
inline bool writeFileAtomically(const std::filesystem::path& path, const std::string& data,
                                unsigned mode = 0644) {
    return writeFileAtomically(path, data.data(), data.size(), mode);
}

// The moments of an atomic write a crash test stops a writer at: the new contents are in
// the temporary file, or it has just replaced the file.
enum class AtomicWriteStep { TemporaryWritten, Replaced };
// Called at each of those moments on the writing thread; nullptr (the default) for none.
void setAtomicWriteObserver(void (*observer)(AtomicWriteStep step));

// Why no file can be written in `folder` (the errno's words: "Permission denied", "Not a
// directory"), or nullopt when one can; found by making a temporary file there and removing
// it, so a read-only disk or a folder of another account are found as a save would.
std::optional<std::string> whyNothingCanBeWrittenIn(const std::filesystem::path& folder);

// Removes the temporary files (".<name>.XXXXXX") that writers killed mid-write left in
// `folder`; call at start, before anything is written there. Returns how many went.
int removeAtomicWriteLeftovers(const std::filesystem::path& folder);

}  // namespace velmora::platform
