/*
 * Holds the VIP and super-VIP expiry times, derives the current state from them and handles both
 * ends of a recharge. ChargeCoin looks up a config row and passes it to the payment manager.
 * RespChargeDiamond stores the times from a successful result, then tells the menu, the store and
 * other listeners.
 */
#include "ui/meta/VipManager.h"

#include <algorithm>
#include <string>

#include "config/RechargeConfig.h"
#include "framework/BroadcastEvent.h"
#include "framework/Debugger.h"
#include "framework/EventConst.h"
#include "framework/Util.h"
#include "game/Account.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/PaymentManager.h"
#include "ui/meta/UIStore.h"

namespace {

bool Valid(int64_t time) {
    // An expiry equal to the current time already counts as expired, and 0 stands for no expiry
    // time at all.
    return time != 0 && time > Util::GetTime();
}

void RefreshStore() {
    UIManager::Instance().Do<UIStore>(UICmd::Refresh, Args{});
}

}  // namespace

bool VipManager::IsVip() const {
    return Valid(m_vip_time);
}

bool VipManager::IsSvip() const {
    return Valid(m_svip_time);
}

EVIP_TYPE VipManager::VipState() const {
    const bool vip = IsVip();
    const bool svip = IsSvip();
    // Both have to be tested first, or an account with the two would be reported as super-VIP
    // alone.
    if (vip && svip) return EVIP_TYPE::ETYPE_ALL;
    if (svip) return EVIP_TYPE::ETYPE_SVIP;
    if (vip) return EVIP_TYPE::ETYPE_VIP;
    return EVIP_TYPE::ETYPE_NONE;
}

int64_t VipManager::ValidDays(int64_t time) {
    if (time == 0) return 0;
    const int64_t left = time - Util::GetTime();
    // Rounds up when a positive remainder is left: 86400 gives 1 and 86401 gives 2. Division
    // truncates toward zero and negative remainders add nothing, so -1 gives 0 and -86401 gives
    // -1.
    return left / 86400 + (left % 86400 > 0 ? 1 : 0);
}

bool VipManager::HasRewardDone(int rewardId) const {
    return std::find(m_VipRewardIdList.begin(), m_VipRewardIdList.end(), rewardId) != m_VipRewardIdList.end();
}

void VipManager::Clear() {
    m_vip_time = 0;
    m_svip_time = 0;
    m_num = 0;
    m_VipRewardIdList.clear();
    m_FristRechargeIdList.clear();
}

void VipManager::ChargeCoin(int chargeId) {
    const auto row = RechargeConfig::Instance().GetItem(chargeId);
    if (!row) {
        Debugger::LogError("没找到奖品" + std::to_string(chargeId));
        return;
    }
    payment::PaymentManager::Instance().DoCoinPayment(*row);
}

void VipManager::RespChargeDiamond(const proto::Message::SC_Recharge& message) {
    // A failed recharge returns before anything is stored, so the previous expiry times stay.
    if (message.code() != 0) {
        Debugger::LogError("充值失败！");
        return;
    }
    // Stored before the first broadcast, so a listener that asks for the VIP state gets the new
    // one.
    m_vip_time = message.viptime();
    m_svip_time = message.sviptime();
    BroadcastEvent::Dispatch(EventConst::MAIN_MENU_UPDATE, Args{Account::Instance().coin, false});
    const int32_t guid = message.guid();
    if (guid == 17 || guid == 18 || guid == 26)
        BroadcastEvent::Dispatch(EventConst::RECHARGE_CLOSE_FIRST_RECHARGE);
    // This value skips the config lookup, which the other ids go through.
    if (guid == -1) {
        RefreshStore();
        BroadcastEvent::Dispatch(EventConst::RECHARGE_UPDATE_VIP_STATE);
        RefreshStore();
        Debugger::LogError("购买成功");
        return;
    }
    const auto row = RechargeConfig::Instance().GetItem(guid);
    if (!row) {
        Debugger::LogError("GetRecharge index error" + std::to_string(guid));
        return;
    }
    // A diamond row skips the VIP broadcast but still refreshes the store below.
    if (row->type != static_cast<int32_t>(RECHARGE_TYPE::RECHARGE_DIAMOND)) {
        BroadcastEvent::Dispatch(EventConst::RECHARGE_UPDATE_VIP_STATE);
        Debugger::LogError("购买成功");
    }
    RefreshStore();
}
