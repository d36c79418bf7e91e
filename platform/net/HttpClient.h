// Blocking HTTPS GET through libcurl, certificate and host verification always on,
// with time-outs; only a 2xx answer counts as success. Call it from a background thread
// (RunLoop::runInBackground) or use getAsync.
//
// Settings::caFile, when set, names a PEM bundle of CA certificates to trust; it takes the
// place of libcurl's default bundle file. Redirects are followed only to https addresses, and
// a body larger than 8 MiB is refused.
#pragma once
#include <functional>
#include <string>

namespace velmora::platform {

struct HttpResult {
    bool ok = false;    // a 2xx answer was received
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // the body of a 2xx answer, else empty
    std::string error;  // why it failed, for the log
};

class HttpClient {
public:
    // `url` is absolute ("https://host/path"); only https is fetched (other schemes fail).
    static HttpResult get(const std::string& url, double timeoutSeconds = 15.0);
    // Runs get() on the background queue and calls `done` on the main run loop.
    static void getAsync(const std::string& url, std::function<void(HttpResult)> done,
                         double timeoutSeconds = 15.0);
    // The configured server base address joined with `path` ("/utils/datetime.php");
    // empty when no server is configured (the game then stays offline on its defaults).
    static std::string serverUrl(const std::string& path);
    // Whether the configured server can be reached (a quick connect probe); false offline.
    static bool serverReachable(double timeoutSeconds = 3.0);
};

}  // namespace velmora::platform
