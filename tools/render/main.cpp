// velmora_render: draws storyboard scenes (or a built-in test view) off-screen and saves
// them as PNG, so screens can be looked at without a display.
//
//   velmora_render --list
//   velmora_render --storyboard Main --scene LoadingViewController --out loading.png
//   velmora_render --all --out-dir shots
//   velmora_render --test --out test.png
//   velmora_render --live inbox --out inbox.png     (a screen of a started career, real data)
//   velmora_render --live-all --out-dir shots       (every live screen; --live list names them)
// Options: --scale N (pixels per point, default 2), --time S (seconds of virtual time run
// before drawing, so appearing animations settle; default 1, live screens 3).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "career/CareerHost.h"
#include "platform/display/Screen.h"
#include "platform/files/Paths.h"
#include "platform/runloop/RunLoop.h"
#include "platform/store/StoreWriter.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PieChartView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/sdl/OffscreenRenderer.h"
#include "platform/ui/sdl/SdlBackend.h"
#include "shell/GameViewFactory.h"
#include "shell/ScreenCareer.h"
#include "tools/render/LiveScreens.h"

namespace {

using namespace velmora::platform;
using namespace velmora::platform::ui;

struct Arguments {
    std::string storyboard, scene, live, out, outDir = "shots";
    bool list = false, all = false, test = false, liveAll = false;
    double scale = 2, time = -1;  // -1: the mode's default
};

int usage() {
    std::fprintf(stderr,
                 "usage: velmora_render --list\n"
                 "       velmora_render --storyboard NAME --scene ID --out FILE.png\n"
                 "       velmora_render --all [--out-dir DIR]\n"
                 "       velmora_render --test --out FILE.png\n"
                 "       velmora_render --live SCREEN --out FILE.png   (--live list: the names)\n"
                 "       velmora_render --live-all [--out-dir DIR]\n"
                 "options: --scale N (default 2)  --time SECONDS (default 1, live 3)\n");
    return 2;
}

bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string number;
        if (arg == "--list")
            a.list = true;
        else if (arg == "--all")
            a.all = true;
        else if (arg == "--test")
            a.test = true;
        else if (arg == "--live-all")
            a.liveAll = true;
        else if (arg == "--live") {
            if (!value(a.live)) return false;
        } else if (arg == "--storyboard") {
            if (!value(a.storyboard)) return false;
        } else if (arg == "--scene") {
            if (!value(a.scene)) return false;
        } else if (arg == "--out") {
            if (!value(a.out)) return false;
        } else if (arg == "--out-dir") {
            if (!value(a.outDir)) return false;
        } else if (arg == "--scale") {
            if (!value(number)) return false;
            a.scale = std::atof(number.c_str());
        } else if (arg == "--time") {
            if (!value(number)) return false;
            a.time = std::atof(number.c_str());
        } else
            return false;
    }
    if (a.time < 0) a.time = a.live.empty() && !a.liveAll ? 1 : 3;
    return a.scale > 0;
}

// A view with one of each kind of drawing, to check the backend by eye.
std::shared_ptr<View> testView() {
    const Size size = Screen::mainSize();
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColour(Colour::rgba(0.12, 0.13, 0.18));
    auto card = std::make_shared<View>(Rect{{20, 40}, {size.width - 40, 120}});
    card->setBackgroundColour(Colour::rgba(0.9, 0.2, 0.2));
    card->setCornerRadius(16);
    card->setBorderWidth(3);
    card->setBorderColour(colours::white);
    root->addSubview(card);
    auto title = std::make_shared<Label>(Rect{{20, 20}, {size.width - 80, 40}});
    title->setText("VELMORA");
    title->setFont({"BigNoodleTitling", 40});
    title->setTextColour(colours::white);
    card->addSubview(title);
    auto body = std::make_shared<Label>(Rect{{20, 62}, {size.width - 80, 40}});
    body->setText("Round 3 - 1:24");
    body->setFont({"DBLCDTempBlack", 22});
    body->setTextColour(colours::yellow);
    card->addSubview(body);
    auto ring = std::make_shared<CircularProgressView>(Rect{{30, 200}, {120, 120}});
    ring->setProgress(0.7);
    root->addSubview(ring);
    auto pie = std::make_shared<PieChartView>(Rect{{size.width - 150, 200}, {120, 120}});
    pie->setSlices({{0.5, colours::orange}, {0.3, colours::green}, {0.2, Colour::rgba(0.2, 0.4, 1)}});
    root->addSubview(pie);
    auto tilted = std::make_shared<View>(Rect{{size.width / 2 - 40, 380}, {80, 80}});
    tilted->setBackgroundColour(colours::green);
    tilted->setTransform(AffineTransform::makeRotation(std::numbers::pi / 8));
    tilted->setAlpha(0.7);
    root->addSubview(tilted);
    auto flag = std::make_shared<ImageView>(Rect{{30, 500}, {90, 60}});
    flag->setImageNamed("GBR");
    root->addSubview(flag);
    return root;
}

