/*
 * Start configures one easy handle per request, attaches it to the multi handle and files the
 * Transfer in a map under a fresh id. The same id travels inside the easy handle, so Poll can
 * match libcurl's finished messages to map entries. Poll works in two stages: it first gathers
 * finished ids, then takes each transfer out of the map and runs its completion. Transfers advance
 * only when Poll is called, which the shared client arranges through a frame callback and other
 * instances leave to their owner. An attached easy handle must leave the multi handle before its
 * Transfer is destroyed.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include "engine/Runtime.h"

namespace platform {

namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

CURLM* NewMulti() {
    // The static's initialiser runs curl_global_init once, before the first multi handle exists;
    // later clients skip it.
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
    return curl_multi_init();
}

}  // namespace

// libcurl keeps raw pointers to this object and its error buffer, so it must not move while
// attached. The map holds it by unique_ptr, which keeps the address stable through a rehash.
struct HttpClient::Transfer {
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
    std::string url;
    // CURLOPT_POSTFIELDS does not copy the data, so the encoded form has to live here until the
    // transfer ends.
    std::string postFields;
    std::vector<uint8_t> body;
    char error[CURL_ERROR_SIZE] = {};
    Completion done;
    size_t maxBody = 0;
    bool tooLarge = false;
    bool attached = false;
    CURLcode result = CURLE_OK;

    static size_t WriteBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The body never grows past maxBody, so the subtraction cannot wrap, whereas adding n to
        // the size could. With a limit of 10 and 8 bytes stored, a chunk of 2 fits and a chunk of
        // 3 is refused.
        if (n > transfer->maxBody - transfer->body.size()) {
            // libcurl will report only a write error, so this flag lets Poll name the size limit
            // instead.
            transfer->tooLarge = true;
            return 0;  // aborts the transfer
        }
        transfer->body.insert(transfer->body.end(), reinterpret_cast<uint8_t*>(data),
                              reinterpret_cast<uint8_t*>(data) + n);
        return n;
    }
};

void HttpClient::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

HttpClient::HttpClient() : multi_(NewMulti()) {}

HttpClient::HttpClient(PolledEachFrame) : HttpClient() {
    pollsEachFrame_ = true;
}

HttpClient::~HttpClient() {
    // Every easy handle leaves the multi handle before it is cleaned up.
    CancelAll();
}

HttpClient& HttpClient::Shared() {
    static HttpClient shared{PolledEachFrame{}};
    return shared;
}

HttpClient::RequestId HttpClient::Get(std::string url, Completion done,
                                      std::optional<std::chrono::milliseconds> timeout,
                                      std::optional<size_t> maxBodyBytes) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = std::move(url);
    transfer->done = std::move(done);
    if (transfer->easy) {
        curl_easy_setopt(transfer->easy.get(), CURLOPT_HTTPGET, 1L);
    }
    return Start(std::move(transfer), timeout, maxBodyBytes);
}

HttpClient::RequestId HttpClient::PostForm(std::string url, const HttpForm& fields, Completion done,
                                           std::optional<std::chrono::milliseconds> timeout) {
    auto transfer = std::make_unique<Transfer>();
    transfer->url = std::move(url);
    transfer->done = std::move(done);
    transfer->postFields = EncodeForm(fields);
    if (transfer->easy) {
        CURL* easy = transfer->easy.get();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postFields.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postFields.size()));
    }
    return Start(std::move(transfer), timeout);
}

HttpClient::RequestId HttpClient::Start(std::unique_ptr<Transfer> transfer,
                                        std::optional<std::chrono::milliseconds> timeout,
                                        std::optional<size_t> maxBodyBytes) {
    const RequestId id = nextId_++;
    CURL* easy = transfer->easy.get();
    if (easy == nullptr) {
        // Reported through the first poll, like every other failure.
        transfer->result = CURLE_FAILED_INIT;
        transfers_.emplace(id, std::move(transfer));
        EnsurePolledEachFrame();
        return id;
    }
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    transfer->maxBody = maxBodyBytes.value_or(maxBodyBytes_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.value_or(timeout_).count()));
    // An id instead of a pointer: a stale one simply fails the lookup in Poll.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(Multi(multi_.get()), easy) == CURLM_OK) {
        transfer->attached = true;
    } else {
        // This result together with attached == false is the mark by which Poll finds transfers
        // that never started.
        transfer->result = CURLE_FAILED_INIT;
    }
    transfers_.emplace(id, std::move(transfer));
    EnsurePolledEachFrame();
    return id;
}

void HttpClient::EnsurePolledEachFrame() {
    if (!pollsEachFrame_) {
        return;
    }
    // Re-registering with every transfer keeps exactly one poll per frame, also after an engine reset
    // dropped the previous callback.
    if (callbackId_ != 0) {
        engine::Runtime::RemoveCallback(callbackId_);
    }
    callbackId_ = engine::Runtime::AddFrameCallback([this] { Poll(); });
}

void HttpClient::Cancel(RequestId id) {
    const auto found = transfers_.find(id);
    if (found == transfers_.end()) {
        return;
    }
    // Erasing destroys the easy handle, so it has to be detached first. A transfer that failed to
    // start was never attached and skips this.
    if (found->second->attached) {
        curl_multi_remove_handle(Multi(multi_.get()), found->second->easy.get());
    }
    transfers_.erase(found);
}

void HttpClient::CancelAll() {
    while (!transfers_.empty()) {
        Cancel(transfers_.begin()->first);
    }
}

void HttpClient::Poll() {
    if (transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(multi_.get()), &running);

    // Completions may add or remove transfers, which would invalidate iterators into the map, so
    // only ids are collected before the first one runs.
    std::vector<RequestId> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_.get()), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* priv = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &priv);
        const auto id = static_cast<RequestId>(reinterpret_cast<uintptr_t>(priv));
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) {
            continue;
        }
        // The result is copied before the removal below, because removing the handle invalidates
        // the message.
        found->second->result = message->data.result;
        curl_multi_remove_handle(Multi(multi_.get()), message->easy_handle);
        found->second->attached = false;
        finished.push_back(id);
    }
    // Transfers that could not even start finish here too, never inside the call that made them.
    for (const auto& [id, transfer] : transfers_) {
        if (!transfer->attached && transfer->result == CURLE_FAILED_INIT) {
            finished.push_back(id);
        }
    }

    for (const RequestId id : finished) {
        // A completion that ran before may have cancelled this one.
        const auto found = transfers_.find(id);
        if (found == transfers_.end()) {
            continue;
        }
        // Out of the map before the completion runs: inFlight no longer counts it, cancelling its
        // own id does nothing, and the callable stays alive until it returns.
        const std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);

        HttpResponse response;
        // Without an easy handle there is no response code to read, and status stays 0.
        if (transfer->easy) {
            curl_easy_getinfo(transfer->easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        }
        if (transfer->result == CURLE_OK) {
            response.body = std::move(transfer->body);
        } else {
            // The most specific text wins: the size limit, then libcurl's detail for this
            // transfer, then the generic text for the code. A reply cut off by the limit can carry
            // status 200 together with an error and an empty body.
            response.error = transfer->tooLarge
                                 ? "response body larger than " + std::to_string(transfer->maxBody) + " bytes"
                             : transfer->error[0] != '\0' ? transfer->error
                                                          : curl_easy_strerror(transfer->result);
        }
        if (transfer->done) {
            transfer->done(response);
        }
    }
}

// Only waits; the caller still has to call Poll to move data and run completions. With no
// transfers it returns at once instead of sleeping out the limit.
void HttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    if (transfers_.empty()) {
        return;
    }
    int events = 0;
    curl_multi_poll(Multi(multi_.get()), nullptr, 0, static_cast<int>(limit.count()), &events);
}

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes from 0x80 up give a valid table index: 0xE9 splits into 14 and 9
        // and becomes "%E9", where a negative char would index before the table.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
            continue;
        }
        out.push_back('%');
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 0x0F]);
    }
    return out;
}

std::string HttpClient::EncodeForm(const HttpForm& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value add "=", so a non-empty body means a pair came before. The
        // pairs (a, "1 2") and (b, "") give "a=1%202&b=".
        if (!body.empty()) {
            body.push_back('&');
        }
        body += Escape(name);
        body.push_back('=');
        body += Escape(value);
    }
    return body;
}

}  // namespace platform
