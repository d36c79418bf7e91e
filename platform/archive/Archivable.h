// Objects that can be written into and read from a keyed archive.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace velmora::platform {

class KeyedArchiver;
class KeyedUnarchiver;

class Archivable {
public:
    virtual ~Archivable() = default;
    // The registered class name written with the object ("UserBoxer").
    virtual const char* archiveClassName() const = 0;
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    // Called on a default-constructed instance; missing keys read as their defaults.
    virtual void initWithCoder(KeyedUnarchiver& coder) = 0;
};

using ArchivablePtr = std::shared_ptr<Archivable>;

// The classes a decoder may create, by name. Registering twice replaces the factory.
class ArchiveRegistry {
public:
    using Factory = std::function<ArchivablePtr()>;
    // One per process: each saved class is registered once.
    static ArchiveRegistry& shared();
    void add(const std::string& className, Factory factory);
    template <class T>
    void add(const std::string& className) {
        add(className, [] { return std::make_shared<T>(); });
    }
    ArchivablePtr create(const std::string& className) const;
    // The factory for `className`, or an empty function when it is not registered.
    Factory factory(const std::string& className) const;
    bool contains(const std::string& className) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    ArchiveRegistry();
};

}  // namespace velmora::platform
