#pragma once

#include "leads/lead_action_dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Lead-action dialogs for tests: each opening is recorded as "name(arguments)", with
// the draft it was given, and answered with the next queued result (none queued:
// closed without a result). Where a draft is queued for the opening, the dialog
// leaves it behind, as if the telecaller had entered it.
class ScriptedDialogs : public LeadActionDialogs {
public:
    QCoro::Task<std::optional<DialogResult>> showFollowUpModal(QWidget *,
                                                               std::shared_ptr<ActionDraft> draft) override {
        return answer(QStringLiteral("showFollowUpModal()"), std::move(draft));
    }
    QCoro::Task<std::optional<DialogResult>> showLostModal(QWidget *,
                                                           std::shared_ptr<ActionDraft> draft) override {
        return answer(QStringLiteral("showLostModal()"), std::move(draft));
    }
    QCoro::Task<std::optional<DialogResult>> showConvertedModal(QWidget *, QString accessToken,
                                                                std::shared_ptr<ActionDraft> draft) override {
        return answer(QStringLiteral("showConvertedModal(%1)").arg(accessToken), std::move(draft));
    }
    QCoro::Task<std::optional<DialogResult>> showReassignModal(QWidget *, QString accessToken, QString title,
                                                               QString reassignType,
                                                               std::shared_ptr<ActionDraft> draft) override {
        return answer(QStringLiteral("showReassignModal(%1, %2, %3)").arg(accessToken, title, reassignType),
                      std::move(draft));
    }

    QQueue<std::optional<DialogResult>> results;
    QQueue<ActionDraft> entered;
    QStringList opened;
    // The draft each opening began with.
    QList<ActionDraft> draftsGiven;

private:
    QCoro::Task<std::optional<DialogResult>> answer(QString opening, std::shared_ptr<ActionDraft> draft) {
        opened.append(opening);
        draftsGiven.append(*draft);
        if (!entered.isEmpty())
            *draft = entered.dequeue();
        co_return results.isEmpty() ? std::nullopt : results.dequeue();
    }
};
