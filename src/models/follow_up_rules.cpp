#include "models/follow_up_rules.h"

namespace {
constexpr qint64 overdueAfterSeconds = 24 * 60 * 60;
} // namespace

bool isDueFollowUp(const Lead &lead, QDate today) {
    return isFollowUpStatus(lead.status) && lead.updatedAt.date() <= today;
}

bool isOverdue(const Lead &lead, const QDateTime &now) {
    return lead.updatedAt < now.addSecs(-overdueAfterSeconds);
}
