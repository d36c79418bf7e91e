// One cross-promotion entry: another game's picture, its store page (empty while the game is
// coming soon), its weight in the random pick, and the picture once loaded.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "shell/RemoteAdImage.h"

namespace velmora {

class RemoteAdEntry {
public:
    RemoteAdEntry(std::string urlImage, std::string urlAppStore, int32_t priority)
        : urlImage_(std::move(urlImage)), urlAppStore_(std::move(urlAppStore)), priority_(priority) {}

    bool isComingSoon() const { return urlAppStore_.empty(); }
    // "img[...] appStore[...] priority[n] imgLoaded[Y|N]".
    std::string toString() const;
    // The panel's store press: opens the store page in the browser (in the background) when
    // the entry has one and it is an https address. Returns whether it was asked to open.
    bool openAppStore() const;

    const std::string& urlImage() const { return urlImage_; }
    const std::string& urlAppStore() const { return urlAppStore_; }
    int32_t priority() const { return priority_; }
    const std::shared_ptr<const RemoteAdImage>& img() const { return img_; }
    void setImg(std::shared_ptr<const RemoteAdImage> img) { img_ = std::move(img); }

    bool operator==(const RemoteAdEntry& other) const {
        return urlImage_ == other.urlImage_ && urlAppStore_ == other.urlAppStore_ &&
               priority_ == other.priority_;
    }

private:
    std::string urlImage_;
    std::string urlAppStore_;
    int32_t priority_;
    std::shared_ptr<const RemoteAdImage> img_;
};

}  // namespace velmora
