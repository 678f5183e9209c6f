#pragma once
// An error a request is answered with: the gRPC-style code and message of the wire format. Thrown by the
// managers, turned into an HTTP status and body by the HTTP API and into an error envelope by the socket.
#include <stdexcept>
#include <string>

namespace arvolt {

class ApiError : public std::runtime_error {
public:
    static constexpr int INVALID_ARGUMENT = 3;
    static constexpr int NOT_FOUND = 5;
    static constexpr int ALREADY_EXISTS = 6;
    static constexpr int PERMISSION_DENIED = 7;
    static constexpr int UNIMPLEMENTED = 12;
    static constexpr int INTERNAL = 13;
    static constexpr int UNAUTHENTICATED = 16;

    ApiError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
    int code;

    int HttpStatus() const {
        switch (code) {
            case INVALID_ARGUMENT:
                return 400;
            case NOT_FOUND:
                return 404;
            case ALREADY_EXISTS:
                return 409;
            case PERMISSION_DENIED:
                return 403;
            case UNIMPLEMENTED:
                return 501;
            case UNAUTHENTICATED:
                return 401;
            default:
                return 500;
        }
    }
};

}  // namespace arvolt
