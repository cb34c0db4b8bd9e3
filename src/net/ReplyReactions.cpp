/*
 * Finds a reply's code by reflection, so no concrete message type is needed here, and hands the
 * player's side of the reaction to the UI and game managers.
 */
#include "net/ReplyReactions.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>

#include "config/ErrorCodeConfig.h"
#include "startup/GameManager.h"
#include "ui/framework/UIManager.h"

void ReplyReactions::ShowCodeTip(const google::protobuf::Message& message) {
    const google::protobuf::FieldDescriptor* field = message.GetDescriptor()->FindFieldByName("code");
    // GetInt32 is fatal on a repeated or differently typed field, so such messages leave here.
    if (field == nullptr || field->is_repeated() ||
        field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) {
        return;
    }
    const std::string tip =
        ErrorCodeConfig::Instance().GetTip(message.GetReflection()->GetInt32(message, field));
    if (!tip.empty()) {
        UIManager::Instance().ShowFloatTip(tip);
    }
}

void ReplyReactions::OnErrorCode() {
    GameManager::Instance().Relogin();
}