bool renderView(View& view, const std::string& out, double scale) {
    OffscreenRenderer renderer(scale);
    if (!renderer.renderToPng(view, out)) return false;
    std::printf("%s\n", out.c_str());
    return true;
}

bool renderScene(const std::string& storyboardName, const std::string& scene, const std::string& out,
                 const Arguments& a, velmora::CareerHost& careers) {
    RunLoop::resetMain();
    auto storyboard = Storyboard::named(storyboardName);
    auto controller = storyboard ? storyboard->instantiateViewController(scene) : nullptr;
    if (!controller) {
        std::fprintf(stderr, "no scene %s in storyboard %s\n", scene.c_str(), storyboardName.c_str());
        return false;
    }
    // A scene is drawn as it stands, outside any road through the game: a screen that shows a
    // career is handed the tool's.
    if (auto* held = dynamic_cast<velmora::ScreenCareer*>(controller.get()))
        held->setCareer(careers.career());
    auto window = std::make_shared<Window>();
    window->setRootViewController(controller);
    window->layoutNow();
    RunLoop::main().advance(a.time);
    return renderView(*window, out, a.scale);
}

int renderAll(const Arguments& a, velmora::CareerHost& careers) {
    std::filesystem::create_directories(a.outDir);
    int failures = 0;
    for (const auto& name : Storyboard::gameStoryboards()) {
        auto storyboard = Storyboard::named(name);
        if (!storyboard) continue;
        for (const auto& scene : storyboard->sceneIdentifiers()) {
            const auto out = std::filesystem::path(a.outDir) / (name + "-" + scene + ".png");
            failures += renderScene(name, scene, out.string(), a, careers) ? 0 : 1;
        }
    }
    return failures ? 1 : 0;
}

int renderLive(const std::string& name, const std::string& out, const Arguments& a) {
    auto window = velmora::render::showLiveScreen(name, a.time);
    if (!window) {
        std::fprintf(stderr, "no live screen %s (try --live list)\n", name.c_str());
        return 1;
    }
    const bool saved = renderView(*window, out, a.scale);
    // Let what is still running end (a popup's bar holds its popup until it completes), so
    // nothing is left behind when the window goes.
    RunLoop::main().advance(30);
    return saved ? 0 : 1;
}

int renderLiveAll(const Arguments& a) {
    std::filesystem::create_directories(a.outDir);
    int failures = 0;
    for (const auto& name : velmora::render::liveScreenNames())
        failures +=
            renderLive(name, (std::filesystem::path(a.outDir) / ("live-" + name + ".png")).string(), a);
    return failures ? 1 : 0;
}

int list() {
    for (const auto& name : Storyboard::gameStoryboards()) {
        auto storyboard = Storyboard::named(name);
        if (!storyboard) continue;
        for (const auto& scene : storyboard->sceneIdentifiers())
            std::printf("%s %s\n", name.c_str(), scene.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    if (!parse(argc, argv, a)) return usage();
    setenv("VELMORA_AUDIO", "off", 0);  // screens may play sounds; a screenshot needs none
    // The tool starts a career of its own and screens may write options or saves: keep all of
    // it out of the player's documents (also when VELMORA_HOME points at them).
    std::filesystem::path scratch;
    char folder[] = "/tmp/velmora_render-XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "no scratch folder for the documents\n");
        return 1;
    }
    scratch = folder;
    Paths::overrideDocuments(scratch);
    struct Cleanup {
        std::filesystem::path folder;
        ~Cleanup() {
            // Writes still queued for the store land before their folder goes.
            StoreWriter::shared().flush();
            std::error_code ec;
            if (!folder.empty()) std::filesystem::remove_all(folder, ec);
        }
    } cleanup{scratch};
    SdlBackend::install();
    // Screens and controls registered and a career started, so scenes show as the game
    // builds them and live screens have real data.
    // The tool's own career, handed to every screen it makes.
    struct HeldCareer {
        velmora::CareerHost host;
        // No screen is handed the host once it is gone.
        ~HeldCareer() { velmora::GameViewFactory::setCareerHost(nullptr); }
    } careers;
    velmora::render::startLiveCareer(careers.host);
    if (a.list) return list();
    if (a.live == "list") {
        for (const auto& name : velmora::render::liveScreenNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (a.liveAll) return renderLiveAll(a);
    if (a.all) return renderAll(a, careers.host);
    if (a.out.empty()) return usage();
    if (a.test) {
        auto view = testView();
        return renderView(*view, a.out, a.scale) ? 0 : 1;
    }
    if (!a.live.empty()) return renderLive(a.live, a.out, a);
    if (a.storyboard.empty() || a.scene.empty()) return usage();
    return renderScene(a.storyboard, a.scene, a.out, a, careers.host) ? 0 : 1;
}
