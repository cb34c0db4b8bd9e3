// Trips over the world map: the server decides when a trip ends and what running costs.
#include <cmath>

#include "localserver/HandlerTable.h"

namespace localserver {

namespace {

using proto::Message;

// Seconds of walking per map unit, energy per map unit of running, seconds of running per energy point.
constexpr float kMeterToSec = 19.557f;
constexpr float kMeterToEnergy = 0.3609f;
constexpr float kEnergyToSec = 0.55f;

constexpr int kWalk = 1;
constexpr int kRun = 2;
constexpr int kMotorWalk = 3;
constexpr int kMotorRun = 4;

bool IsWalk(int moveType) {
    return moveType == kWalk || moveType == kMotorWalk;
}
bool IsRun(int moveType) {
    return moveType == kRun || moveType == kMotorRun;
}
int RunSeconds(int energy) {
    return static_cast<int>(std::ceil(static_cast<float>(energy) * kEnergyToSec));
}

template <class R>
void Answer(ReplyFrames& reply, int result) {
    R answer;
    answer.set_code(result);
    reply.Add(answer);
}

void Start(ServerState::Account& account, int toMapId, int moveType, int64_t reachTime) {
    account.record.set_tomapid(toMapId);
    account.record.set_movetype(moveType);
    account.record.set_reachtime(static_cast<int32_t>(reachTime));
}

}  // namespace

void AddTravelHandlers(HandlerTable& table) {
    table.On<Message::CS_MoveToMap>(
        [](const Message::CS_MoveToMap& request, Session& session, ReplyFrames& reply) {
            if (!session.account) return;
            ServerState::Account& account = *session.account;
            ServerState& state = session.state;
            state.Settle(account);
            const FieldTable::Field* from = state.fields().Find(account.record.currentmapid());
            const FieldTable::Field* to = state.fields().Find(request.tomapid());
            float distance = -1.0f;  // none: a field without a map position
            if (from && to) {
                if (const auto d = FieldTable::Distance(*from, *to)) distance = *d;
            }
            const int moveType = request.movetype();
            if (account.record.movetype() != 0 || !to || !to->inWorld || !to->isOpen || to == from ||
                !distance || !(IsWalk(moveType) || IsRun(moveType))) {
                Answer<Message::SC_MoveToMap>(reply, code::kRefused);
                return;
            }
            if (IsWalk(moveType)) {
                Start(account, to->id, moveType,
                      state.now() + static_cast<int64_t>(std::ceil(distance * kMeterToSec)));
                Answer<Message::SC_MoveToMap>(reply, code::kOk);
                return;
            }
            const int energy = static_cast<int>(std::ceil(distance * kMeterToEnergy)) + 1;
            if (account.record.energy() < energy) {
                Answer<Message::SC_MoveToMap>(reply, code::kNotEnoughEnergy);
                return;
            }
            account.record.set_energy(account.record.energy() - energy);
            Start(account, to->id, moveType, state.now() + RunSeconds(energy));
            Answer<Message::SC_MoveToMap>(reply, code::kOk);
        });
    // The rest of a walk, run: its cost follows from the time left.
    table.On<Message::CS_RunInMidWay>(
        [](const Message::CS_RunInMidWay&, Session& session, ReplyFrames& reply) {
            if (!session.account) return;
            ServerState::Account& account = *session.account;
            ServerState& state = session.state;
            state.Settle(account);
            if (!IsWalk(account.record.movetype())) {
                Answer<Message::SC_RunInMidWay>(reply, code::kRefused);
                return;
            }
            const auto left = static_cast<float>(account.record.reachtime() - state.now());
            const int energy = static_cast<int>(std::ceil(left / kMeterToSec * kMeterToEnergy)) + 1;
            if (account.record.energy() < energy) {
                Answer<Message::SC_RunInMidWay>(reply, code::kNotEnoughEnergy);
                return;
            }
            account.record.set_energy(account.record.energy() - energy);
            Start(account, account.record.tomapid(), kRun, state.now() + RunSeconds(energy));
            Answer<Message::SC_RunInMidWay>(reply, code::kOk);
        });
}

}  // namespace localserver
