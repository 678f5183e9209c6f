/*
 * Runs a small HTTPS server on a loopback port, so that a client's certificate checks meet a real
 * handshake. The constructor makes a key and a certificate, loads both into the TLS context and
 * then starts a thread that serves one connection at a time with a fixed 401 answer. The
 * destructor wakes that thread and joins it before the shared state in Impl goes away. Address
 * pairs the listening port with whatever host name the caller wants to call.
 */
#include "TlsPeer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/http.hpp>
#include <thread>

namespace arvolt::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// The memory BIO owns the bytes that data points at, so they are copied into text before BIO_free.
std::string Pem(int (*write)(BIO*, void*), void* object) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string text(data, static_cast<size_t>(size));
    BIO_free(bio);
    return text;
}

}  // namespace

// The acceptor is built from io, so io has to stay declared before it. Port 0 lets the system pick
// a free port, and building the acceptor from an endpoint also binds and listens, so a client can
// connect before the thread reaches accept.
struct TlsPeer::Impl {
    asio::io_context io;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::thread thread;
};

TlsPeer::TlsPeer(const std::string& hostName) : impl(std::make_unique<Impl>()) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* x509 = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Valid from an hour before now to an hour after it.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName.c_str()), -1,
                               -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(x509, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
    // For "localhost" the first extension is "DNS:localhost", which covers that name but not
    // 127.0.0.1.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "DNS:" + hostName},
                                     std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        X509_add_ext(x509, extension, -1);
        X509_EXTENSION_free(extension);
    }
    // The signature covers the fields and extensions, so signing comes after the last of them is
    // set.
    X509_sign(x509, key, EVP_sha256());
    certificate = Pem([](BIO* bio, void* object) { return PEM_write_bio_X509(bio, static_cast<X509*>(object)); }, x509);
    const std::string keyPem = Pem(
        [](BIO* bio, void* object) {
            return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(object), nullptr, nullptr, 0, nullptr, nullptr);
        },
        key);
    X509_free(x509);
    EVP_PKEY_free(key);
    impl->tls.use_certificate_chain(asio::buffer(certificate));
    impl->tls.use_private_key(asio::buffer(keyPem), asio::ssl::context::pem);

    impl->thread = std::thread([this] {
        for (;;) {
            boost::system::error_code error;
            tcp::socket socket(impl->io);
            impl->acceptor.accept(socket, error);
            // A failed accept ends the thread; the destructor relies on this to stop it.
            if (error) return;
            beast::ssl_stream<tcp::socket> stream(std::move(socket), impl->tls);
            stream.handshake(asio::ssl::stream_base::server, error);
            if (error) continue;  // the client refused the certificate
            beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(stream, buffer, request, error);
            if (error) continue;
            http::response<http::string_body> response{http::status::ok, 11};
            response.body() = R"({"code":16,"message":"reached over TLS"})";
            response.result(http::status::unauthorized);
            // Derives Content-Length from the body, so it follows the body's assignment.
            response.prepare_payload();
            http::write(stream, response, error);
            stream.shutdown(error);
        }
    });
}

TlsPeer::~TlsPeer() {
    // Wakes the blocked accept; the acceptor itself is touched only by its thread until that has ended.
    ::shutdown(impl->acceptor.native_handle(), SHUT_RDWR);
    // The thread uses impl, so it must have ended before impl is destroyed.
    if (impl->thread.joinable()) impl->thread.join();
    boost::system::error_code ignored;
    impl->acceptor.close(ignored);
}

ServerAddress TlsPeer::Address(const std::string& host) const {
    ServerAddress address;
    address.scheme = "https";
    address.host = host;
    address.port = impl->acceptor.local_endpoint().port();
    return address;
}

}  // namespace arvolt::test
