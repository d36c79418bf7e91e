#include "shell/StoreNoticeText.h"

#include "foundation/LanguageHelper.h"

namespace velmora {

namespace {

using Kind = platform::StoreNotice::Kind;

// A file is named by its name and, apart, its folder, so that a long folder wraps on lines of
// its own and the name, which the player may have to find and rename, is read whole.
std::vector<std::string> nameAndFolder(const std::filesystem::path& file) {
    return {file.filename().string(), file.parent_path().string()};
}

// The kept-aside texts' values: the file's name, the copy's name and their folder.
std::vector<std::string> keptAsideValues(const platform::StoreNotice& notice) {
    std::vector<std::string> values = nameAndFolder(notice.keptAs);
    values.insert(values.begin(), notice.file.filename().string());
    return values;
}

std::string textFor(const platform::StoreNotice& notice) {
    switch (notice.kind) {
        case Kind::KeptAside:
            return LanguageHelper::get("Store_KeptAsideDesc", keptAsideValues(notice));
        case Kind::KeptAsideOtherPassPhrase:
            return LanguageHelper::get("Store_KeptAsideOtherPassPhraseDesc", keptAsideValues(notice));
        case Kind::Unreadable:
            return LanguageHelper::get("Store_UnreadableDesc", nameAndFolder(notice.file));
        case Kind::FolderNotWritable:
            return LanguageHelper::get("Store_FolderNotWritableDesc", {notice.file.string(), notice.why});
        case Kind::CareerNotSaved:
            return LanguageHelper::get("Store_CareerNotSavedDesc", {notice.why});
    }
    return {};
}

}  // namespace

std::string StoreNoticeText::messageFor(const std::vector<platform::StoreNotice>& notices) {
    std::string message;
    for (const auto& notice : notices) {
        if (!message.empty()) message += "\n\n";
        message += textFor(notice);
    }
    return message;
}

}  // namespace velmora
