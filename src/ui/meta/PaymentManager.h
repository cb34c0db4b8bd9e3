#pragma once

#include <cstdint>

#include "config/RechargeDD.h"
#include "framework/BaseInstance.h"
#include "net/proto/Message.pb.h"

namespace payment {

// The store's purchases: a coin pack is paid for locally and then asked of the server, whose answer is the
// recharge reply handled here for the whole run.
class PaymentManager : public BaseInstance<PaymentManager> {
public:
    // Registers the recharge reply handler; once per run.
    void Init();
    // Takes the pack's price in coins and redraws the store, then asks the server for the pack; too few
    // coins only log.
    void DoCoinPayment(const RechargeDD& row);
    // Asks the server for a pack. No request record exists for it yet, so this only logs the pack id; the
    // answer would be SC_Recharge.
    void RequestRecharge(int32_t guid);
    void onPayHandler(const proto::Message::SC_Recharge& message);

    bool inProcess() const { return m_InProcess; }
    void setInProcess(bool value) {
        if (m_InProcess != value) m_InProcess = value;
    }

private:
    bool m_Inited = false;
    bool m_InProcess = false;
};

}  // namespace payment
