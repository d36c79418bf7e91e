// Keyed archive decoder over arbitrary bytes, with two registered classes that read every
// kind of field (objects of the right and the wrong class, arrays, dictionaries), and the
// check of every decoded object's keys against what its class read.
#include <cstddef>
#include <cstdint>

#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

using namespace velmora::platform;

namespace {

struct Leaf : Archivable {
    const char* archiveClassName() const override { return "FuzzLeaf"; }
    void encodeWithCoder(KeyedArchiver&) const override {}
    void initWithCoder(KeyedUnarchiver& c) override {
        c.requireKeys(true);  // the leaf's keys are required, the node's are not
        (void)c.decodeInt32("i32");
        (void)c.decodeFloat("f");
        (void)c.decodeString("s");
        (void)c.decodeData("data");
    }
};

struct Node : Archivable {
    std::vector<std::shared_ptr<Node>> children;
    std::shared_ptr<Leaf> leaf;
    ArchivablePtr any;
    const char* archiveClassName() const override { return "FuzzNode"; }
    void encodeWithCoder(KeyedArchiver&) const override {}
    void initWithCoder(KeyedUnarchiver& c) override {
        (void)c.decodeInt64("i64");
        (void)c.decodeDouble("d");
        (void)c.decodeBool("b");
        (void)c.containsKey("maybe");
        leaf = c.decodeObjectOf<Leaf>("leaf");
        any = c.decodeObject("any");
        children = c.decodeObjectArrayOf<Node>("children");
        auto byName = c.decodeObjectDictionary("byName");
        (void)c.decodeInt64Array("ints");
        (void)c.decodeDoubleArray("doubles");
        (void)c.decodeStringArray("strings");
        for (auto& [name, object] : byName) (void)name, (void)object;
    }
};

bool registered = [] {
    ArchiveRegistry::shared().add<Leaf>("FuzzLeaf");
    ArchiveRegistry::shared().add<Node>("FuzzNode");
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KeyedUnarchiver coder(std::vector<uint8_t>(data, data + size));
    if (!coder.valid()) return 0;
    (void)coder.decodeObject("root");
    (void)coder.decodeObjectArray("list");
    (void)coder.decodeString("s");
    (void)coder.decodeInt32("i32");
    (void)coder.keysDamaged();
    return 0;
}
