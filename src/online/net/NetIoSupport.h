#pragma once
// Steps the HTTP requests and the WebSockets share: a bounded name lookup and connect, the TLS handshake with
// its certificate and host-name checks, and error texts a player or operator can read.
#include <utility>  // before Asio: its awaitable header needs std::exchange

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <string>

#include "online/net/ServerAddress.h"

namespace arvolt::net {

boost::asio::awaitable<void> Connect(boost::beast::tcp_stream& stream, const ServerAddress& address,
                                     std::chrono::milliseconds timeout);
boost::asio::awaitable<void> HandshakeTls(boost::beast::ssl_stream<boost::beast::tcp_stream>& stream,
                                          const ServerAddress& address, std::chrono::milliseconds timeout);
std::string HostHeader(const ServerAddress& address);
// "connecting to example.com: timed out", "sending the request: connection reset by peer".
std::string Describe(const boost::system::error_code& error, const std::string& phase);

}  // namespace arvolt::net
