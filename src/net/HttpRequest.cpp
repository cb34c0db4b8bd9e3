#include "net/HttpRequest.h"

#include <memory>

#include "framework/Debugger.h"

HttpRequest::~HttpRequest() {
    if (m_Transfer != 0) {
        platform::HttpClient::Shared().Cancel(m_Transfer);
    }
}

engine::Routine HttpRequest::Request() {
    struct Outcome {
        bool done = false;
        platform::HttpResponse response;
    };
    // Cancels the transfer when the routine is dropped before the post has finished.
    struct CancelOnExit {
        platform::HttpClient::RequestId& transfer;
        ~CancelOnExit() {
            if (transfer != 0) {
                platform::HttpClient::Shared().Cancel(transfer);
                transfer = 0;
            }
        }
    };
    const auto outcome = std::make_shared<Outcome>();
    m_Transfer =
        platform::HttpClient::Shared().PostForm(url, data, [outcome](const platform::HttpResponse& r) {
            outcome->response = r;
            outcome->done = true;
        });
    const CancelOnExit guard{m_Transfer};
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    const engine::WaitUntil finished{[outcome] { return outcome->done; }};
    co_await finished;
    m_Transfer = 0;

    const platform::HttpResponse& response = outcome->response;
    const bool failed = !response.ok() || response.status < 200 || response.status >= 300;
    if (failed) {
        Debugger::LogWarning("HttpRequest: post to " + url + " failed: " +
                             (response.ok() ? "status " + std::to_string(response.status) : response.error));
        if (errorHandler) {
            errorHandler();
        }
    } else if (completeHandler2) {
        completeHandler2(response.text());
    }
}

void HttpRequest::Reset() {
    completeHandler2 = nullptr;
    errorHandler = nullptr;
    url.clear();
    data.clear();
}
