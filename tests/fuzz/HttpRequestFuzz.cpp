// libFuzzer target: bytes off an HTTP connection, through the request parser into the HTTP API of a running
// server. Any answer other than a sound one (a 500, a body that is not JSON, an exception) stops the run.
#include <cstdio>
#include <cstdlib>

#include "../server/ProtocolFeeder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static arvolt::test::ProtocolFeeder feeder;
    const std::string fault = feeder.Http(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
