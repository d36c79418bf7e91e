// Makes a test fail when it logs a warning or an error it did not declare, so a fault that
// only shows on the console is not missed. A test program opts in with
// VELMORA_FAIL_ON_UNEXPECTED_LOG() in one of its files (at namespace scope); a test declares
// a line it expects with an ExpectedLog for as long as the line may come. Lines read
// through a CapturedLog are the test's own business and are not judged.
#pragma once
#include <memory>
#include <string>

#include "platform/log/Log.h"

namespace velmora::test {

struct ExpectedLine;  // what the guard matches lines against

// Installs the check for every test of the program; returns true (for a static initialiser).
bool installLogGuard();

// Declares that a line of `level` containing `text` is to be logged during its life; the
// test fails when none was, or when the program has not opted in to the check.
class ExpectedLog {
public:
    ExpectedLog(platform::LogLevel level, std::string text);
    ~ExpectedLog();
    ExpectedLog(const ExpectedLog&) = delete;
    ExpectedLog& operator=(const ExpectedLog&) = delete;
    // How many lines it took so far.
    int seen() const;

private:
    std::shared_ptr<ExpectedLine> impl_;
};

}  // namespace velmora::test

#define VELMORA_FAIL_ON_UNEXPECTED_LOG() \
    [[maybe_unused]] static const bool velmoraLogGuardInstalled = ::velmora::test::installLogGuard()
