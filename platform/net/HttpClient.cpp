// Blocking HTTPS GET over libcurl: https only (redirects included), peer and host verification
// always on, connect and total time-outs, a capped body, and only a 2xx answer counts.
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/runloop/RunLoop.h"
#include "platform/settings/Settings.h"

namespace velmora::platform {
namespace {

// Nothing the game fetches comes near this; a hostile server cannot make us hold more.
constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;
constexpr long kMaxRedirects = 5;
constexpr double kFallbackTimeoutSeconds = 15.0;
constexpr double kLongestTimeoutSeconds = 600.0;
// Connecting (TCP and TLS handshake) gets at most this much of the total time.
constexpr double kLongestConnectSeconds = 10.0;

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttpsUrl(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    return std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A time-out of zero means "wait forever" to curl, and NaN or a huge value would overflow the
// milliseconds; keep every request bounded.
long boundedMillis(double seconds, double longest) {
    if (!(seconds > 0.0)) seconds = kFallbackTimeoutSeconds;
    seconds = std::min(seconds, longest);
    return std::max(1L, static_cast<long>(seconds * 1000.0));
}

struct BodySink {
    std::string body;
    bool overflowed = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* sink = static_cast<BodySink*>(userData);
    const size_t bytes = size * count;
    if (bytes > kMaxBodyBytes - sink->body.size()) {
        sink->overflowed = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    sink->body.append(data, bytes);
    return bytes;
}

// The options every request shares: the security settings that are never relaxed, and the
// time-outs. The caFile setting means "trust this CA bundle": curl then reads it in place of
// its default bundle file (a CA directory built into curl still counts), so it is set only when
// configured.
EasyHandle newHandle(const std::string& url, double timeoutSeconds, char* errorBuffer) {
    EasyHandle handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) return handle;
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = Settings::current().caFile;
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals cannot serve worker threads
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, boundedMillis(timeoutSeconds, kLongestTimeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     boundedMillis(std::min(timeoutSeconds, kLongestConnectSeconds), kLongestConnectSeconds));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velmora");
    return handle;
}

std::string describe(CURLcode code, const char* errorBuffer) {
    return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

HttpResult failure(std::string why) {
    HttpResult result;
    result.error = std::move(why);
    return result;
}

}  // namespace

HttpResult HttpClient::get(const std::string& url, double timeoutSeconds) {
    if (!isHttpsUrl(url)) return failure("only https URLs are fetched");
    initCurlOnce();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    EasyHandle handle = newHandle(url, timeoutSeconds, errorBuffer);
    if (!handle) return failure("could not create a curl handle");
    CURL* curl = handle.get();

    BodySink sink;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);

    const CURLcode code = curl_easy_perform(curl);
    HttpResult result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.error = sink.overflowed || code == CURLE_FILESIZE_EXCEEDED
                           ? "the answer is larger than allowed"
                           : describe(code, errorBuffer);
        return result;
    }
    if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
        return result;
    }
    result.ok = true;
    result.body = std::move(sink.body);
    return result;
}

void HttpClient::getAsync(const std::string& url, std::function<void(HttpResult)> done,
                          double timeoutSeconds) {
    auto result = std::make_shared<HttpResult>();
    RunLoop::main().runInBackground([url, timeoutSeconds, result] { *result = get(url, timeoutSeconds); },
                                    [done = std::move(done), result] {
                                        if (done) done(std::move(*result));
                                    });
}

std::string HttpClient::serverUrl(const std::string& path) {
    std::string base = Settings::current().serverBaseUrl;
    if (base.empty()) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (path.empty()) return base;
    return path.front() == '/' ? base + path : base + "/" + path;
}

bool HttpClient::serverReachable(double timeoutSeconds) {
    const std::string base = serverUrl("");
    if (!isHttpsUrl(base)) return false;
    initCurlOnce();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    EasyHandle handle = newHandle(base, timeoutSeconds, errorBuffer);
    if (!handle) return false;
    // Connect and finish the TLS handshake (certificate checked), then stop.
    curl_easy_setopt(handle.get(), CURLOPT_CONNECT_ONLY, 1L);
    return curl_easy_perform(handle.get()) == CURLE_OK;
}

}  // namespace velmora::platform
