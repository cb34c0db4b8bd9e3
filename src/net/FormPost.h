#pragma once

#include <memory>
#include <string>

#include "engine/Enumerator.h"
#include "platform/http/HttpClient.h"

// One URL-encoded form post over the shared HTTP client, with no time-out of its own. It fails when no
// response arrives or the status is not 2xx. Dropping the last reference, or Dispose, cancels the transfer.
class FormPost : public engine::YieldInstruction {
public:
    static std::shared_ptr<FormPost> Send(std::string url, const platform::HttpForm& form);

    ~FormPost() override;
    FormPost(const FormPost&) = delete;
    FormPost& operator=(const FormPost&) = delete;

    bool isDone() const { return m_Done; }
    bool keepWaiting() const override { return !m_Done; }
    // Empty unless the post failed.
    const std::string& error() const { return m_Error; }
    const std::string& text() const { return m_Text; }
    const std::string& url() const { return m_Url; }
    // Stops a transfer in flight (it ends as failed); a finished post keeps its outcome.
    void Dispose();

private:
    explicit FormPost(std::string url) : m_Url(std::move(url)) {}
    void Finish(const platform::HttpResponse& response);

    std::string m_Url;
    std::string m_Error;
    std::string m_Text;
    bool m_Done = false;
    platform::HttpClient::RequestId m_Transfer = 0;
};
