// A downloaded picture body as the web reader checks it: over the limit, PNG, JPEG or neither; what decodes
// is written back as PNG, as the picture cache keeps it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "FuzzTransport.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/WebRequest.h"

namespace {
// Small enough that the fuzzer reaches bodies on both sides of it.
constexpr size_t kLimit = 3000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(fuzzing::Text(data, size));
    const auto transport = fuzzing::FuzzTransport::Install([&body](const std::string&) {
        return engine::RemoteTransport::Result{true, 200, body, {}};
    });
    const auto request = engine::WebRequest::GetTexture("https://pictures.test/head.jpg", kLimit);
    transport->Pump();
    if (!request->isDone() || request->error().empty() == (request->texture() == nullptr)) __builtin_trap();
    if (const auto& texture = request->texture()) {
        std::string error;
        engine::PngCodec::Encode({texture->width(), texture->height(), texture->pixels()}, error);
    }
    engine::WebRequest::Reset();
    return 0;
}
