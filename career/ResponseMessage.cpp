// Inbox message with a response button: construction, debug text and archive form.
#include "career/ResponseMessage.h"

#include "career/TextFormat.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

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

void ResponseMessage::encodeWithCoder(platform::KeyedArchiver& coder) const {
    Message::encodeWithCoder(coder);
    coder.encodeInt32("ResponseMessage.key", static_cast<int32_t>(responseKey_));
    if (responseData_) coder.encodeString("ResponseMessage.data", *responseData_);
}

void ResponseMessage::initWithCoder(platform::KeyedUnarchiver& coder) {
    Message::initWithCoder(coder);
    // Keys are stored as 32-bit numbers; a negative one read back stays out of the known range.
    responseKey_ = static_cast<ResponseKey>(static_cast<uint32_t>(coder.decodeInt32("ResponseMessage.key")));
    if (coder.containsKey("ResponseMessage.data"))
        responseData_ = coder.decodeString("ResponseMessage.data");
    else
        responseData_.reset();
}

}  // namespace velmora
