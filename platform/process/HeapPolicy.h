// How the process's heap hands memory back to the system. Pictures are decoded on the
// background pool and freed on the main thread once they are textures; a career is decoded
// whole at launch only to be checked. With glibc's defaults both stay resident after they are
// freed: each thread allocates from a heap of its own, and the size at which a block is mapped
// on its own (and unmapped when freed) rises with every such block freed, so later pictures
// come from a heap that never shrinks.
#pragma once

namespace velmora::platform {

class HeapPolicy {
public:
    // Once at start: blocks of a picture's size and over are mapped on
    // their own, so freeing one gives its memory back at once.
    static void install();
    // Gives the free pages of every thread's heap back (after a large transient piece of work
    // on a background thread). Takes a few milliseconds: never on the main thread in a frame.
    static void giveBackFreed();
};

}  // namespace velmora::platform
