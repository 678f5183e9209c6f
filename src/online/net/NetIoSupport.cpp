/*
 * Takes a TCP stream from host name to connection, adds the checked TLS handshake, and turns
 * failures into text. Callers await Connect first and HandshakeTls second, for secure addresses
 * only. Both report failure by throwing system_error, whose code the caller passes to Describe
 * along with the step it had reached.
 */
#include "online/net/NetIoSupport.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>

namespace arvolt::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

asio::awaitable<void> Connect(beast::tcp_stream& stream, const ServerAddress& address,
                              std::chrono::milliseconds timeout) {
    auto executor = co_await asio::this_coro::executor;
    tcp::resolver resolver(executor);
    // The lookup has no deadline of its own; the timer cancels it.
    asio::steady_timer deadline(executor, timeout);
    bool lookupTimedOut = false;
    deadline.async_wait([&](const boost::system::error_code& error) {
        if (!error) {
            lookupTimedOut = true;
            resolver.cancel();
        }
    });
    tcp::resolver::results_type endpoints;
    try {
        endpoints = co_await resolver.async_resolve(address.host, std::to_string(address.port), asio::use_awaitable);
    } catch (const boost::system::system_error& error) {
        deadline.cancel();
        // A cancelled lookup ends like any other abort; the flag turns it into a time-out, so the
        // text does not say "cancelled".
        if (lookupTimedOut) throw boost::system::system_error(beast::error::timeout);
        throw;
    }
    deadline.cancel();
    // The TCP connect gets the full time-out afresh, whatever the lookup used.
    stream.expires_after(timeout);
    co_await stream.async_connect(endpoints, asio::use_awaitable);
}

asio::awaitable<void> HandshakeTls(beast::ssl_stream<beast::tcp_stream>& stream, const ServerAddress& address,
                                   std::chrono::milliseconds timeout) {
    // The name the certificate must carry, and the name the server picks its certificate by.
    if (!SSL_set_tlsext_host_name(stream.native_handle(), address.host.c_str())) {
        throw boost::system::system_error(
            boost::system::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
    }
    stream.set_verify_mode(asio::ssl::verify_peer);
    // Checks the host name on top of the certificate chain. It depends on verify_peer above,
    // without which a failed check would not end the handshake.
    stream.set_verify_callback(asio::ssl::host_name_verification(address.host));
    beast::get_lowest_layer(stream).expires_after(timeout);
    co_await stream.async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
}

std::string HostHeader(const ServerAddress& address) {
    // The port is left out only where it is the scheme's default: https on 443 gives the bare
    // host, https on 8443 gives host:8443.
    const bool defaultPort = (address.IsSecure() && address.port == 443) || (!address.IsSecure() && address.port == 80);
    return defaultPort ? address.host : address.host + ":" + std::to_string(address.port);
}

std::string Describe(const boost::system::error_code& error, const std::string& phase) {
    // Time-outs and cancellations come first to get short wording of their own; other codes fall
    // through to the library's message.
    if (error == beast::error::timeout) return phase + ": timed out";
    if (error == asio::error::operation_aborted) return phase + ": cancelled";
    if (error.category() == asio::error::get_ssl_category()) return phase + ": TLS failed (" + error.message() + ")";
    return phase + ": " + error.message();
}

}  // namespace arvolt::net
