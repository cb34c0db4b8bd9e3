#include "framework/HttpLogPoster.h"

#include "platform/http/HttpClient.h"

void HttpLogPoster::Post(const std::string& url, const Form& form, std::function<void()> completed) {
    // The outcome does not matter: a refused post counts as sent.
    m_Client.PostForm(url, form, [completed = std::move(completed)](const platform::HttpResponse&) {
        if (completed) completed();
    });
}
