#include "net/HttpServer.h"

#include "framework/Base64.h"
#include "framework/pool/PoolManager.h"
#include "net/HttpRequest.h"

void HttpServer::Request(std::vector<uint8_t> data) {
    if (data.empty()) {
        return;
    }
    m_TotalLength += data.size();
    mQueue.push_back(std::move(data));
    if (mIsPrepare) {
        return;
    }
    mIsPrepare = true;
    StartRoutine(CheckRequest());
}

engine::Routine HttpServer::CheckRequest() {
    co_await engine::WaitSeconds{kBatchSeconds};
    mIsPrepare = false;
    // From here to the end nothing waits, so no frame can slip in between the form and emptying the queue.
    if (!mQueue.empty()) {
        const std::shared_ptr<HttpRequest> request =
            PoolManager::GetObjective<HttpRequest>(kRequestPoolSize, kRequestPoolLevel);
        request->url = url();
        request->completeHandler2 = [this](const std::string& text) { OnComplete(text); };
        request->errorHandler = [this] { OnError(); };

        // The frames back to back make the batch; they are encoded where they lie.
        request->data = {
            {"guid", std::to_string(guid)},
            {"token", token},
            {"clientTime", std::to_string(clientTime)},
            {"data", Base64::Encode(mQueue)},
        };
        StartRoutine(RunRequest(request));
    }
    m_TotalLength = 0;
    mQueue.clear();
}

engine::Routine HttpServer::RunRequest(std::shared_ptr<HttpRequest> request) {
    // Runs on this component: it stops with it, and the post's transfer with it.
    engine::Routine post = request->Request();
    co_await post;
    PoolManager::Recycle(PoolObject(request));
}
