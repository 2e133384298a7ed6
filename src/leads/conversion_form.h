#pragma once

#include "leads/action_draft.h"
#include "leads/action_inputs.h"
#include "services/lead_actions_records.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <optional>

class FormToolkit;
class LoanTypesService;

// The logic of the dialog that records a converted lead: a loan type ("Not Sure"
// always among them, loaded or not) and a remark. The loan types are asked for
// when the dialog opens and again at every choice while none have loaded. The
// query goes to the service directly, so a refused token here never ends the session.
class ConversionForm : public QObject {
    Q_OBJECT
public:
    // The value of the entry that stands for no loan type.
    static inline const QString notSure = QStringLiteral("not_sure");

    struct Entry {
        QString label;
        QString value;
    };

    ConversionForm(FormToolkit &toolkit, LoanTypesService &service, QString accessToken,
                   QObject *parent = nullptr);

    // "Not Sure" first, then the loan types in the backend's order.
    QList<Entry> entries() const;
    bool isLoaded() const { return m_loaded; }
    const std::optional<QString> &selectedValue() const { return m_selected; }
    const QString &loanTypeError() const { return m_loanTypeError; }
    const QString &remarkError() const { return m_remarkError; }

    // Takes up the remark and the choice made at an earlier opening: "Not Sure" at
    // once, a loan type once the loaded ones still offer it, unless the telecaller
    // has chosen by then.
    void restore(const ActionDraft &draft);
    // The remark and the choice as entered, or the choice still to restore.
    ActionDraft draft() const;

    QCoro::Task<> loadLoanTypes();
    // Stores the entry's value; while nothing has loaded, asks for the loan types again.
    void choose(const QString &value);
    const QString &remark() const { return m_remark; }
    void setRemark(const QString &remark) { m_remark = remark; }
    std::optional<ConversionInput> submit();

Q_SIGNALS:
    void changed();

private:
    bool offers(const QString &value) const;
    // Chooses the choice to restore where it is offered.
    void restoreChoice();

    FormToolkit &m_toolkit;
    LoanTypesService &m_service;
    const QString m_accessToken;
    QList<lead_actions::LoanType> m_loanTypes;
    bool m_loaded = false;
    std::optional<QString> m_selected;
    std::optional<QString> m_choiceToRestore;
    QString m_remark;
    QString m_loanTypeError;
    QString m_remarkError;
};
