#pragma once

#include "framework/BaseInstance.h"
#include "net/proto/Message.pb.h"

// The store's purchases. Until the store is built it only answers the purchase reply.
class PaymentManager : public BaseInstance<PaymentManager> {
public:
    void Init();
    void OnRecharge(const proto::Message::SC_Recharge& reply);

private:
    bool m_Inited = false;
};
