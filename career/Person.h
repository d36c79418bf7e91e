// The base record of every person in the career: running id, fixed random number, names
// and three-letter country code. The id is unique only within one run of the game and is
// never used for identity: people are compared by object.
#pragma once
#include <cstdint>
#include <string>

#include "platform/archive/Archivable.h"

namespace velmora {

class Person : public platform::Archivable {
public:
    // A bare person: no id, no random number, no names. Decoding starts from this.
    Person() = default;

    // Takes the next running id and draws the fixed random number 0..9998.
    void init();

    void setName(const std::string& firstName, const std::string& surname);
    // "First Rest of name": the first word is the first name, the rest the surname.
    void setFromFullName(const std::string& fullName);
    void setCountryCode(const std::string& code) { countryCode_ = code; }

    // "First Surname", or the surname alone without a first name.
    std::string getName() const;
    // "F. Surname" (with the dot) or "FSurname"; the surname alone without a first name.
    std::string getInitialAndSurname(bool withDot) const;

    int32_t uuid() const { return uuid_; }
    int32_t rand() const { return rand_; }
    const std::string& firstName() const { return firstName_; }
    const std::string& surname() const { return surname_; }
    const std::string& countryCode() const { return countryCode_; }

    virtual void debug() const;

    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    void initWithCoder(platform::KeyedUnarchiver& coder) override;

private:
    // The saved fields, each named once: written through an ArchiveWriter, read through an
    // ArchiveReader.
    template <class Self, class Io>
    static void serialise(Self& self, Io io);
    // Brings what a load read back within this class's rules.
    void validate();

    int32_t uuid_ = 0;
    int32_t rand_ = 0;
    std::string firstName_;
    std::string surname_;
    std::string countryCode_;
};

}  // namespace velmora
