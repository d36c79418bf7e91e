// Shared test helpers: a temporary documents folder, a captured log, fixture paths.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

// The pass phrase the tests' encrypted stores use (the golden vectors were made with it).
inline const std::string kTestPassPhrase = "VELMORA2026TESTKEY01";

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Points the documents folder at a fresh temporary folder and resets the shared stores
// for the life of the object.
class TempDocuments {
public:
    TempDocuments();
    ~TempDocuments();
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

// Collects logged lines for the life of the object.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    const std::vector<std::string>& lines() const;
    bool contains(const std::string& text) const;

private:
    struct Impl;
    Impl* impl_;
};

std::filesystem::path sourceDir();
std::filesystem::path fixture(const std::string& name);

}  // namespace velmora::test
