#pragma once

#include "screens/lead_list_screen.h"
#include "util/clock.h"

#include <QIcon>
#include <QString>
#include <QTimer>

struct AppContext;

// The follow-ups that are due ("FOLLOW_UP", updated today or earlier), in the
// backend's order. A lead last updated more than 24 hours before the moment its row is
// drawn is marked overdue in red, any other in orange.
class FollowUpLeadsScreen : public LeadListScreen {
    Q_OBJECT
public:
    explicit FollowUpLeadsScreen(AppContext &context, QWidget *parent = nullptr);

protected:
    LeadListRow buildLeadRow(const Lead &lead) const override;

private:
    const Clock &m_now;
    QIcon m_overdueIcon;
    QIcon m_dueIcon;
    // Rows turn overdue as time passes; drawing them now and then shows that without
    // waiting for the pointer or a reload to draw them.
    QTimer m_redraw;
};
