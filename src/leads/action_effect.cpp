#include "leads/action_effect.h"

ActionEffect ActionEffect::status(QString statusCode) {
    ActionEffect effect;
    effect.m_statusCode = std::move(statusCode);
    return effect;
}

ActionEffect ActionEffect::owner(QString userId) {
    ActionEffect effect;
    effect.m_ownerId = std::move(userId);
    return effect;
}

bool ActionEffect::isShownBy(const Lead &lead) const {
    if (m_statusCode)
        return lead.status.toUpper() == *m_statusCode;
    return lead.currentOwnerId == m_ownerId;
}

// A lead that already showed the effect counts as changed by the action only when
// the backend has updated it since.
ActionEffect::Verdict ActionEffect::verdict(const Lead &before, const Lead &after) const {
    if (!isShownBy(after))
        return Verdict::NotRecorded;
    if (!isShownBy(before) || after.updatedAt != before.updatedAt)
        return Verdict::Recorded;
    return Verdict::Undetermined;
}

QString ActionEffect::shownIn(const Lead &lead) const {
    if (m_statusCode)
        //: %1 is the lead's status, such as "Follow Up".
        return tr("the lead is now %1").arg(lead.statusDisplayName());
    //: %1 is the name of the user who now owns the lead.
    return tr("the lead now belongs to %1").arg(lead.currentOwnerName.value_or(*m_ownerId));
}
