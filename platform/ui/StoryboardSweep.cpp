// The sweep over every scene.
#include "platform/ui/StoryboardSweep.h"

#include <map>

#include "platform/ui/Storyboard.h"

namespace velmora::platform::ui {

std::vector<std::string> StoryboardSweep::run(const std::vector<std::string>& storyboards) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> home;  // scene identifier -> storyboard
    for (const std::string& name : storyboards) {
        auto sb = Storyboard::named(name);
        if (!sb) {
            problems.push_back(name + ": storyboard missing or unreadable");
            continue;
        }
        for (const std::string& id : sb->sceneIdentifiers()) {
            if (auto [it, fresh] = home.emplace(id, name); !fresh)
                problems.push_back(name + "/" + id + ": also in " + it->second);
            auto vc = sb->instantiateViewController(id);
            if (!vc) {
                problems.push_back(name + "/" + id + ": cannot be instantiated");
                continue;
            }
            vc->view();
            for (const std::string& p : vc->loadDiagnostics()) {
                // Diagnostics of the scene itself already carry its path.
                problems.push_back(p.rfind(name + "/", 0) == 0 ? p : name + "/" + id + ": " + p);
            }
        }
    }
    return problems;
}

std::vector<std::string> StoryboardSweep::runGameStoryboards() {
    return run(Storyboard::gameStoryboards());
}

}  // namespace velmora::platform::ui
