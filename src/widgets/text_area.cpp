#include "widgets/text_area.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>

TextArea::TextArea(const QString &label, const QString &hint, int minimumLines, QWidget *parent)
    : LabelledField(label, new QPlainTextEdit, parent), m_minimumLines(minimumLines) {
    QPlainTextEdit *edit = textEdit();
    edit->setPlaceholderText(hint);
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        Q_EMIT textChanged(text());
    });
    // Wrapped lines count too, and they change with the width.
    connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextArea::fitHeight);
    fitHeight();
}

QPlainTextEdit *TextArea::textEdit() const {
    return static_cast<QPlainTextEdit *>(editor());
}

QString TextArea::text() const {
    return textEdit()->toPlainText();
}

void TextArea::fitHeight() {
    QPlainTextEdit *edit = textEdit();
    // A plain text document measures its height in lines.
    const int lines = qMax(m_minimumLines, int(edit->document()->size().height()));
    const QMargins margins = edit->contentsMargins();
    const int frame = 2 * int(edit->document()->documentMargin()) + margins.top() + margins.bottom();
    edit->setFixedHeight(lines * edit->fontMetrics().lineSpacing() + frame);
}
