// The game-server stand-in: a loopback HTTPS server with its own run-time authority.
#include "support/TestHttpsServer.h"

#include <map>
#include <mutex>

#include "platform/settings/Settings.h"
#include "support/LoopbackHttpsServer.h"

namespace velmora::test {

struct TestHttpsServer::Impl {
    TestAuthority authority{"Velmora Test CA"};
    LoopbackHttpsServer server{authority, "IP:127.0.0.1,DNS:localhost"};
    mutable std::mutex mutex;
    std::map<std::string, int> hits;
};

TestHttpsServer::TestHttpsServer() : impl_(std::make_unique<Impl>()), caFile_(dir_.path() / "ca.pem") {
    impl_->authority.writePem(caFile_);
}

TestHttpsServer::~TestHttpsServer() = default;

void TestHttpsServer::serve(const std::string& path, Handler handler) {
    Impl* impl = impl_.get();
    impl_->server.server().Get(path,
                               [impl, path, handler](const httplib::Request&, httplib::Response& response) {
                                   {
                                       std::lock_guard lock(impl->mutex);
                                       ++impl->hits[path];
                                   }
                                   const Reply reply = handler();
                                   response.status = reply.status;
                                   response.set_content(reply.body, "text/plain");
                               });
}

void TestHttpsServer::start() {
    impl_->server.start();
}

int TestHttpsServer::port() const {
    return impl_->server.port();
}

std::string TestHttpsServer::baseUrl() const {
    return impl_->server.base();
}

void TestHttpsServer::useAsGameServer() const {
    platform::Settings settings = platform::Settings::current();
    settings.serverBaseUrl = baseUrl();
    settings.caFile = caFile_.string();
    platform::Settings::override(settings);
}

int TestHttpsServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

}  // namespace velmora::test
