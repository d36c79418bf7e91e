// The base person: running id, fixed random number, names and country.
#include "career/Person.h"

#include "foundation/GameUUIDFactory.h"
#include "foundation/HelperMaths.h"
#include "platform/archive/ArchiveReader.h"
#include "platform/archive/ArchiveWriter.h"
#include "platform/log/Log.h"

namespace velmora {

void Person::init() {
    uuid_ = GameUUIDFactory::sharedInstance().nextGameUUID();
    rand_ = HelperMaths::randomInt(0, 9999);
    firstName_.clear();
    surname_.clear();
    countryCode_.clear();
}

void Person::setName(const std::string& firstName, const std::string& surname) {
    firstName_ = firstName;
    surname_ = surname;
}

void Person::setFromFullName(const std::string& fullName) {
    size_t blank = fullName.find(' ');
    if (blank == std::string::npos) {
        setName("", fullName);
        return;
    }
    setName(fullName.substr(0, blank), fullName.substr(blank + 1));
}

std::string Person::getName() const {
    return firstName_.empty() ? surname_ : firstName_ + " " + surname_;
}

std::string Person::getInitialAndSurname(bool withDot) const {
    if (firstName_.empty()) return surname_;
    // The first character, not the first byte: a name may begin with a multi-byte letter.
    size_t len = 1;
    unsigned char lead = static_cast<unsigned char>(firstName_[0]);
    if (lead >= 0xF0)
        len = 4;
    else if (lead >= 0xE0)
        len = 3;
    else if (lead >= 0xC0)
        len = 2;
    return firstName_.substr(0, len) + (withDot ? ". " : "") + surname_;
}

void Person::debug() const {
    platform::logLine("------------------");
    platform::logLine("_countryCode                  :%s", countryCode_.c_str());
    platform::logLine("_firstName                    :%s", firstName_.c_str());
    platform::logLine("_surname                      :%s", surname_.c_str());
    platform::logLine("_uuid                         :%d", uuid_);
    platform::logLine("_rand                         :%d", rand_);
    platform::logLine("------------------");
}

template <class Self, class Io>
void Person::serialise(Self& self, Io io) {
    io.string("_countryCode", self.countryCode_);
    io.string("_firstName", self.firstName_);
    io.string("_surname", self.surname_);
    io.int32("_uuid", self.uuid_);
    io.int32("_rand", self.rand_);
}

void Person::encodeWithCoder(platform::KeyedArchiver& coder) const {
    serialise(*this, platform::ArchiveWriter(coder));
}

void Person::initWithCoder(platform::KeyedUnarchiver& coder) {
    serialise(*this, platform::ArchiveReader(coder));
    validate();
}

// The ladder rewards index by this number: keep it within its drawn range.
void Person::validate() {
    if (rand_ < 0 || rand_ >= 9999) rand_ = 0;
}

}  // namespace velmora
