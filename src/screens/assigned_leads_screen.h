#pragma once

#include "screens/lead_list_screen.h"

#include <QColor>
#include <QString>

struct AppContext;

// What one row of the assigned list says about its lead.
struct AssignedLeadRow {
    QString initial;
    QString name;
    QString statusLabel;
    QColor statusColor;
    QString phone;
    QString location;
};

// The leads still to be called ("NEW" or "CONTACTED"), in the backend's order, each
// with its status label in the status colour.
class AssignedLeadsScreen : public LeadListScreen {
    Q_OBJECT
public:
    explicit AssignedLeadsScreen(AppContext &context, QWidget *parent = nullptr);

    static AssignedLeadRow buildLeadRow(const Lead &lead);
    static QColor getStatusColor(const QString &status);

protected:
    LeadListRow presentRow(const Lead &lead) const override;
};
