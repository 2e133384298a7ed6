#pragma once

#include "screens/lead_list_screen.h"

struct AppContext;

// The leads still to be called ("NEW" or "CONTACTED"), in the backend's order, each
// with its status label in the status colour.
class AssignedLeadsScreen : public LeadListScreen {
    Q_OBJECT
public:
    explicit AssignedLeadsScreen(AppContext &context, QWidget *parent = nullptr);

protected:
    LeadListRow buildLeadRow(const Lead &lead) const override;
};
