// One inbox message: icon, title and body texts (already looked up) and the week of the
// year in which it was posted.
#pragma once
#include <cstdint>
#include <string>

#include "platform/archive/Archivable.h"

namespace velmora {

class Message : public platform::Archivable {
public:
    Message() = default;
    Message(std::string icon, std::string title, std::string message, int32_t weekNo);

    const std::string& icon() const { return icon_; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    int32_t weekNo() const { return weekNo_; }

    // Debug text.
    virtual std::string toString() const;

    const char* archiveClassName() const override { return "Message"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    int32_t weekNo_ = 0;
    std::string icon_;
    std::string title_;
    std::string message_;
};

}  // namespace velmora
