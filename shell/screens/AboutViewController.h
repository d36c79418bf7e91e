// The about screen: the install id, a full reset of the stored data, and the maker's other
// games with links to their store pages.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "shell/RKViewController.h"
#include "shell/controls/RKButton.h"

namespace velmora {

class AboutViewController : public RKViewController,
                            public platform::ui::CollectionViewDataSource,
                            public platform::ui::CollectionViewDelegate {
public:
    static constexpr int kIconTag = 101;
    static constexpr int kTitleTag = 102;

    AboutViewController();

    void viewDidLoad() override;
    void languageSetup() override;
    void viewWillAppear(bool animated) override;

    int numberOfItems(platform::ui::CollectionView& view, int section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& view,
                                                                  platform::ui::IndexPath path) override;
    void didSelectItem(platform::ui::CollectionView& view, platform::ui::IndexPath path) override;

    void btnBackPressed();
    void btnResetGamePressed();
    // What the reset's Yes does.
    static void resetGame();

    const std::vector<std::string>& gameIcons() const { return gameIcons_; }
    const std::vector<std::string>& gameNamesText() const { return gameNamesText_; }

private:
    std::vector<std::string> gameIcons_;
    std::vector<std::string> gameNamesText_;
    platform::ui::Outlet<platform::ui::Label> txtTitle1_, txtTitle2_, lblSerialNo_;
    platform::ui::Outlet<RKButton> btnResetGame_, btnBack_;
    platform::ui::Outlet<platform::ui::CollectionView> collOtherGames_;
};

}  // namespace velmora
