// Inbox message: construction, debug text and archive form.
#include "career/Message.h"

#include "career/TextFormat.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

Message::Message(std::string icon, std::string title, std::string message, int32_t weekNo)
    : weekNo_(weekNo), icon_(std::move(icon)), title_(std::move(title)), message_(std::move(message)) {}

std::string Message::toString() const {
    return TextFormat::format("Icon[%s] Title[%s] Msg[%s] weekNo[%d]", icon_.c_str(), title_.c_str(),
                              message_.c_str(), weekNo_);
}

template <class Self, class Io>
void Message::serialise(Self& self, Io io) {
    io.string("Message.icon", self.icon_);
    io.string("Message.title", self.title_);
    io.string("Message.message", self.message_);
    io.int32("Message.weekNo", self.weekNo_);
}

void Message::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void Message::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
