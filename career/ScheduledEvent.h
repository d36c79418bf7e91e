// One entry of the event queue: the event type, the weeks still to wait (0 = due) and an
// optional data text for the builders that take one.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/archive/Archivable.h"

namespace velmora {

class ScheduledEvent : public platform::Archivable {
public:
    // Event types run 0 to 51.
    static constexpr int32_t kMaxEventType = 51;
    // What a damaged stored type reads as: no event has it.
    static constexpr uint64_t kUnknownEventType = UINT64_MAX;

    ScheduledEvent() = default;
    ScheduledEvent(uint64_t eventType, int32_t weeks, std::optional<std::string> data = std::nullopt)
        : eventType(eventType), weeks(weeks), data(std::move(data)) {}

    uint64_t eventType = 0;
    int32_t weeks = 0;
    std::optional<std::string> data;

    const char* archiveClassName() const override { return "ScheduledEvent"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();
};

}  // namespace velmora
