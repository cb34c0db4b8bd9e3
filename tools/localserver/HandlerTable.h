#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <map>

#include "localserver/ReplyFrames.h"
#include "localserver/ServerState.h"
#include "net/MessageUtil.h"

namespace localserver {

// What a handler works on: the server's state, the guid the post names, and the account the post's guid
// and token prove (none until a login in the same post has made one).
struct Session {
    ServerState& state;
    int64_t guid = 0;
    ServerState::Account* account = nullptr;
};

// One handler per request type. A request type without a handler is answered with nothing.
class HandlerTable {
public:
    using Handler = std::function<void(const google::protobuf::Message&, Session&, ReplyFrames&)>;

    template <class T>
    void On(std::function<void(const T&, Session&, ReplyFrames&)> handler) {
        handlers_[MessageUtil::ToID<T>()] = [handler = std::move(handler)](const google::protobuf::Message& m,
                                                                           Session& session,
                                                                           ReplyFrames& reply) {
            handler(static_cast<const T&>(m), session, reply);
        };
    }
    const Handler* Find(uint32_t msgId) const {
        const auto it = handlers_.find(msgId);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<uint32_t, Handler> handlers_;
};

// A reply that carries its code alone.
template <class R>
void AnswerCode(ReplyFrames& reply, int result) {
    R answer;
    answer.set_code(result);
    reply.Add(answer);
}

// The answers, by the part of the game they serve; each adds its handlers to the table.
void AddAccountHandlers(HandlerTable& table);
void AddSceneHandlers(HandlerTable& table);
void AddTravelHandlers(HandlerTable& table);

// Reply codes the handlers use (rows of the error-code table). The envelope's code for a post without a
// login is "ERROR_LOGIN_EXPIRED".
namespace code {
inline constexpr int kOk = 0;
inline constexpr int kRefused = 1;          // "ERROR_SERVER_BUSY"
inline constexpr int kNotEnoughEnergy = 3;  // "NOT_ENOUGH_ENGERY_TIPS2"
inline constexpr int kLoginExpired = 8;
}  // namespace code

}  // namespace localserver
