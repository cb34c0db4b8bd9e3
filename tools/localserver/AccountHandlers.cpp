// Login, the heartbeat and the friend list of a guest.
#include "localserver/HandlerTable.h"

namespace localserver {

namespace {

using proto::Message;

}  // namespace

void AddAccountHandlers(HandlerTable& table) {
    // A guest login: the account the post's guid names, or a new guest. The guid is all a guest shows (the
    // request has no field for a proof); every login gets a new token, which ends the one before.
    table.On<Message::CS_Login>([](const Message::CS_Login&, Session& session, ReplyFrames& reply) {
        ServerState::Account* account = session.state.Find(session.guid);
        if (!account) account = &session.state.CreateGuest();
        session.state.IssueToken(*account);
        session.state.Settle(*account);
        session.account = account;
        account->record.set_isnew(account->loggedInBefore ? 0 : 1);
        account->loggedInBefore = true;
        reply.Add(account->record);
    });
    // The heartbeat: the mail count (the local server keeps no mail yet).
    table.On<Message::CS_Mail_Sync>([](const Message::CS_Mail_Sync&, Session& session, ReplyFrames& reply) {
        if (!session.account) return;
        Message::SC_Mail_Sync answer;
        answer.set_code(code::kOk);
        answer.set_unreadmailcount(0);
        reply.Add(answer);
    });
    table.On<Message::CS_ReqFriends>([](const Message::CS_ReqFriends&, Session& session, ReplyFrames& reply) {
        if (!session.account) return;
        Message::SC_ReqFriends answer;
        answer.set_code(code::kOk);
        reply.Add(answer);
    });
}

}  // namespace localserver
