#pragma once

#include "leads/action_draft.h"
#include "leads/action_inputs.h"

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

    virtual QCoro::Task<std::optional<FollowUpInput>>
    showFollowUpModal(QWidget *over, std::shared_ptr<ActionDraft> draft) = 0;
    virtual QCoro::Task<std::optional<PostponeInput>> showLostModal(QWidget *over,
                                                                    std::shared_ptr<ActionDraft> draft) = 0;
    virtual QCoro::Task<std::optional<ConversionInput>>
    showConvertedModal(QWidget *over, QString accessToken, std::shared_ptr<ActionDraft> draft) = 0;
    // `title` names the reassignment; `kind` decides whom the lead may go to.
    virtual QCoro::Task<std::optional<ReassignInput>>
    showReassignModal(QWidget *over, QString accessToken, QString title, ReassignmentKind kind,
                      std::shared_ptr<ActionDraft> draft) = 0;
};
