#pragma once

#include "widgets/lead_action_dialogs.h"

#include <QQueue>
#include <QStringList>

// Lead-action dialogs for tests: each opening is recorded as "name(arguments)" and
// answered with the next queued result (none queued: closed without a result).
class ScriptedDialogs : public LeadActionDialogs {
public:
    QCoro::Task<std::optional<DialogResult>> showFollowUpModal(QWidget *) override {
        return answer(QStringLiteral("showFollowUpModal()"));
    }
    QCoro::Task<std::optional<DialogResult>> showLostModal(QWidget *) override {
        return answer(QStringLiteral("showLostModal()"));
    }
    QCoro::Task<std::optional<DialogResult>> showConvertedModal(QWidget *, QString accessToken) override {
        return answer(QStringLiteral("showConvertedModal(%1)").arg(accessToken));
    }
    QCoro::Task<std::optional<DialogResult>> showReassignModal(QWidget *, QString accessToken, QString title,
                                                               QString reassignType) override {
        return answer(QStringLiteral("showReassignModal(%1, %2, %3)").arg(accessToken, title, reassignType));
    }

    QQueue<std::optional<DialogResult>> results;
    QStringList opened;

private:
    QCoro::Task<std::optional<DialogResult>> answer(QString opening) {
        opened.append(opening);
        co_return results.isEmpty() ? std::nullopt : results.dequeue();
    }
};
