// The shared vocabulary of the event builders: the career's reputation and wage, the two
// roundings, money texts, shuffled key lists, answers and follow-up blocks.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/Event.h"
#include "events/EventResponse.h"

namespace velmora {

class UserManager;

class EventKit {
public:
    using Actions = std::vector<ResponseAction>;
    using Answer = std::shared_ptr<EventResponse>;

    // The career's reputation 0 to 99, and cut to a whole number.
    static float rep(const UserManager& career);
    static int32_t repInt(const UserManager& career);
    // The player wage W the balance tables give at the career's reputation, cut to a whole number.
    static int32_t wage(const UserManager& career);
    static int64_t balance(const UserManager& career);

    // Cut to two significant digits (12,345 gives 12,000).
    static int64_t r2(int64_t amount);
    // Rounded to the money step of its size.
    static int32_t roundMoney(int64_t amount);
    // x mapped (clamped) from inLo..inHi onto outLo..outHi, cut toward zero.
    static int32_t mapCut(float x, float inLo, float inHi, float outLo, float outHi);
    // The career's whole reputation mapped from 0..99 onto lo..hi, cut and money-rounded.
    static int32_t repMappedMoney(const UserManager& career, float lo, float hi);

    static std::string money(int64_t amount);
    static std::string shortMoney(int64_t amount);
    static std::string number(int64_t value);
    // An ability key's name with its group ("Jab: Speed").
    static std::string abilityName(const std::string& key);

    // The career's boxer's ability keys, and a shuffled copy of any key list.
    static std::vector<std::string> allKeys(const UserManager& career);
    static std::vector<std::string> shuffled(std::vector<std::string> keys);

    // Ability shards: counts[i] to keys[i] for as many pairs as both lists hold.
    static Actions shards(const std::vector<std::string>& keys, const std::vector<int32_t>& counts);
    static Actions joined(Actions first, const Actions& second);

    // A block that queues a follow-up in the career answering (never dropped, never once-only).
    static EventResponse::Block followUp(uint64_t eventType, int32_t weeks,
                                         std::optional<std::string> data = std::nullopt);

    static Answer answer(std::string icon, std::string preText, std::string postText, Actions actions = {},
                         EventResponse::Block block = {});
    static std::shared_ptr<Event> event(uint64_t eventType, bool validateCost, std::string text,
                                        std::vector<Answer> answers);
};

}  // namespace velmora
