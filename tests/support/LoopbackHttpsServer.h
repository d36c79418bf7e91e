// Test helpers for HTTPS on the loopback interface: a throw-away certificate authority made at
// run time, and a cpp-httplib server on 127.0.0.1 (port chosen by the OS) presenting a
// certificate issued by such an authority.
#pragma once
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace velmora::test {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

struct IssuedCertificate {
    KeyPtr key;
    CertPtr cert;
};

// A self-signed CA with a fresh P-256 key.
class TestAuthority {
public:
    explicit TestAuthority(const std::string& commonName);
    // Writes the CA certificate as PEM (what a client is told to trust).
    void writePem(const std::filesystem::path& file) const;
    // A server certificate for `altNames` in OpenSSL's notation ("IP:127.0.0.1,DNS:localhost").
    IssuedCertificate issue(const std::string& altNames) const;

private:
    KeyPtr key_;
    CertPtr cert_;
};

// An HTTPS server on 127.0.0.1. Add routes through server() before start(); the destructor
// stops it and joins its thread.
class LoopbackHttpsServer {
public:
    LoopbackHttpsServer(const TestAuthority& issuer, const std::string& altNames);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    httplib::Server& server() { return *server_; }
    void start();
    int port() const { return port_; }
    std::string base() const;  // "https://127.0.0.1:<port>"
    std::string url(const std::string& path) const { return base() + path; }

private:
    IssuedCertificate identity_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = -1;
};

// A loopback TCP port that is bound but not listening: connections to it are refused.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

}  // namespace velmora::test
