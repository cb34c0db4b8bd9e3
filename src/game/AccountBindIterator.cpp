/*
 * Runs one bind request as a coroutine. The factory fills the iterator, the first MoveNext posts
 * the form and yields the running request, and a later step reads the reply through BindInfo::Read
 * and maps its code to Succeed, Fail or an offer to change the account. Both state and request are
 * settled before an outcome is reported.
 */
#include "game/AccountBindIterator.h"

#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/Device.h"
#include "framework/EventConst.h"
#include "framework/GameConst.h"
#include "game/AccountBindInfo.h"
#include "net/FormPost.h"
#include "sdk/SDKManager.h"
#include "social/FriendLogic.h"

// Only prepares the iterator; nothing is sent until its first MoveNext.
std::shared_ptr<Account::BindIterator> Account::bind(int flag, std::string URL, std::string pt,
                                                     std::string user, int64_t token, std::string openid,
                                                     std::function<void(bool, int)> onLogin,
                                                     std::string extraInfo) {
    auto iterator = std::make_shared<BindIterator>();
    iterator->bindFlag = flag;
    iterator->URL = std::move(URL);
    iterator->platform = std::move(pt);
    iterator->account = std::move(user);
    iterator->token = token;
    iterator->openid = std::move(openid);
    iterator->onBind = std::move(onLogin);
    iterator->extraInfo = std::move(extraInfo);
    return iterator;
}

bool Account::BindIterator::MoveNext() {
    switch (state) {
        case 0:
            Post();
            // Post leaves -1 when it refuses the address; the failure is already reported by then,
            // so the routine ends without waiting.
            return state == 1;
        case 1: {
            // Stepped early by hand: the answer is still awaited.
            if (request && !request->isDone()) return true;
            // Marked finished before any event goes out, so a listener that steps or disposes the
            // iterator again finds nothing left to do.
            state = -1;
            current = nullptr;
            // The local pointer keeps the post alive while its error and text are read, even
            // though the field is now empty.
            const std::shared_ptr<FormPost> post = std::move(request);
            if (!post || !post->error().empty()) {
                Debugger::LogError("bind post failed: " + (post ? post->error() : std::string("no post")));
                Fail(0, nullptr);
            } else {
                OnAnswer(post->text());
            }
            return false;
        }
        default:
            return false;
    }
}

void Account::BindIterator::Dispose() {
    state = -1;
    current = nullptr;
    // The request is null before the post, after the answer and after an earlier Dispose, so
    // calling this again is harmless.
    if (request) request->Dispose();
    request = nullptr;
}

void Account::BindIterator::Post() {
    form = {
        {"platform", platform},
        {"account", account},
        {"token", std::to_string(token)},
        {"openid", openid},
        {"data", "{}"},
        {"extraInfo", extraInfo},
        {"majorVer", std::to_string(Device::majorVer)},
        {"minorVer", std::to_string(Device::minorVer)},
        {"buildVer", std::to_string(Device::buildVer)},
    };
    Debugger::LogWarning(account);
    if (!GameConst::IsHttpUrl(URL)) {
        // Only web addresses are posted to; anything else fails as an unreachable service would.
        state = -1;
        Debugger::LogError("bind address is not an http or https address: " + URL);
        Fail(0, nullptr);
        return;
    }
    request = FormPost::Send(URL, form);
    // Both fields hold the same post: `current` is what the coroutine yields, `request` gives
    // access to its error and text.
    current = request;
    state = 1;
}

// Codes 0 and 5 both count as success. Failures decided by a readable code carry detail 1, while
// detail 0 means that no usable answer came; code 7 has no case and takes the default.
void Account::BindIterator::OnAnswer(const std::string& text) {
    Debugger::LogWarning(text);
    const std::optional<BindInfo> info = BindInfo::Read(text);
    if (!info) {
        // An answer that cannot be read is no answer.
        Fail(0, nullptr);
        return;
    }
    switch (info->code) {
        case 0:
            Succeed();
            return;
        case 1:
            return Fail(1, "缺少第三方平台标志");
        case 2:
            return Fail(1, "缺少第三方账号");
        case 3:
            return Fail(1, "缺少账号");
        case 4:
            if (bindFlag == 2) {
                Debugger::LogError("已经绑定了一个帐号,不能继续绑定!");
                SDKManager::Instance().loginoutSdk();
                return;
            }
            // Without details of the other account there is nothing to offer, so flag 1 then falls
            // through to the plain failure below.
            if (bindFlag == 1 && info->extraInfo) {
                Debugger::LogError("已有账号,是否使用当前账号替换原账号");
                changeSDKAccount(true);
                return;
            }
            return Fail(1, bindFlag == 1 ? "已经绑定到其它账号" : nullptr);
        case 5:
            Debugger::LogError("已经绑定到此账号");
            Succeed();
            return;
        case 6:
            return Fail(1, "没有找到账号");
        case 8:
            return Fail(1, "已经绑定到其它账号,取得账号信息失败");
        default:
            return Fail(1, "绑定处理失败");
    }
}

void Account::BindIterator::Succeed() {
    SDKManager::Instance().updateRoleLoginInfo(account, token, "", "");
    Account::Instance().friendLogic().reqGetFriendInfoList();
    BroadcastEvent::Dispatch(EventConst::BIND_SDK, Args{true, 0, platform, account, token});
}

// The event has the same five positions as in Succeed, but platform is empty and token is 0;
// int64_t{0} keeps the last argument the same type as a real token.
void Account::BindIterator::Fail(int detail, const char* error) {
    if (error) Debugger::LogError(error);
    SDKManager::Instance().loginoutSdk();
    BroadcastEvent::Dispatch(EventConst::BIND_SDK, Args{false, detail, std::string(), account, int64_t{0}});
}

void Account::BindIterator::changeSDKAccount(bool isChange) {
    if (isChange) {
        BroadcastEvent::Dispatch(EventConst::CHANGE_BIND, Args{true, platform, account, token});
        return;
    }
    BroadcastEvent::Dispatch(EventConst::CHANGE_BIND, Args{false, std::string(), std::string(), int64_t{0}});
}
