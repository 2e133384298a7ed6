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

    QCoro::Task<std::optional<FollowUpInput>> showFollowUpModal(QWidget *over,
                                                                std::shared_ptr<ActionDraft> draft) override;
    QCoro::Task<std::optional<PostponeInput>> showLostModal(QWidget *over,
                                                            std::shared_ptr<ActionDraft> draft) override;
    QCoro::Task<std::optional<ConversionInput>>
    showConvertedModal(QWidget *over, QString accessToken, std::shared_ptr<ActionDraft> draft) override;
    QCoro::Task<std::optional<ReassignInput>> showReassignModal(QWidget *over, QString accessToken,
                                                                QString title, ReassignmentKind kind,
                                                                std::shared_ptr<ActionDraft> draft) override;

private:
    LeadActionsService &m_leadActions;
    LoanTypesService &m_loanTypes;
    Notifier &m_notifier;
    Clock m_now;
};
