#pragma once

#include "leads/lead_action_dialogs.h"
#include "util/clock.h"

#include <QCoreApplication>

class LeadActionsService;
class LoanTypesService;
class Notifier;

// The lead-action dialogs as the program shows them: window-modal, awaited
// without a nested event loop, with the real date and time pickers. Their
// reference queries go straight to the services.
class LeadActionModals : public LeadActionDialogs {
    Q_DECLARE_TR_FUNCTIONS(LeadActionModals)

public:
    LeadActionModals(LeadActionsService &leadActions, LoanTypesService &loanTypes, Notifier &notifier,
                     Clock now = systemNow);

    QCoro::Task<std::optional<DialogResult>> showFollowUpModal(QWidget *over,
                                                               std::shared_ptr<ActionDraft> draft) override;
    QCoro::Task<std::optional<DialogResult>> showLostModal(QWidget *over,
                                                           std::shared_ptr<ActionDraft> draft) override;
    QCoro::Task<std::optional<DialogResult>> showConvertedModal(QWidget *over, QString accessToken,
                                                                std::shared_ptr<ActionDraft> draft) override;
    QCoro::Task<std::optional<DialogResult>> showReassignModal(QWidget *over, QString accessToken,
                                                               QString title, QString reassignType,
                                                               std::shared_ptr<ActionDraft> draft) override;

private:
    LeadActionsService &m_leadActions;
    LoanTypesService &m_loanTypes;
    Notifier &m_notifier;
    Clock m_now;
};
