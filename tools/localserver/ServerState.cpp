/*
 * Keeps the guest accounts in memory and moves their trips along. CreateGuest copies the templates
 * into a new account, IssueToken gives it the token that Authenticate later compares, and Settle
 * brings its trip up to the clock. Nothing ends a trip in the background, so a handler calls
 * Settle before it relies on where the player stands.
 */
#include "localserver/ServerState.h"

#include <cstdio>
#include <random>

namespace localserver {

ServerState::ServerState(FieldTable fields, proto::Message::SC_Login guest,
                         proto::Message::SC_EnterScene home, std::function<int64_t()> clock)
    : fields_(std::move(fields)),
      guest_(std::move(guest)),
      homeTemplate_(std::move(home)),
      clock_(std::move(clock)) {}

ServerState::Account& ServerState::CreateGuest() {
    auto account = std::make_unique<Account>();
    account->guid = nextGuid_++;
    account->record = guest_;
    account->record.set_guid(account->guid);
    proto::PlayerProto* player = account->record.mutable_player();
    player->set_uuid(NextUuid());
    player->mutable_equips()->set_uuid(NextUuid());
    account->record.mutable_pockets()->set_uuid(NextUuid());
    // The check matters because mutable_backpack would create a backpack the template does not
    // have.
    if (account->record.has_backpack()) account->record.mutable_backpack()->set_uuid(NextUuid());
    const FieldTable::Field* home = fields_.home();
    const int homeId = home ? home->id : 100;
    account->record.set_currentmapid(homeId);
    account->record.set_tomapid(homeId);
    account->record.set_reachtime(0);
    account->record.set_movetype(0);
    account->home = homeTemplate_;
    // Taken before the pointer moves into the map; the account itself stays at the same address.
    Account& made = *account;
    accounts_.emplace(made.guid, std::move(account));
    return made;
}

ServerState::Account* ServerState::Find(int64_t guid) {
    const auto it = accounts_.find(guid);
    return it == accounts_.end() ? nullptr : it->second.get();
}

ServerState::Account* ServerState::Authenticate(int64_t guid, const std::string& token) {
    Account* account = Find(guid);
    // An account that was never issued a token is refused even when the request's token is empty
    // too.
    if (!account || account->token.empty() || token != account->token) return nullptr;
    return account;
}

void ServerState::IssueToken(Account& account) {
    // Unguessable, so a token cannot be made up from a guid.
    static thread_local std::random_device device;
    // Four numbers of eight hex digits and the closing null make 33.
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", device(), device(), device(), device());
    account.token = text;
}

void ServerState::Settle(Account& account) const {
    proto::Message::SC_Login& record = account.record;
    // A reach time equal to now counts as arrived: 1000 at clock 1000 ends the trip, 1001 does
    // not.
    if (record.movetype() == 0 || record.reachtime() > now()) return;
    record.set_currentmapid(record.tomapid());
    record.set_movetype(0);
    record.set_reachtime(0);
}

}  // namespace localserver
