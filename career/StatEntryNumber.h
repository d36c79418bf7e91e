// Statistics holding a number: the base and its three kinds (32-bit int, double, money).
// The value is kept as a double or a 64-bit integer by kind, like a boxed number.
#pragma once
#include <cstdint>
#include <variant>

#include "career/StatEntry.h"

namespace velmora {

class StatEntryNumber : public StatEntry {
public:
    using Value = std::variant<int64_t, double>;

    StatEntryNumber() = default;
    StatEntryNumber(std::string title, Value value) : StatEntry(std::move(title)), value_(value) {}

    const Value& value() const { return value_; }
    void setValue(Value value) { value_ = value; }
    int64_t intValue() const;
    double doubleValue() const;

    virtual bool isNegative() const { return false; }
    std::optional<std::string> toValueString() const override;

    const char* archiveClassName() const override { return "StatEntryNumber"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    Value value_ = int64_t{0};
};

class StatEntryInt : public StatEntryNumber {
public:
    using StatEntryNumber::StatEntryNumber;
    int32_t int32Value() const;
    bool isNegative() const override { return intValue() < 0; }
    std::optional<std::string> toValueString() const override;
    const char* archiveClassName() const override { return "StatEntryInt"; }
};

class StatEntryDouble : public StatEntryNumber {
public:
    using StatEntryNumber::StatEntryNumber;
    bool isNegative() const override { return doubleValue() < 0; }
    std::optional<std::string> toValueString() const override;
    const char* archiveClassName() const override { return "StatEntryDouble"; }
};

class StatEntryCurrency : public StatEntryNumber {
public:
    using StatEntryNumber::StatEntryNumber;
    bool isNegative() const override { return intValue() < 0; }
    std::optional<std::string> toValueString() const override;
    const char* archiveClassName() const override { return "StatEntryCurrency"; }
};

}  // namespace velmora
