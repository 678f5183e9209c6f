#pragma once
// The transport's inner side, shared by its two sources only: the Asio context and its thread, the TLS context.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <optional>
#include <thread>

#include "online/net/NetIo.h"

namespace arvolt {

struct NetIo::Impl {
    boost::asio::io_context io;
    boost::asio::ssl::context tls{boost::asio::ssl::context::tls_client};
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
    std::thread thread;
};

}  // namespace arvolt
