#pragma once

#include "leads/action_draft.h"
#include "leads/dialog_result.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// Opens the dialogs of the lead actions over `over` and waits until they close.
// Each yields its result when submitted, and nothing when closed any other way or
// when `over` went away meanwhile. Each opens with what `draft` holds and, however
// it closes, leaves there what the telecaller entered. The action panel reaches its
// dialogs only through this, so that tests can answer in their place.
class LeadActionDialogs {
public:
    virtual ~LeadActionDialogs() = default;

    // {"reason", "followUpDate"}
    virtual QCoro::Task<std::optional<DialogResult>>
    showFollowUpModal(QWidget *over, std::shared_ptr<ActionDraft> draft) = 0;
    // {"reason", "availableDate"}
    virtual QCoro::Task<std::optional<DialogResult>> showLostModal(QWidget *over,
                                                                   std::shared_ptr<ActionDraft> draft) = 0;
    // {"remark", "loanTypeId"}: no value for "Not Sure".
    virtual QCoro::Task<std::optional<DialogResult>>
    showConvertedModal(QWidget *over, QString accessToken, std::shared_ptr<ActionDraft> draft) = 0;
    // {"workLocationId", "userId", "reason", "date"}; `reassignType` is "SUPERVISOR",
    // "SENIOR" or "FIELD_VISIT".
    virtual QCoro::Task<std::optional<DialogResult>>
    showReassignModal(QWidget *over, QString accessToken, QString title, QString reassignType,
                      std::shared_ptr<ActionDraft> draft) = 0;
};
