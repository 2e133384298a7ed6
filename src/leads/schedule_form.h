#pragma once

#include "leads/action_draft.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <optional>

class FormToolkit;

// The logic of the two dialogs that take a reason and a date: the follow-up (a
// day and a time of day) and the postponement (a day only). Validated on Submit
// only; the date is set only by picking and never goes back to none.
class ScheduleForm : public QObject {
    Q_OBJECT
public:
    // What tells the two dialogs apart.
    struct Kind {
        // The dialog's object name, for tests and tools to find it by.
        QString dialogName;
        // The texts below are only marked for translation: the two kinds exist before
        // any translator is installed, so they are translated (ScheduleForm::tr) where
        // they are shown.
        const char *title;
        const char *reasonLabel;
        const char *reasonHint;
        QRgb submitColor;
        // The row's text while no date is chosen, and around the chosen date (%1).
        const char *datePrompt;
        const char *chosenDate;
        QStringView datePattern;
        // Shown when Submit finds no date.
        const char *missingDateNotice;
        bool withTimeOfDay;
        // How far ahead the date picker opens.
        qint64 secondsAhead;
    };
    static const Kind followUp;
    static const Kind postpone;

    // A valid Submit: the reason and the date, which each dialog hands back under
    // its own name for the date.
    struct Submission {
        QString reason;
        QDateTime date;

        bool operator==(const Submission &) const = default;
    };

    ScheduleForm(const Kind &kind, FormToolkit &toolkit, QObject *parent = nullptr);

    // Takes up the reason and the date entered at an earlier opening.
    void restore(const ActionDraft &draft);
    // The reason and the date as entered.
    ActionDraft draft() const { return {m_reason, m_date, {}, {}, {}}; }

    const QString &reason() const { return m_reason; }
    void setReason(const QString &reason) { m_reason = reason; }
    const std::optional<QDateTime> &date() const { return m_date; }
    // The date row's text: the prompt, or the chosen date.
    QString dateText() const;
    // The message under the reason since the last Submit; empty when it was valid.
    const QString &reasonError() const { return m_reasonError; }

    // Opens the picker(s); a dismissed picker changes nothing.
    QCoro::Task<> pickDate();
    // Checks the entries. Valid: the reason trimmed, and the date. Otherwise the
    // reason's message is set and a missing date is noticed.
    std::optional<Submission> submit();

Q_SIGNALS:
    void changed();

private:
    const Kind &m_kind;
    FormToolkit &m_toolkit;
    QString m_reason;
    std::optional<QDateTime> m_date;
    QString m_reasonError;
};
