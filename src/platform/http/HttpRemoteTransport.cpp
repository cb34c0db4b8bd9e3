/*
 * Maps the engine's request ids to the client's own, and turns each HttpResponse into a Result in
 * which a status outside 200 to 299 counts as failure.
 */
#include "platform/http/HttpRemoteTransport.h"

namespace platform {

// The completions capture this, so none may outlive the object.
HttpRemoteTransport::~HttpRemoteTransport() {
    for (const auto& [id, request] : open_) client_.Cancel(request);
}

engine::RemoteTransport::Id HttpRemoteTransport::Get(const std::string& url, std::function<void(Result)> done) {
    const Id id = nextId_++;
    const HttpClient::RequestId request = client_.Get(url, [this, id, done = std::move(done)](const HttpResponse& r) {
        open_.erase(id);
        Result result;
        result.status = r.status;
        result.ok = r.ok() && r.status >= 200 && r.status < 300;
        result.body.assign(r.body.begin(), r.body.end());
        result.error = !r.ok() ? r.error : (result.ok ? "" : "HTTP/1.1 " + std::to_string(r.status));
        if (done) done(std::move(result));
    });
    // Recording the id after Get is sound because completions run from Poll, never inside Get.
    open_[id] = request;
    return id;
}

void HttpRemoteTransport::Cancel(Id id) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    client_.Cancel(it->second);
    open_.erase(it);
}

}  // namespace platform
