/*
 * Runs one read from a URL to a finished state that callers poll. `Start` picks the route by URL
 * prefix: local reads wait for `isDone` to be polled on a later frame, while http and https go to
 * the transport, whose completion calls `Finish`. Results and errors alike are stored by `Finish`,
 * which applies the body limit and starts picture decoding. The time-out and transport are shared
 * settings, read when a request starts.
 */
#include "engine/assets/WebRequest.h"

#include "engine/FileUtil.h"
#include "engine/Time.h"
#include "engine/assets/JpegCodec.h"
#include "engine/assets/ZipReader.h"

namespace engine {

namespace {

constexpr float kDefaultTimeout = 30.0f;

struct Settings {
    float timeout = kDefaultTimeout;
    std::shared_ptr<RemoteTransport> transport;
};

Settings& State() {
    static Settings settings;
    return settings;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // The constructor is private, so `make_shared` cannot reach it. `Start` must run after the
    // `shared_ptr` exists, because it calls `weak_from_this`.
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    request->Start();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url, std::size_t maxBodyBytes) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    // Both fields are set before `Start`, which chooses between `Get` and `GetLimited` by the
    // limit.
    request->wantsTexture_ = true;
    request->maxBodyBytes_ = maxBodyBytes;
    request->Start();
    return request;
}

WebRequest::~WebRequest() {
    Dispose();
}

void WebRequest::Start() {
    startFrame_ = Time::frameCount();
    startTime_ = Time::unscaledTime();
    // Copied, so a later `SetTimeoutSeconds` affects new requests only.
    timeout_ = State().timeout;
    if (StartsWith(url_, "file://") || StartsWith(url_, "jar:file://")) {
        local_ = true;
        return;
    }
    if (!StartsWith(url_, "http://") && !StartsWith(url_, "https://")) {
        Finish("unsupported URL " + url_, {});
        return;
    }
    auto transport = State().transport;
    if (!transport) {
        Finish("no transport for " + url_, {});
        return;
    }
    transport_ = transport;
    // The completion holds the request weakly: a transfer does not keep an abandoned request
    // alive, and a late answer finds nothing to lock.
    std::weak_ptr<WebRequest> self = weak_from_this();
    auto done = [self](RemoteTransport::Result result) {
        auto request = self.lock();
        if (!request || request->done_) return;
        // Zero means no transfer is running, so a later `Dispose` has nothing to cancel.
        request->transferId_ = 0;
        if (!result.ok) {
            request->Finish(
                result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error, {});
            return;
        }
        request->Finish({}, std::move(result.body));
    };
    transferId_ = maxBodyBytes_ == kNoLimit ? transport->Get(url_, std::move(done))
                                            : transport->GetLimited(url_, maxBodyBytes_, std::move(done));
}

void WebRequest::ReadLocal() {
    std::string_view rest = url_;
    if (StartsWith(rest, "jar:file://")) {
        // jar:file://<package>!/<entry>: the built-in files inside the package archive.
        rest.remove_prefix(11);
        const auto bang = rest.find("!/");
        if (bang == std::string_view::npos) return Finish("malformed package URL " + url_, {});
        std::string error;
        const auto entries = ZipReader::ReadFile(std::string(rest.substr(0, bang)), error);
        if (!entries) return Finish("cannot open package of " + url_ + ": " + error, {});
        const std::string_view name = rest.substr(bang + 2);
        for (const auto& entry : *entries)
            if (entry.name == name) return Finish({}, entry.bytes);
        return Finish("not found: " + url_, {});
    }
    rest.remove_prefix(7);
    auto bytes = FileUtil::ReadAll(std::string(rest));
    if (!bytes) return Finish("cannot read " + url_, {});
    Finish({}, std::move(*bytes));
}

bool WebRequest::isDone() {
    if (done_) return true;
    // Local reads answer on a later frame, as a transfer would.
    if (local_) {
        if (Time::frameCount() > startFrame_) ReadLocal();
        return done_;
    }
    // The time-out is noticed only when someone polls. `Dispose` cancels the transfer and finishes
    // with "cancelled"; the `Finish` after it replaces that message with the time-out.
    if (Time::unscaledTime() - startTime_ >= timeout_) {
        Dispose();
        Finish("timed out after " + std::to_string(static_cast<int>(timeout_)) + " s: " + url_, {});
    }
    return done_;
}

// The limit is checked here whatever the transport did, and before decoding, so an oversized body
// never reaches a codec. With `kNoLimit`, the largest `size_t`, no body is over it.
void WebRequest::Finish(std::string error, std::string bytes) {
    done_ = true;
    error_ = std::move(error);
    bytes_ = std::move(bytes);
    if (error_.empty() && bytes_.size() > maxBodyBytes_) {
        error_ = "body of " + std::to_string(bytes_.size()) + " bytes is over the limit of " +
                 std::to_string(maxBodyBytes_) + ": " + url_;
        bytes_.clear();
    }
    if (wantsTexture_ && error_.empty()) DecodeTexture();
}

// The codec is chosen by the leading bytes, not by the URL's extension. On failure the bytes are
// dropped as well, so a failed request holds no body.
void WebRequest::DecodeTexture() {
    std::string error;
    std::optional<Image> image;
    if (PngCodec::HasPngSignature(bytes_))
        image = PngCodec::Decode(bytes_, error);
    else if (JpegCodec::HasJpegSignature(bytes_))
        image = JpegCodec::Decode(bytes_, error);
    else
        error = "neither PNG nor JPEG";
    if (!image) {
        error_ = "not a picture (" + error + "): " + url_;
        bytes_.clear();
        return;
    }
    texture_ = std::make_shared<Texture2D>(std::string(), std::move(*image));
}

std::shared_ptr<AssetBundle> WebRequest::assetBundle() {
    if (!done_ || !error_.empty()) return nullptr;
    if (!bundleTried_) {
        // Set before the attempt, so a body that is no bundle is not tried again. The first call
        // reads `bytes_`, so it has to come before `TakeBytes`.
        bundleTried_ = true;
        if (AssetBundle::LooksLikeBundle(bytes_)) bundle_ = AssetBundle::LoadFromMemory(bytes_, url_);
    }
    return bundle_;
}

// Acts only while a transfer is running; a local request that is still waiting is left as it is.
// The transport is held weakly and may be gone, in which case only the request's own state
// changes.
void WebRequest::Dispose() {
    if (transferId_ == 0) return;
    if (auto transport = transport_.lock()) transport->Cancel(transferId_);
    transferId_ = 0;
    if (!done_) Finish("cancelled: " + url_, {});
}

float WebRequest::timeoutSeconds() {
    return State().timeout;
}
void WebRequest::SetTimeoutSeconds(float seconds) {
    State().timeout = seconds;
}
void WebRequest::SetRemoteTransport(std::shared_ptr<RemoteTransport> transport) {
    State().transport = std::move(transport);
}
std::shared_ptr<RemoteTransport> WebRequest::remoteTransport() {
    return State().transport;
}
void WebRequest::Reset() {
    State() = Settings{};
}

}  // namespace engine
