// Run-time test certificates (OpenSSL) and the loopback HTTPS server (cpp-httplib).
#include "support/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace velmora::test {
namespace {

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

KeyPtr newKey() {
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    check(key != nullptr, "key generation failed");
    return key;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(extension != nullptr, "bad extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, valid from an hour ago for a day.
CertPtr newCertificate(EVP_PKEY* key, const std::string& commonName) {
    static std::atomic<long> serial{1};
    CertPtr cert(X509_new(), &X509_free);
    check(cert != nullptr, "X509_new failed");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

}  // namespace

TestAuthority::TestAuthority(const std::string& commonName)
    : key_(newKey()), cert_(newCertificate(key_.get(), commonName)) {
    X509* cert = cert_.get();
    X509_set_issuer_name(cert, X509_get_subject_name(cert));
    addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert, cert, NID_subject_key_identifier, "hash");
    check(X509_sign(cert, key_.get(), EVP_sha256()) > 0, "signing the CA failed");
}

void TestAuthority::writePem(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.c_str(), "w");
    check(out != nullptr, "cannot write the CA file");
    const bool written = PEM_write_X509(out, cert_.get()) == 1;
    std::fclose(out);
    check(written, "PEM_write_X509 failed");
}

IssuedCertificate TestAuthority::issue(const std::string& altNames) const {
    IssuedCertificate issued{newKey(), CertPtr(nullptr, &X509_free)};
    issued.cert = newCertificate(issued.key.get(), "Velmora test server");
    X509* cert = issued.cert.get();
    X509_set_issuer_name(cert, X509_get_subject_name(cert_.get()));
    addExtension(cert, cert_.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, cert_.get(), NID_ext_key_usage, "serverAuth");
    addExtension(cert, cert_.get(), NID_subject_alt_name, altNames.c_str());
    addExtension(cert, cert_.get(), NID_authority_key_identifier, "keyid");
    check(X509_sign(cert, key_.get(), EVP_sha256()) > 0, "signing the server certificate failed");
    return issued;
}

LoopbackHttpsServer::LoopbackHttpsServer(const TestAuthority& issuer, const std::string& altNames)
    : identity_(issuer.issue(altNames)),
      server_(std::make_unique<httplib::SSLServer>(identity_.cert.get(), identity_.key.get())) {
    if (!server_->is_valid()) throw std::runtime_error("test server: invalid TLS setup");
}

void LoopbackHttpsServer::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server: cannot bind to 127.0.0.1");
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // stop() ends only a server that is running, so the destructor needs it running. The
    // library tells of neither moment, hence the look every millisecond.
    while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) throw std::runtime_error("test server: stopped listening at once");
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpsServer::base() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

ClosedPort::ClosedPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("closed port: cannot bind");
    }
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace velmora::test
