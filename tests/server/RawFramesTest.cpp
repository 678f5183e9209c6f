// The realtime socket against frames written by hand, as a hostile client sends them: fragments, control frames
// between fragments, frames after a malformed envelope. The server must end only that socket, in every build.
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <cerrno>

#include "ServerFixture.h"

namespace arvolt::test {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class RawFrames : public ServerFixture {};

enum Opcode : uint8_t { CONTINUATION = 0x0, TEXT = 0x1, CLOSE = 0x8, PING = 0x9 };

// One client frame: masked, as a client must send it, payload under 126 bytes.
std::string Frame(Opcode opcode, bool fin, const std::string& payload) {
    const uint8_t mask[4] = {0x12, 0x34, 0x56, 0x78};
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0x00) | opcode);
    frame += static_cast<char>(0x80 | payload.size());
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return frame;
}

// A socket upgraded by hand; frames are written as raw bytes.
class RawSocket {
public:
    RawSocket(uint16_t port, const std::string& token) : socket(io) {
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        const std::string upgrade = "GET /ws?token=" + token +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        asio::write(socket, asio::buffer(upgrade));
        std::string head;
        asio::read_until(socket, asio::dynamic_buffer(head), "\r\n\r\n");
        upgraded = head.rfind("HTTP/1.1 101", 0) == 0;
    }
    void Write(const std::string& bytes) {
        boost::system::error_code ignored;  // the server may have closed already
        asio::write(socket, asio::buffer(bytes), ignored);
    }
    // Reads until the server ends the connection, keeping what came; false when it did not end within the bound.
    bool ReadUntilClosed() {
        timeval wait{10, 0};
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[4096];
        for (;;) {
            const ssize_t size = ::recv(socket.native_handle(), buffer, sizeof buffer, 0);
            if (size == 0 || (size < 0 && errno == ECONNRESET)) return true;
            if (size < 0) return false;  // nothing within the bound
            received.append(buffer, static_cast<size_t>(size));
        }
    }

    bool upgraded = false;
    std::string received;  // the server's frames, unmasked, so their text shows as it is

private:
    asio::io_context io;
    tcp::socket socket;
};

TEST_F(RawFrames, AFragmentedMessageWithAPingBetweenItsFragmentsAfterAMalformedEnvelopeEndsOnlyThatSocket) {
    const Player alice = SignUp("alice");
    RawSocket raw(Port(), alice.token);
    ASSERT_TRUE(raw.upgraded);
    // All at once, so the fragments reach the server while it closes the socket for the malformed envelope.
    raw.Write(Frame(TEXT, true, "not an envelope") + Frame(TEXT, false, R"({"cid":"1",)") + Frame(PING, true, "p") +
              Frame(CONTINUATION, true, R"("ping":{}})") + Frame(TEXT, false, R"({"cid")") + Frame(PING, true, "") +
              Frame(CONTINUATION, true, R"(:"2","ping":{}})") + Frame(CLOSE, true, ""));
    EXPECT_TRUE(raw.ReadUntilClosed());

    // The server lives on: another socket is answered.
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    EXPECT_TRUE(socket->Sync());
}

TEST_F(RawFrames, APingBetweenTheFragmentsOfAWellFormedMessageIsAnsweredAndTheMessageToo) {
    const Player alice = SignUp("alice");
    RawSocket raw(Port(), alice.token);
    ASSERT_TRUE(raw.upgraded);
    raw.Write(Frame(TEXT, false, R"({"cid":"1",)") + Frame(PING, true, "p") +
              Frame(CONTINUATION, true, R"("ping":{}})") + Frame(TEXT, true, "not an envelope") +
              Frame(TEXT, false, R"({"cid")") + Frame(PING, true, "") +
              Frame(CONTINUATION, true, R"(:"2","ping":{}})") + Frame(CLOSE, true, ""));
    EXPECT_TRUE(raw.ReadUntilClosed());
    // The control pong for the ping, then the answer to the message around it; nothing after the malformed one.
    const size_t pong = raw.received.find(std::string("\x8A\x01p", 3));
    const size_t answer = raw.received.find(R"({"cid":"1","pong":{}})");
    EXPECT_NE(pong, std::string::npos);
    EXPECT_NE(answer, std::string::npos);
    EXPECT_LT(pong, answer);
    EXPECT_EQ(raw.received.find(R"("cid":"2")"), std::string::npos);
    auto socket = TestSocket::Open(Port(), alice.token);
    ASSERT_TRUE(socket);
    EXPECT_TRUE(socket->Sync());
}

}  // namespace
}  // namespace arvolt::test
