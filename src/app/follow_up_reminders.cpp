#include "app/follow_up_reminders.h"

#include "app/desktop_notifications.h"
#include "models/follow_up_rules.h"
#include "providers/auth_provider.h"
#include "services/lead_service.h"
#include "services/preferences.h"
#include "util/error.h"

#include <QDebug>
#include <QSet>

#include <utility>

namespace {

constexpr int tickMs = 60 * 1000;
// A map from user id to {"day", "leadIds"}.
const QString announcedKey = QStringLiteral("followUpReminders/announcedByUser");
const QString dayField = QStringLiteral("day");
const QString leadIdsField = QStringLiteral("leadIds");

// "3 follow-ups due today, 1 overdue": the follow-ups due but not overdue, and the
// overdue ones, each part only where it counts any.
QString summaryOf(int due, int overdue) {
    if (overdue == 0)
        return due == 1 ? FollowUpReminders::tr("1 follow-up due today")
                        : FollowUpReminders::tr("%1 follow-ups due today").arg(due);
    if (due == 0)
        return overdue == 1 ? FollowUpReminders::tr("1 follow-up overdue")
                            : FollowUpReminders::tr("%1 follow-ups overdue").arg(overdue);
    return due == 1 ? FollowUpReminders::tr("1 follow-up due today, %1 overdue").arg(overdue)
                    : FollowUpReminders::tr("%1 follow-ups due today, %2 overdue").arg(due).arg(overdue);
}

} // namespace

FollowUpReminders::FollowUpReminders(AuthProvider &auth, LeadService &leads, Preferences &preferences,
                                     DesktopNotifications &desktop, Clock now, QObject *parent)
    : QObject(parent), m_auth(auth), m_preferences(preferences), m_desktop(desktop), m_now(std::move(now)) {
    connect(&leads, &LeadService::leadsLoaded, this, &FollowUpReminders::takeLeads);
    connect(&auth, &AuthProvider::changed, this, &FollowUpReminders::followSession);
    connect(&desktop, &DesktopNotifications::activated, this, [this] {
        if (m_auth.isAuthenticated())
            Q_EMIT followUpListRequested();
    });
    connect(&m_tick, &QTimer::timeout, this, &FollowUpReminders::check);
    m_tick.start(tickMs);
}

void FollowUpReminders::check() {
    if (!holdsLeadsOfThisSession())
        return;
    const QDateTime now = m_now();
    const QDate today = now.toLocalTime().date();
    Announced announced = announcedTo(m_auth.user()->id, today);
    QSet<QString> seen(announced.leadIds.cbegin(), announced.leadIds.cend());
    int due = 0;
    int overdue = 0;
    for (const Lead &lead : std::as_const(m_followUps)) {
        if (!isDueFollowUp(lead, today) || seen.contains(lead.id))
            continue;
        seen.insert(lead.id);
        announced.leadIds.append(lead.id);
        ++(isOverdue(lead, now) ? overdue : due);
    }
    if (due + overdue == 0)
        return;
    m_desktop.show(
        {summaryOf(due, overdue), tr("Click to open the follow-up leads."), tr("Open Follow-up Leads")});
    remember(announced);
}

void FollowUpReminders::takeLeads(const QString &accessToken, const QList<Lead> &leads) {
    if (!m_auth.isAuthenticated() || m_auth.accessToken() != accessToken)
        return;
    m_followUps.clear();
    for (const Lead &lead : leads)
        if (isFollowUpStatus(lead.status))
            m_followUps.append(lead);
    m_loadedWith = accessToken;
    check();
}

// Leads loaded for one session are never announced in another, and a signed-out
// user has no notice left to read.
void FollowUpReminders::followSession() {
    if (!holdsLeadsOfThisSession()) {
        m_followUps.clear();
        m_loadedWith.reset();
    }
    if (m_auth.isAuthenticated()) {
        m_signedInUserId = m_auth.user()->id;
        return;
    }
    m_desktop.withdraw();
    if (const std::optional<QString> signedOut = std::exchange(m_signedInUserId, std::nullopt))
        forget(*signedOut);
}

bool FollowUpReminders::holdsLeadsOfThisSession() const {
    return m_auth.isAuthenticated() && m_loadedWith && m_auth.accessToken() == m_loadedWith;
}

// Read from the preferences once for each user and day, and known from then on.
FollowUpReminders::Announced FollowUpReminders::announcedTo(const QString &userId, QDate today) {
    if (m_announced && m_announced->userId == userId && m_announced->day == today)
        return *m_announced;
    const QVariantMap kept = m_preferences.value(announcedKey).toMap().value(userId).toMap();
    if (QDate::fromString(kept.value(dayField).toString(), Qt::ISODate) != today)
        return {userId, today, {}};
    return {userId, today, kept.value(leadIdsField).toStringList()};
}

// Lists of days gone by are dropped, so that users who never sign out leave no
// more than one day's list each.
void FollowUpReminders::remember(const Announced &announced) {
    m_announced = announced;
    QVariantMap byUser = m_preferences.value(announcedKey).toMap();
    const QString day = announced.day.toString(Qt::ISODate);
    byUser.removeIf(
        [&day](const QVariantMap::iterator &kept) { return kept.value().toMap().value(dayField) != day; });
    byUser.insert(announced.userId, QVariantMap{{dayField, day}, {leadIdsField, announced.leadIds}});
    keep(byUser);
}

void FollowUpReminders::forget(const QString &userId) {
    if (m_announced && m_announced->userId == userId)
        m_announced.reset();
    QVariantMap byUser = m_preferences.value(announcedKey).toMap();
    if (byUser.remove(userId) > 0)
        keep(byUser);
}

// Nobody asked for this write, so nobody is shown its failure: the leads may be
// announced once more after a restart, and the log says why.
void FollowUpReminders::keep(const QVariantMap &announcedByUser) {
    try {
        m_preferences.setValues({{announcedKey, announcedByUser}});
    } catch (const StorageError &error) {
        qWarning().noquote() << error.text();
    }
}
