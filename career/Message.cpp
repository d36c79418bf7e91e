// Inbox message: construction, debug text and archive form.
#include "career/Message.h"

#include "career/TextFormat.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

namespace velmora {

Message::Message(std::string icon, std::string title, std::string message, int32_t weekNo)
    : weekNo_(weekNo), icon_(std::move(icon)), title_(std::move(title)), message_(std::move(message)) {}

std::string Message::toString() const {
    return TextFormat::format("Icon[%s] Title[%s] Msg[%s] weekNo[%d]", icon_.c_str(), title_.c_str(),
                              message_.c_str(), weekNo_);
}

void Message::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString("Message.icon", icon_);
    coder.encodeString("Message.title", title_);
    coder.encodeString("Message.message", message_);
    coder.encodeInt32("Message.weekNo", weekNo_);
}

void Message::initWithCoder(platform::KeyedUnarchiver& coder) {
    icon_ = coder.decodeString("Message.icon");
    title_ = coder.decodeString("Message.title");
    message_ = coder.decodeString("Message.message");
    weekNo_ = coder.decodeInt32("Message.weekNo");
}

}  // namespace velmora
