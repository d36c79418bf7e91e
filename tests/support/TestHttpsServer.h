// An HTTPS server on 127.0.0.1 for tests of code that reads from the game's server. Its
// certificate authority is made afresh at run time and written as PEM to caFile(), which a
// test hands to the client (platform::Settings::caFile). Serve paths before start().
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/TestSupport.h"

namespace velmora::test {

class TestHttpsServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<Reply()>;

    TestHttpsServer();
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer&) = delete;
    TestHttpsServer& operator=(const TestHttpsServer&) = delete;

    // GET `path` answers with the handler's reply (called on the server's thread).
    void serve(const std::string& path, Handler handler);
    void serve(const std::string& path, const std::string& body) {
        serve(path, [body] { return Reply{200, body}; });
    }
    void start();

    int port() const;
    std::string baseUrl() const;  // "https://127.0.0.1:<port>"
    const std::filesystem::path& caFile() const { return caFile_; }
    // Points platform::Settings at this server and its authority (serverBaseUrl, caFile).
    void useAsGameServer() const;
    // How many requests reached `path`.
    int hits(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    TempDir dir_;
    std::filesystem::path caFile_;
};

}  // namespace velmora::test
