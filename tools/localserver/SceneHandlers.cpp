// Entering a scene: the home with its records, or the field the player stands on.
#include "localserver/HandlerTable.h"

namespace localserver {

namespace {

using proto::Message;

}  // namespace

void AddSceneHandlers(HandlerTable& table) {
    table.On<Message::CS_EnterScene>(
        [](const Message::CS_EnterScene& request, Session& session, ReplyFrames& reply) {
            if (!session.account) return;
            ServerState::Account& account = *session.account;
            session.state.Settle(account);
            const FieldTable::Field* field = session.state.fields().Find(request.mapid());
            const proto::Message::SC_Login& where = account.record;
            // Only the field the player stands on, with no trip under way, can be entered.
            if (!field || !field->isOpen || where.movetype() != 0 || where.currentmapid() != field->id) {
                AnswerCode<Message::SC_EnterScene>(reply, code::kRefused);
                return;
            }
            // The fields hold nothing yet; the home is the account's own.
            Message::SC_EnterScene answer = field->isHome ? account.home : Message::SC_EnterScene();
            answer.set_code(code::kOk);
            reply.Add(answer);
        });
}

}  // namespace localserver
