// Loads every scene of the game's storyboards the way the game would (through the controller
// registry, so registered controllers bind their outlets and actions) and collects every
// problem: unreadable files, scenes in two storyboards, unknown types and properties, bad
// values, outlets a controller declares that its scene lacks or holds as another kind of view,
// and actions the scene names that its controller does not bind. A test program that has
// registered all view types and controllers expects the list to be empty.
#pragma once
#include <string>
#include <vector>

namespace velmora::platform::ui {

class StoryboardSweep {
public:
    static std::vector<std::string> run(const std::vector<std::string>& storyboards);
    static std::vector<std::string> runGameStoryboards();
};

}  // namespace velmora::platform::ui
