/*
 * Takes a post body apart in three steps: form fields, Base64 data, then frames. Read drives them
 * in that order and never rejects a body; each step records what it could not decode, and the
 * caller judges the result.
 */
#include "localserver/WirePost.h"

#include <algorithm>

#include "framework/Base64.h"
#include "net/MessageUtil.h"

namespace localserver {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void CutFrames(WirePost& post) {
    const std::vector<uint8_t>& batch = *post.data;
    size_t p = 0;
    while (p + 6 <= batch.size()) {
        const uint32_t length = (uint32_t{batch[p]} << 24) | (uint32_t{batch[p + 1]} << 16) |
                                (uint32_t{batch[p + 2]} << 8) | uint32_t{batch[p + 3]};
        // The length includes the six header bytes, so a smaller one could not be a frame, and
        // zero would loop forever. Comparing with the bytes left avoids adding an untested length
        // to p; the loop condition keeps that subtraction from wrapping.
        if (length < 6 || length > batch.size() - p) break;
        WireFrame frame;
        frame.msgId = (uint32_t{batch[p + 4]} << 8) | uint32_t{batch[p + 5]};
        frame.payload.assign(batch.begin() + static_cast<long>(p + 6),
                             batch.begin() + static_cast<long>(p + length));
        // A frame with an unknown id or a payload that does not parse is still kept, with a null
        // request.
        if (const auto* type = MessageUtil::GetMessageType(frame.msgId)) {
            std::shared_ptr<google::protobuf::Message> request(type->New());
            if (request->ParseFromArray(frame.payload.data(), static_cast<int>(frame.payload.size())))
                frame.request = std::move(request);
        }
        post.frames.push_back(std::move(frame));
        p += length;
    }
    // An empty batch also counts as complete, with no frames.
    post.framesComplete = p == batch.size();
}

}  // namespace

// The first field of that name wins when a form repeats it.
const std::string* WirePost::Field(const std::string& name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) return &value;
    }
    return nullptr;
}

std::optional<std::string> WirePost::DecodeFormToken(const std::string& token) {
    std::string out;
    out.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '+') {
            out.push_back(' ');
        } else if (token[i] != '%') {
            out.push_back(token[i]);
        } else {
            // Both digits must be present: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the
            // letter A.
            if (i + 2 >= token.size()) return std::nullopt;
            const int high = Hex(token[i + 1]);
            const int low = Hex(token[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    return out;
}

WirePost WirePost::Read(const std::string& body) {
    WirePost post;
    post.body = body;
    size_t start = 0;
    // Start may equal the size, so "a=1&" yields a second, empty field after the trailing
    // separator. An empty body yields no fields.
    while (start <= body.size() && !body.empty()) {
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        // Without "=", eq is npos and the whole pair becomes the name, with an empty value.
        const auto name = DecodeFormToken(pair.substr(0, eq));
        const auto value = DecodeFormToken(eq == std::string::npos ? "" : pair.substr(eq + 1));
        post.fields.emplace_back(name.value_or("<bad escape>"), value.value_or("<bad escape>"));
        start = end + 1;
    }
    if (const std::string* data = post.Field("data")) post.data = Base64::Decode(*data);
    if (post.data) CutFrames(post);
    return post;
}

}  // namespace localserver
