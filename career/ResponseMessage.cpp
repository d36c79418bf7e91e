// Inbox message with a response button: construction, debug text and archive form.
#include "career/ResponseMessage.h"

#include "career/TextFormat.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"

namespace velmora {

ResponseMessage::ResponseMessage(std::string icon, std::string title, std::string message, int32_t weekNo,
                                 ResponseKey responseKey, std::optional<std::string> responseData)
    : Message(std::move(icon), std::move(title), std::move(message), weekNo),
      responseKey_(responseKey),
      responseData_(std::move(responseData)) {}

std::string ResponseMessage::toString() const {
    return TextFormat::format("Icon[%s] Title[%s] Msg[%s] WeekNo[%d] RespKey[%d] RespData[%s]",
                              icon().c_str(), title().c_str(), message().c_str(), weekNo(),
                              static_cast<int>(responseKey_),
                              responseData_ ? responseData_->c_str() : "(null)");
}

template <class Self, class Io>
void ResponseMessage::serialise(Self& self, Io io) {
    // Keys are stored as 32-bit numbers; a negative one read back stays out of the known range.
    io.int32("ResponseMessage.key", self.responseKey_);
    io.optionalString("ResponseMessage.data", self.responseData_);
}

void ResponseMessage::encodeWithCoder(platform::KeyedArchiver& coder) const {
    Message::encodeWithCoder(coder);
    serialise(*this, platform::ArchiveWriter(coder));
}

void ResponseMessage::initWithCoder(platform::KeyedUnarchiver& coder) {
    Message::initWithCoder(coder);
    serialise(*this, platform::ArchiveReader(coder));
}

}  // namespace velmora
