// libFuzzer target: one text frame of the realtime socket, into the realtime protocol of a running server on a
// socket of its own. An exception or an answer that is not a JSON object stops the run.
#include <cstdio>
#include <cstdlib>

#include "../server/ProtocolFeeder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static arvolt::test::ProtocolFeeder feeder;
    const std::string fault = feeder.Envelope(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
