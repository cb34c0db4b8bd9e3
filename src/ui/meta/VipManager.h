#pragma once

#include <cstdint>
#include <vector>

#include "framework/BaseInstance.h"
#include "net/proto/Message.pb.h"

// VIP state.
enum class EVIP_TYPE : int32_t {
    ETYPE_NONE = 0,
    ETYPE_VIP = 1,
    ETYPE_SVIP = 2,
    ETYPE_ALL = 3,
    ETYPE_MAX = 4
};

// The VIP and super-VIP expiry times of the latest recharge result, the handling of that result, and the way
// the store buys a coin pack. Expiry times compare with the current Unix time in milliseconds.
class VipManager : public BaseInstance<VipManager> {
public:
    bool IsVip() const;
    bool IsSvip() const;
    EVIP_TYPE VipState() const;
    // Whole days left, a started day counting as one; 0 without a time, 0 or less once expired.
    int64_t GetValidVipTime() const { return ValidDays(m_vip_time); }
    int64_t GetValidSvipTime() const { return ValidDays(m_svip_time); }
    bool IsFirstRecharged() const { return true; }
    bool HasRewardDone(int rewardId) const;
    int64_t Num() const { return m_num; }
    void Clear();
    void RegisterMsg() {}

    // Buys the coin pack with that id; an unknown id only logs.
    void ChargeCoin(int chargeId);
    void RespChargeDiamond(const proto::Message::SC_Recharge& message);

    int64_t vipTime() const { return m_vip_time; }
    int64_t svipTime() const { return m_svip_time; }

private:
    static int64_t ValidDays(int64_t time);

    int64_t m_vip_time = 0;
    int64_t m_svip_time = 0;
    int64_t m_num = 0;
    std::vector<int> m_VipRewardIdList;
    std::vector<int> m_FristRechargeIdList;
};
