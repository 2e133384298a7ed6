#pragma once

#include "models/lead_model.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>

struct AppContext;
class LeadActionsService;
class QStackedWidget;

// The panel at the foot of a lead's details with which the telecaller records what
// became of the lead: six actions, each opening its dialog and, once the dialog is
// submitted, sending its call through the session (so that a refused session ends
// it). The outcome shows as a notification; after a success `onActionComplete`
// runs. While a call is on its way only a progress indicator shows, so at most one
// action runs at a time. All six show for a lead of any status, and Alt+1 to Alt+6
// press them in their order, as their tooltips say.
class LeadActions : public QWidget {
    Q_OBJECT
public:
    LeadActions(AppContext &context, Lead lead, std::function<void()> onActionComplete,
                QWidget *parent = nullptr);

    bool isLoading() const { return m_isLoading; }

    QCoro::Task<> handleAddToFollowUp();
    QCoro::Task<> handleMarkAsConverted();
    // "Mark as Postponed": the backend marks the lead lost.
    QCoro::Task<> handleMarkAsLost();
    QCoro::Task<> handleReassignFieldVisit();
    QCoro::Task<> handleReassignToSenior();
    QCoro::Task<> handleReassignToSupervisor();

private:
    // One action's call, given the service, the token and the lead's id. Always made
    // into a named Call before it is handed to send(): GCC 12 destroys a lambda that
    // is converted to a coroutine's argument inside a co_await expression twice.
    using Call = std::function<QCoro::Task<>(LeadActionsService &, QString, QString)>;

    QWidget *buildButtons();
    QCoro::Task<> reassign(QString title, QString reassignType, QString successText);
    // Sends `call` through the session and reports how it ended.
    QCoro::Task<> send(Call call, QString successText);
    void setLoading(bool loading);

    AppContext &m_context;
    const Lead m_lead;
    const std::function<void()> m_onActionComplete;
    bool m_isLoading = false;
    QStackedWidget *m_pages;
    QWidget *m_buttonsPage;
    QWidget *m_loadingPage;
};
