#include "ui/meta/PaymentManager.h"

#include "framework/Debugger.h"
#include "net/GameServer.h"

void PaymentManager::Init() {
    if (m_Inited) return;
    m_Inited = true;
    GameServer::Instance().Register(this, &PaymentManager::OnRecharge);
}

void PaymentManager::OnRecharge(const proto::Message::SC_Recharge& reply) {
    Debugger::LogFormat("PaymentManager: recharge reply, code {0}", reply.code());
}
