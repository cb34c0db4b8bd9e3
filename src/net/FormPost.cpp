/*
 * Runs a form post whose outcome is read by polling: Send starts it, and either Finish or Dispose
 * settles it.
 */
#include "net/FormPost.h"

std::shared_ptr<FormPost> FormPost::Send(std::string url, const platform::HttpForm& form) {
    std::shared_ptr<FormPost> post(new FormPost(std::move(url)));
    // The transfer ends before the post does (the destructor cancels it), so the raw pointer stays valid.
    FormPost* raw = post.get();
    post->m_Transfer = platform::HttpClient::Shared().PostForm(
        post->m_Url, form, [raw](const platform::HttpResponse& response) { raw->Finish(response); });
    return post;
}

FormPost::~FormPost() {
    Dispose();
}

void FormPost::Finish(const platform::HttpResponse& response) {
    // Zeroing the id makes a later Dispose, including the destructor's, return early and leave the
    // outcome alone.
    m_Transfer = 0;
    m_Done = true;
    if (!response.ok()) {
        m_Error = response.error;
    } else if (response.status < 200 || response.status >= 300) {
        // The body is dropped here, so a 404 leaves the error "status 404" and an empty text.
        m_Error = "status " + std::to_string(response.status);
    } else {
        m_Text = response.text();
    }
}

void FormPost::Dispose() {
    if (m_Transfer == 0) return;
    platform::HttpClient::Shared().Cancel(m_Transfer);
    m_Transfer = 0;
    if (!m_Done) {
        m_Done = true;
        m_Error = "cancelled";
    }
}
