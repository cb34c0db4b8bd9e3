#include "net/HttpRequest.h"

#include <memory>

#include "framework/Debugger.h"
#include "net/FormPost.h"

engine::Routine HttpRequest::Request() {
    // Only this routine holds the post: dropping the routine before the post has finished cancels it.
    const std::shared_ptr<FormPost> post = FormPost::Send(url, data);
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    const engine::WaitUntil finished{[post] { return post->isDone(); }};
    co_await finished;

    if (!post->error().empty()) {
        Debugger::LogWarning("HttpRequest: post to " + url + " failed: " + post->error());
        if (errorHandler) {
            errorHandler();
        }
    } else if (completeHandler2) {
        completeHandler2(post->text());
    }
}

void HttpRequest::Reset() {
    completeHandler2 = nullptr;
    errorHandler = nullptr;
    url.clear();
    data.clear();
}
