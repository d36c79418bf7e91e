// An inbox message with a button: its response key says which screen the button opens
// (or, for the rating request, that it asks yes or no).
#pragma once
#include <optional>

#include "career/Message.h"

namespace velmora {

enum class ResponseKey : uint64_t {
    Investments = 0,
    Achievements = 1,
    Lifestyle = 2,
    Shop = 3,
    Staff = 4,
    GameShop = 5,
    Abilities = 6,
    NewProFight = 7,
    Training = 8,
    RateGame = 9,
};

class ResponseMessage : public Message {
public:
    ResponseMessage() = default;
    ResponseMessage(std::string icon, std::string title, std::string message, int32_t weekNo,
                    ResponseKey responseKey, std::optional<std::string> responseData = std::nullopt);

    ResponseKey responseKey() const { return responseKey_; }
    const std::optional<std::string>& responseData() const { return responseData_; }

    std::string toString() const override;

    const char* archiveClassName() const override { return "ResponseMessage"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);

    ResponseKey responseKey_ = ResponseKey::Investments;
    std::optional<std::string> responseData_;
};

}  // namespace velmora
