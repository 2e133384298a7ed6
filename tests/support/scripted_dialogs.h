#pragma once

#include "leads/lead_action_dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <variant>

// What any of the dialogs hands back, for a test to queue.
using DialogInput = std::variant<FollowUpInput, PostponeInput, ConversionInput, ReassignInput>;

// Lead-action dialogs for tests: each opening is recorded as "name(arguments)", with
// the draft it was given, and answered with the next queued input (none queued:
// closed without one). Where a draft is queued for the opening, the dialog leaves it
// behind, as if the telecaller had entered it.
class ScriptedDialogs : public LeadActionDialogs {
public:
    QCoro::Task<std::optional<FollowUpInput>> showFollowUpModal(QWidget *,
                                                                std::shared_ptr<ActionDraft> draft) override {
        return answer<FollowUpInput>(QStringLiteral("showFollowUpModal()"), std::move(draft));
    }
    QCoro::Task<std::optional<PostponeInput>> showLostModal(QWidget *,
                                                            std::shared_ptr<ActionDraft> draft) override {
        return answer<PostponeInput>(QStringLiteral("showLostModal()"), std::move(draft));
    }
    QCoro::Task<std::optional<ConversionInput>>
    showConvertedModal(QWidget *, QString accessToken, std::shared_ptr<ActionDraft> draft) override {
        return answer<ConversionInput>(QStringLiteral("showConvertedModal(%1)").arg(accessToken),
                                       std::move(draft));
    }
    QCoro::Task<std::optional<ReassignInput>> showReassignModal(QWidget *, QString accessToken, QString title,
                                                                ReassignmentKind kind,
                                                                std::shared_ptr<ActionDraft> draft) override {
        return answer<ReassignInput>(
            QStringLiteral("showReassignModal(%1, %2, %3)").arg(accessToken, title, reassignmentCode(kind)),
            std::move(draft));
    }

    QQueue<std::optional<DialogInput>> results;
    QQueue<ActionDraft> entered;
    QStringList opened;
    // The draft each opening began with.
    QList<ActionDraft> draftsGiven;

private:
    template <typename Input>
    QCoro::Task<std::optional<Input>> answer(QString opening, std::shared_ptr<ActionDraft> draft) {
        opened.append(opening);
        draftsGiven.append(*draft);
        if (!entered.isEmpty())
            *draft = entered.dequeue();
        const std::optional<DialogInput> result = results.isEmpty() ? std::nullopt : results.dequeue();
        if (!result)
            co_return std::nullopt;
        // A test that queued another dialog's input has lost track of what opens.
        const Input *input = std::get_if<Input>(&*result);
        if (!input)
            qFatal("%s was answered with another dialog's input", qPrintable(opening));
        co_return *input;
    }
};
