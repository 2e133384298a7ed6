#pragma once

#include "models/lead_model.h"
#include "style/icons.h"
#include "widgets/lead_list_row.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

struct AppContext;
class LeadListModel;
class LeadListView;
class LeadService;
class LoadStack;

// What the two lead lists have in common: a top bar whose back arrow goes to the home
// screen, and a body that shows a progress indicator while the list loads, a grey icon
// above a line of text when there is no lead, or else the leads as a table. A click on
// a row opens that lead. Pulling the list down (or F5) loads it again.
class LeadListScreen : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return m_isLoading; }
    const QList<Lead> &leads() const { return m_leads; }

    // Loads the list from the backend and completes when the load has ended. A failure
    // shows a red notification and keeps the rows shown before; a missing access token
    // loads nothing. An outcome that arrives after the screen is gone is dropped.
    QCoro::Task<> loadLeads();

    // "city, state": both parts are always there, so two empty ones give ", ".
    static QString locationOf(const Lead &lead);

protected:
    using Query = QCoro::Task<QList<Lead>> (LeadService::*)(QString accessToken);

    struct Setup {
        QString title;
        // The backend query whose leads the list shows, in its order.
        Query query;
        Icon emptyIcon;
        QString emptyText;
        QList<LeadListColumn> columns;
    };

    // Starts the first load at once, so the first drawing already shows the progress
    // indicator. Rows are built through buildLeadRow(), so a subclass must be complete
    // before the first answer arrives, which it always is.
    LeadListScreen(AppContext &context, Setup setup, QWidget *parent);

    // The row of `lead` as it is drawn and read out at this moment.
    virtual LeadListRow buildLeadRow(const Lead &lead) const = 0;
    // Draws the visible rows again, for rows that change with the clock.
    void redrawRows();

private:
    QWidget *buildBody(const Setup &setup);
    // Shows the details of the lead with `leadId`. A lead without an id has no
    // page of its own: it opens nothing, and a notice says so.
    void openLead(const QString &leadId);
    QWidget *buildEmptyPage(Icon icon, const QString &text);
    void setLoading(bool loading);

    AppContext &m_context;
    Query m_query;
    bool m_isLoading = false;
    QList<Lead> m_leads;
    LeadListModel *m_model = nullptr;
    LoadStack *m_body = nullptr;
    LeadListView *m_list = nullptr;
};
