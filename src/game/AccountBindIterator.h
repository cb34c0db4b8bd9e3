#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Enumerator.h"
#include "game/Account.h"
#include "platform/http/HttpClient.h"

class FormPost;

// One binding of a social account: the first step posts the form, the second reads the service's answer
// and reports it on the event bus. It runs once; it cannot be restarted.
class Account::BindIterator : public engine::IEnumerator {
public:
    bool MoveNext() override;
    // The running post while the answer is awaited; null otherwise.
    std::shared_ptr<engine::YieldInstruction> Current() const override { return current; }
    // Ends the routine; a post in flight is cancelled and nothing is reported.
    void Dispose() override;

    // Raises "note_change_bind" with this account when `isChange`, with empty values otherwise.
    void changeSDKAccount(bool isChange);

    platform::HttpForm form;
    std::string platform;
    std::string account;
    int64_t token = 0;
    std::string openid;
    std::string URL;
    std::shared_ptr<FormPost> request;
    // Kept; the routine never calls it.
    std::function<void(bool, int)> onBind;
    std::string extraInfo;
    std::shared_ptr<engine::YieldInstruction> current;
    // 0 before the post, 1 while the answer is awaited, -1 once finished or disposed.
    int32_t state = 0;
    // 1 or 2; decides what an account bound elsewhere (code 4) means.
    int32_t bindFlag = 0;

private:
    void Post();
    void OnAnswer(const std::string& text);
    void Succeed();
    // Logs the error (when there is one) and reports a failure with `detail`.
    void Fail(int detail, const char* error);
};
