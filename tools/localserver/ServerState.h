#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "localserver/FieldTable.h"
#include "net/proto/Message.pb.h"

namespace localserver {

// Everything the local game server knows: its guest accounts, the tables it checks requests against, the
// records a new guest starts from, and its clock. Handlers read and change it under the server's lock.
class ServerState {
public:
    // One guest. `record` is the login reply the account answers with, kept current: level, energy, coins,
    // the player, the bags and the trip (currentMapId, toMapId, reachTime, moveType).
    struct Account {
        int64_t guid = 0;
        std::string token;
        proto::Message::SC_Login record;
        proto::Message::SC_EnterScene home;
        bool loggedInBefore = false;
    };

    ServerState(FieldTable fields, proto::Message::SC_Login guest, proto::Message::SC_EnterScene home,
                std::function<int64_t()> clock);

    // The server clock in whole seconds.
    int64_t now() const { return clock_(); }
    const FieldTable& fields() const { return fields_; }

    // A new guest made from the templates, with a fresh guid and fresh record uuids.
    Account& CreateGuest();
    Account* Find(int64_t guid);
    // The account whose guid and token these are, or none.
    Account* Authenticate(int64_t guid, const std::string& token);
    // A new token for the account; the one before stops working.
    void IssueToken(Account& account);
    // Ends a trip whose reach time has passed: the player stands on its destination.
    void Settle(Account& account) const;
    size_t accounts() const { return accounts_.size(); }
    // A fresh uuid for a record the server makes.
    int64_t NextUuid() { return nextUuid_++; }

private:
    FieldTable fields_;
    proto::Message::SC_Login guest_;
    proto::Message::SC_EnterScene homeTemplate_;
    std::function<int64_t()> clock_;
    std::map<int64_t, std::unique_ptr<Account>> accounts_;
    int64_t nextGuid_ = 10001;
    int64_t nextUuid_ = 500001;
};

}  // namespace localserver
