// A named career statistic; the number kinds (int, double, money) derive from it.
#pragma once
#include <optional>
#include <string>

#include "platform/archive/Archivable.h"

namespace velmora {

class StatEntry : public platform::Archivable {
public:
    StatEntry() = default;
    explicit StatEntry(std::string title) : title_(std::move(title)) {}

    // The statistic's STATS_* key.
    const std::string& title() const { return title_; }
    // The value as shown; none for the bare entry.
    virtual std::optional<std::string> toValueString() const { return std::nullopt; }

    const char* archiveClassName() const override { return "StatEntry"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    std::string title_;
};

}  // namespace velmora
