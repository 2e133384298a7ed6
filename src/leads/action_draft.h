#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// What the telecaller entered in one lead action's dialog, so that the dialog opens
// with it again: the reason or remark as typed, the picked date (with its time of
// day where the dialog asks for one), and the ids of the chosen work location, user
// and loan type ("not_sure" for "Not Sure"). A dialog restores a choice only while
// it still offers it.
struct ActionDraft {
    QString text;
    std::optional<QDateTime> date;
    std::optional<QString> workLocationId;
    std::optional<QString> userId;
    std::optional<QString> loanType;

    bool operator==(const ActionDraft &) const = default;
};

// The drafts of one lead's actions, by action, for as long as the lead is shown:
// kept when a dialog is cancelled or its action fails, forgotten when the action is
// recorded and when the telecaller leaves the lead. Never written anywhere.
class ActionDrafts {
public:
    // The draft of `action`, made empty at its first use. A dialog holds it while it
    // is open, so the draft outlives a lead that is left meanwhile.
    std::shared_ptr<ActionDraft> of(const QString &action) {
        std::shared_ptr<ActionDraft> &draft = m_drafts[action];
        if (!draft)
            draft = std::make_shared<ActionDraft>();
        return draft;
    }
    void forget(const QString &action) { m_drafts.remove(action); }

private:
    QHash<QString, std::shared_ptr<ActionDraft>> m_drafts;
};
