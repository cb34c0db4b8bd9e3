#pragma once

#include "net/proto/Data.pb.h"
#include "net/proto/Message.pb.h"

// The attachment test shared by the mail service and its screens.
class MailEx {
public:
    MailEx() = delete;

    // The mail has attachments that were not collected.
    static bool HasAttachment(const proto::Mail& mail) { return mail.hasplug() && !mail.hasget(); }
    // The read mail has item attachments that were not collected.
    static bool HasAttachment(const proto::Message::SC_Mail_Read& reply) {
        return reply.mailitems_size() > 0 && !reply.hasget();
    }
};
