#pragma once

#include "models/lead_model.h"
#include "util/clock.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <optional>

class AuthProvider;
class DesktopNotifications;
class LeadService;
class Preferences;

// Reminds the signed-in telecaller of her follow-ups as they fall due. Whenever
// leads are due by the follow-up list's own day rule (after every load of her
// leads, the first one after sign-in among them, and at each minute's tick, as the
// day turns), one desktop notice sums up those not announced yet today: "3
// follow-ups due today, 1 overdue". Clicking it asks for the follow-up list.
//
// Each lead is announced to a user at most once a day, also across restarts: the
// day and the ids announced on it are remembered for each signed-in user (so that
// telecallers who share the computer's account are each reminded of their own
// leads), and nothing else of any lead. A user's list is forgotten when she signs
// out. What was announced is known at once, not read back from where it is kept,
// so the lists loaded together (the home screen loads two) bring one notice. It
// makes no request of its own: it reads the lists the screens load, only those
// loaded for the session signed in now and never a failed one. A signed-out user is
// never reminded, and signing out takes the notice shown away.
class FollowUpReminders : public QObject {
    Q_OBJECT
public:
    // `leads`, `auth`, `preferences` and `desktop` must outlive this.
    FollowUpReminders(AuthProvider &auth, LeadService &leads, Preferences &preferences,
                      DesktopNotifications &desktop, Clock now, QObject *parent = nullptr);

    // Announces the follow-ups due now that were not announced today. The minute's
    // tick runs it.
    void check();

Q_SIGNALS:
    // The telecaller clicked the notice: the follow-up list is to be shown.
    void followUpListRequested();

private:
    // The leads announced to one user on one day.
    struct Announced {
        QString userId;
        QDate day;
        QStringList leadIds;
    };

    void takeLeads(const QString &accessToken, const QList<Lead> &leads);
    void followSession();
    bool holdsLeadsOfThisSession() const;
    Announced announcedTo(const QString &userId, QDate today);
    void remember(const Announced &announced);
    void forget(const QString &userId);
    void keep(const QVariantMap &announcedByUser);

    AuthProvider &m_auth;
    Preferences &m_preferences;
    DesktopNotifications &m_desktop;
    Clock m_now;
    // The follow-ups of the last list loaded, due or not yet, and the token it was
    // loaded with.
    QList<Lead> m_followUps;
    std::optional<QString> m_loadedWith;
    // What was announced to the user signed in now, or last, today.
    std::optional<Announced> m_announced;
    // The user signed in when the session last changed.
    std::optional<QString> m_signedInUserId;
    QTimer m_tick;
};
