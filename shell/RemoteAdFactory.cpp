// Cross-promotion list download, parsing, weighted pick and picture fetch.
#include "shell/RemoteAdFactory.h"

#include <algorithm>

#include "foundation/TextNumbers.h"
#include "platform/log/EscapedText.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/random/RandomSource.h"
#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"
#include "platform/text/Utf8.h"
#include "platform/url/UrlOpener.h"

namespace velmora {

namespace {

std::shared_ptr<RemoteAdFactory> instance;

constexpr size_t kFieldCount = 4;

// The text split at every `separator` (n separators give n + 1 parts).
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

RemoteAdFactory::EntryList listFromResult(const platform::HttpResult& result, bool skipOwnEntries) {
    if (!result.ok || !platform::Utf8::isValid(result.body)) {
        if (!result.ok)
            platform::logWarning("Cross-promotion list not read: %s",
                                 platform::escapedForLog(result.error).c_str());
        return {};
    }
    return RemoteAdFactory::parseAdListing(result.body,
                                           skipOwnEntries ? RemoteAdFactory::getAppStoreId() : "");
}

}  // namespace

RemoteAdFactory& RemoteAdFactory::sharedInstance() {
    if (!instance) {
        instance = std::make_shared<RemoteAdFactory>();
        instance->getAdListingAsync(true);
    }
    return *instance;
}

void RemoteAdFactory::closeFactory() {
    instance.reset();
}

std::string RemoteAdFactory::storeIdFromUrl(const std::string& url) {
    std::string_view rest(url);
    const size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
        const size_t pathStart = rest.find('/');
        rest = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    const size_t slash = rest.rfind('/');
    return std::string(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
}

std::string RemoteAdFactory::getAppStoreId() {
    return storeIdFromUrl(platform::Settings::current().ownStoreUrl);
}

RemoteAdFactory::EntryList RemoteAdFactory::parseAdListing(std::string_view text,
                                                           const std::string& ownStoreId) {
    EntryList list;
    for (std::string_view line : split(text, '\n')) {
        if (line.substr(0, 2) == "//") continue;
        if (!ownStoreId.empty() && line.find(ownStoreId) != std::string_view::npos) continue;
        const auto fields = split(line, ';');
        if (fields.size() != kFieldCount) continue;
        list.push_back(std::make_shared<RemoteAdEntry>(std::string(fields[0]), std::string(fields[1]),
                                                       TextNumbers::intValue(fields[2])));
    }
    return list;
}

RemoteAdFactory::EntryList RemoteAdFactory::getAdListing(bool skipOwnEntries) {
    const std::string url = platform::HttpClient::serverUrl(kListPath);
    if (url.empty()) return {};
    return listFromResult(platform::HttpClient::get(url), skipOwnEntries);
}

void RemoteAdFactory::getAdListingAsync(bool skipOwnEntries) {
    entries_.reset();
    const uint64_t generation = ++generation_;
    std::weak_ptr<RemoteAdFactory> weak = weak_from_this();
    const std::string url = platform::HttpClient::serverUrl(kListPath);
    if (url.empty()) {  // offline: nothing to fetch, an empty list as from a failed read
        platform::RunLoop::main().post([weak, generation] {
            if (auto self = weak.lock()) self->finishDownload(generation, {});
        });
        return;
    }
    platform::HttpClient::getAsync(url, [weak, generation, skipOwnEntries](platform::HttpResult result) {
        if (auto self = weak.lock()) self->finishDownload(generation, listFromResult(result, skipOwnEntries));
    });
}

void RemoteAdFactory::finishDownload(uint64_t generation, EntryList list) {
    if (generation != generation_) return;  // a later download is under way
    entries_ = std::move(list);
    debug();
}

RemoteAdFactory::EntryPtr RemoteAdFactory::pickRandomWeighted(const EntryList& entries) {
    if (entries.empty()) return nullptr;
    float total = 0;
    for (const EntryPtr& e : entries) total += static_cast<float>(std::max(e->priority(), 0));
    const double t = static_cast<double>(platform::RandomSource::cosmetic().next32()) * 0x1p-32;
    const auto r = static_cast<float>(t * static_cast<double>(total));
    float running = 0;
    for (const EntryPtr& e : entries) {
        running += static_cast<float>(std::max(e->priority(), 0));
        if (r < running) return e;
    }
    return entries.back();
}

std::shared_ptr<const RemoteAdImage> RemoteAdFactory::getImageFromURL(const std::string& url) {
    if (!platform::UrlOpener::isOpenable(url)) {
        platform::logWarning("Cross-promotion picture not fetched (only https is): %s",
                             platform::escapedForLog(url).c_str());
        return nullptr;
    }
    platform::HttpResult result = platform::HttpClient::get(url);
    if (!result.ok) return nullptr;
    return RemoteAdImage::decode(url, std::move(result.body));
}

RemoteAdFactory::EntryPtr RemoteAdFactory::getRemotAd() {
    if (!entries_ || entries_->empty()) {
        getAdListingAsync(true);
        return nullptr;
    }
    EntryPtr entry = pickRandomWeighted(*entries_);
    entry->setImg(getImageFromURL(entry->urlImage()));
    return entry->img() ? entry : nullptr;
}

void RemoteAdFactory::getRemotAdAsync(std::function<void(EntryPtr)> done) {
    if (!entries_ || entries_->empty()) {
        getAdListingAsync(true);
        platform::RunLoop::main().post([done = std::move(done)] {
            if (done) done(nullptr);
        });
        return;
    }
    EntryPtr entry = pickRandomWeighted(*entries_);
    auto picture = std::make_shared<std::shared_ptr<const RemoteAdImage>>();
    // The entry is shared with the main thread, so its picture is set there, not in the background.
    platform::RunLoop::main().runInBackground(
        [picture, url = entry->urlImage()] { *picture = getImageFromURL(url); },
        [picture, entry, done = std::move(done)] {
            entry->setImg(*picture);
            if (done) done(entry->img() ? entry : nullptr);
        });
}

void RemoteAdFactory::debug() const {
    platform::logLine("----------------");
    if (entries_) {
        for (const EntryPtr& e : *entries_) platform::logLine("%s", e->toString().c_str());
    }
    platform::logLine("----------------");
}

}  // namespace velmora
