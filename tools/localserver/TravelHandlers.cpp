// Trips over the world map: the server decides when a trip ends and what running costs.
#include "localserver/HandlerTable.h"
#include "scene/MapMoveConst.h"
#include "scene/WalkType.h"

namespace localserver {

namespace {

using proto::Message;

bool IsWalk(int moveType) {
    const auto type = static_cast<WalkType>(moveType);
    return type == WalkType::WALK || type == WalkType::MOTORWALK;
}
bool IsRun(int moveType) {
    const auto type = static_cast<WalkType>(moveType);
    return type == WalkType::RUN || type == WalkType::MOTORRUN;
}

// Leaves currentmapid alone: the player still counts as standing on the field left behind until
// Settle copies tomapid over it.
void Start(ServerState::Account& account, int toMapId, int moveType, int64_t reachTime) {
    account.record.set_tomapid(toMapId);
    account.record.set_movetype(moveType);
    account.record.set_reachtime(static_cast<int32_t>(reachTime));
}

}  // namespace

void AddTravelHandlers(HandlerTable& table) {
    // A trip from the field one stands on to another open field of the map, with the client's own travel
    // figures: walking is free, running costs energy.
    table.On<Message::CS_MoveToMap>(
        [](const Message::CS_MoveToMap& request, Session& session, ReplyFrames& reply) {
            if (!session.account) return;
            ServerState::Account& account = *session.account;
            ServerState& state = session.state;
            // Ends a trip that is already due; otherwise it would still count as under way below,
            // and the new trip would be measured from the old origin.
            state.Settle(account);
            const FieldTable::Field* from = state.fields().Find(account.record.currentmapid());
            const FieldTable::Field* to = state.fields().Find(request.tomapid());
            const int moveType = request.movetype();
            // Every condition is checked before anything changes, so a refusal leaves the account
            // as it was, apart from a trip Settle has ended. A nonzero movetype here means a trip
            // still under way, and the null checks must stay ahead of the reads through the
            // destination.
            if (account.record.movetype() != 0 || !from || !to || to == from || !to->inWorld || !to->isOpen ||
                !(IsWalk(moveType) || IsRun(moveType))) {
                AnswerCode<Message::SC_MoveToMap>(reply, code::kRefused);
                return;
            }
            const float distance = MapMoveConst::Distance(from->position, to->position);
            // A walk is answered here and never reaches the energy check.
            if (IsWalk(moveType)) {
                Start(account, to->id, moveType, state.now() + MapMoveConst::WalkSeconds(distance));
                AnswerCode<Message::SC_MoveToMap>(reply, code::kOk);
                return;
            }
            const int energy = MapMoveConst::RunEnergy(distance);
            // Energy equal to the cost is enough: with 10 left, a run costing 10 starts and leaves
            // 0, while one costing 11 is refused and takes nothing.
            if (account.record.energy() < energy) {
                AnswerCode<Message::SC_MoveToMap>(reply, code::kNotEnoughEnergy);
                return;
            }
            account.record.set_energy(account.record.energy() - energy);
            // The running time is worked out from the energy spent, not from the distance.
            Start(account, to->id, moveType, state.now() + MapMoveConst::RunSeconds(energy));
            AnswerCode<Message::SC_MoveToMap>(reply, code::kOk);
        });
    // The rest of a walk, run: its cost follows from the time left.
    table.On<Message::CS_RunInMidWay>(
        [](const Message::CS_RunInMidWay&, Session& session, ReplyFrames& reply) {
            if (!session.account) return;
            ServerState::Account& account = *session.account;
            ServerState& state = session.state;
            state.Settle(account);
            // Only a walk can be turned into a run. Once that has happened the stored type is RUN,
            // so a repeated request is refused and is not charged twice.
            if (!IsWalk(account.record.movetype())) {
                AnswerCode<Message::SC_RunInMidWay>(reply, code::kRefused);
                return;
            }
            // Seconds still to walk: a reach time of 1090 at clock 1000 leaves 90, and the cost is
            // worked out from those 90, not from the whole trip.
            const auto left = static_cast<int>(account.record.reachtime() - state.now());
            const int energy = MapMoveConst::RunRestEnergy(left);
            if (account.record.energy() < energy) {
                AnswerCode<Message::SC_RunInMidWay>(reply, code::kNotEnoughEnergy);
                return;
            }
            account.record.set_energy(account.record.energy() - energy);
            // The destination stays, but the reach time is counted afresh from now and replaces
            // the walk's. The type becomes RUN even when the trip began as MOTORWALK.
            Start(account, account.record.tomapid(), static_cast<int>(WalkType::RUN),
                  state.now() + MapMoveConst::RunSeconds(energy));
            AnswerCode<Message::SC_RunInMidWay>(reply, code::kOk);
        });
}

}  // namespace localserver
