#pragma once

#include "leads/action_draft.h"
#include "leads/action_inputs.h"
#include "services/lead_actions_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>

#include <optional>

class FormToolkit;
class LeadActionsService;

// The logic of the dialog that hands a lead on: it loads the work locations once,
// then the users of each location chosen (narrowed by the kind of reassignment),
// and collects a user, a reason and a date with time of day. Its queries go to the
// service directly, so a refused token here never ends the session.
class ReassignForm : public QObject {
    Q_OBJECT
public:
    ReassignForm(FormToolkit &toolkit, LeadActionsService &service, QString accessToken,
                 ReassignmentKind kind, QObject *parent = nullptr);

    bool isFieldVisit() const { return m_isFieldVisit; }
    // Until the work locations have arrived.
    bool isLoading() const { return m_isLoading; }
    // When set, shown instead of the form.
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const QList<lead_actions::WorkLocation> &workLocations() const { return m_workLocations; }
    const QList<lead_actions::LocationUser> &users() const { return m_users; }
    // Indexes into workLocations() and users().
    std::optional<qsizetype> selectedWorkLocation() const { return m_selectedWorkLocation; }
    std::optional<qsizetype> selectedUser() const { return m_selectedUser; }
    const std::optional<QDateTime> &selectedDateTime() const { return m_selectedDateTime; }

    QString userSelectorLabel() const;
    // A user's entry: "name (ROLE)".
    static QString userEntry(const lead_actions::LocationUser &user);
    QString dateText() const;
    // Messages under the fields since the last Submit; empty where valid.
    const QString &workLocationError() const { return m_workLocationError; }
    const QString &userError() const { return m_userError; }
    const QString &reasonError() const { return m_reasonError; }

    // Takes up what was entered at an earlier opening: the reason and the date at
    // once; the work location once the loaded ones still offer it, and then the
    // user once that location's users still include them.
    void restore(const ActionDraft &draft);
    // What is entered, with the choices still to restore.
    ActionDraft draft() const;
    const QString &reason() const { return m_reason; }

    // Asks for the work locations; run once, when the dialog opens.
    QCoro::Task<> loadWorkLocations();
    // Chooses a location, forgets the user list and the user, and asks for the
    // users of that location. An answer for a location no longer chosen is dropped.
    QCoro::Task<> chooseWorkLocation(qsizetype index);
    void chooseUser(qsizetype index);
    void setReason(const QString &reason) { m_reason = reason; }
    QCoro::Task<> pickDateTime();
    std::optional<ReassignInput> submit();

Q_SIGNALS:
    void changed();

private:
    bool showsForm() const { return !m_isLoading && !m_errorMessage; }
    bool validateFields(const QString &reason);
    // chooseWorkLocation without forgetting the user to restore.
    QCoro::Task<> selectWorkLocation(qsizetype index);
    void restoreWorkLocation();
    void restoreUser();

    FormToolkit &m_toolkit;
    LeadActionsService &m_service;
    const QString m_accessToken;
    const ReassignmentKind m_kind;
    const bool m_isFieldVisit;
    bool m_isLoading = true;
    std::optional<QString> m_errorMessage;
    QList<lead_actions::WorkLocation> m_workLocations;
    std::optional<qsizetype> m_selectedWorkLocation;
    // Counts the choices of location, so that a late answer can tell it is stale.
    quint64 m_locationChoice = 0;
    QList<lead_actions::LocationUser> m_users;
    std::optional<qsizetype> m_selectedUser;
    QString m_reason;
    std::optional<QDateTime> m_selectedDateTime;
    std::optional<QString> m_locationToRestore;
    std::optional<QString> m_userToRestore;
    QString m_workLocationError;
    QString m_userError;
    QString m_reasonError;
};
