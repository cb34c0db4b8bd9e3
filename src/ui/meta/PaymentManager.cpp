/*
 * Takes coins for a pack on the client and handles the server's recharge replies. The two halves
 * are not joined by a call: replies arrive through the handler that Init registers, so Init must
 * run before any is expected.
 */
#include "ui/meta/PaymentManager.h"

#include <string>

#include "config/RechargeConfig.h"
#include "config/TextConfig.h"
#include "framework/Debugger.h"
#include "game/Account.h"
#include "game/CoinType.h"
#include "net/GameServer.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UIStore.h"
#include "ui/meta/VipManager.h"

namespace payment {

void PaymentManager::Init() {
    // Keeps a second call from registering the handler again.
    if (m_Inited) return;
    m_Inited = true;
    GameServer::Instance().Register(this, &PaymentManager::onPayHandler);
}

void PaymentManager::DoCoinPayment(const RechargeDD& row) {
    const int32_t price = RechargeConfig::CoinPrice(row).value_or(0);
    Account& account = Account::Instance();
    // The check precedes the deduction: with 100 coins a price of 120 stops here, while a price of
    // 100 passes and leaves 0.
    if (account.coin < price) {
        Debugger::LogError("金币不够！！！");
        return;
    }
    account.AddCoin(static_cast<int>(CoinType::coin), -price);
    UIManager::Instance().Do<UIStore>(UICmd::Refresh, Args{});
    RequestRecharge(row.guid);
}

void PaymentManager::RequestRecharge(int32_t guid) {
    Debugger::LogWarningFormat("PaymentManager: no request asks the server for pack {0} yet", guid);
}

void PaymentManager::onPayHandler(const proto::Message::SC_Recharge& message) {
    if (message.code() == 0) {
        setInProcess(false);
        UIManager::Instance().ShowFloatTip(TextConfig::Instance().GetLanguageString("Purchase_success"));
    }
    // Runs for each reply, whatever its code.
    VipManager::Instance().RespChargeDiamond(message);
}

}  // namespace payment
